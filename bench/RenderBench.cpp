// Frame cost of a test scene, N sprites of one texture plus a 600-particle additive
// effect, through the real GLES2 path (Mesa llvmpipe on a surfaceless EGL context, each
// frame finished with glFinish) and through the null renderer, in ns per frame.
#include <benchmark/benchmark.h>
#include <GLES2/gl2.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/assets/AssetRoot.h"
#include "engine/assets/Texture.h"
#include "engine/director/Director.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/gles2/EglOffscreenContext.h"
#include "engine/render/gles2/Gles2Renderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

namespace {

namespace fs = std::filesystem;

// Must match maxParticles in the definition below: makeScene steps the effect until it holds this
// many, and a smaller maximum there would make that loop run to its step limit.
constexpr int kParticles = 600;

// The file spark.png named here is never written to disk; makeScene puts its pixels in the texture
// cache as bench/spark.png, next to where the plist is saved.
constexpr const char* kParticleDefinition = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>maxParticles</key><integer>600</integer>
<key>particleLifespan</key><real>4</real>
<key>particleLifespanVariance</key><real>0</real>
<key>duration</key><real>-1</real>
<key>emitterType</key><integer>0</integer>
<key>angle</key><real>90</real><key>angleVariance</key><real>180</real>
<key>speed</key><real>60</real><key>speedVariance</key><real>20</real>
<key>startParticleSize</key><real>24</real><key>finishParticleSize</key><real>8</real>
<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.8</real>
<key>startColorBlue</key><real>0.3</real><key>startColorAlpha</key><real>1</real>
<key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>0.2</real>
<key>finishColorBlue</key><real>0.6</real><key>finishColorAlpha</key><real>0</real>
<key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</integer>
<key>textureFileName</key><string>spark.png</string>
</dict></plist>
)";

// An opaque square of one colour, four bytes a pixel, so size 64 gives 16384 bytes.
kite::Image solid(int size, uint8_t r, uint8_t g, uint8_t b) {
    kite::Image image{size, size, {}};
    for (int i = 0; i < size * size; ++i) image.rgba.insert(image.rgba.end(), {r, g, b, 255});
    return image;
}

// The scene: a background, `sprites` small sprites over the screen and the effect,
// stepped until all its particles live.
std::unique_ptr<kite::Scene> makeScene(int sprites) {
    kite::director().reset();
    fs::path root = fs::temp_directory_path() / "plumora-render-bench";
    fs::create_directories(root / "bench");
    // The temporary stream closes at the end of this statement, so the definition is complete on
    // disk before ParticleSystem::create asks for it.
    std::ofstream(root / "bench/spark.plist") << kParticleDefinition;
    kite::assets().setRoot(root);
    kite::textureCache().add("bench/background.png", solid(64, 20, 40, 90));
    kite::textureCache().add("bench/item.png", solid(32, 200, 120, 40));
    kite::textureCache().add("bench/spark.png", solid(16, 255, 255, 255));

    auto scene = std::make_unique<kite::Scene>();
    // 64 pixels times 15 is 960, the full height of the surface.
    scene->addChild(kite::Sprite::create("bench/background.png"))->setScale(15);
    for (int i = 0; i < sprites; ++i) {
        kite::Sprite* s = scene->addChild(kite::Sprite::create("bench/item.png"));
        // Fixed strides scatter the sprites the same way on every run, which keeps timings
        // comparable: sprite 20 lands at 740 % 640 = 100 and 1060 % 960 = 100.
        s->setPosition(float((i * 37) % 640), float((i * 53) % 960));
        s->setRotation(float(i % 360));
    }
    kite::ParticleSystem* effect = scene->addChild(kite::ParticleSystem::create("bench/spark.plist"));
    effect->setPosition(320, 480);
    // At most 600 steps, ten simulated seconds, so an effect that never fills up cannot hang the
    // set-up.
    for (int step = 0; step < 600 && effect->particleCount() < kParticles; ++step) effect->update(1.0f / 60);
    return scene;
}

void gles2Frame(benchmark::State& state) {
    std::string why;
    auto context = kite::EglOffscreenContext::create(640, 960, &why);
    if (!context) {
        state.SkipWithError(("no headless EGL context: " + why).c_str());
        return;
    }
    {
        // This block destroys the renderer and the scene before the director is reset, and while
        // the context they were used with still exists.
        auto scene = makeScene(int(state.range(0)));
        kite::Gles2Renderer renderer;
        kite::Frame frame;
        frame.scene = scene.get();
        // Nothing steps the scene inside the loop, so each iteration draws the same frame.
        for (auto _ : state) {
            renderer.render(frame);
            // GL may only queue commands; without this wait the loop would time their submission
            // rather than the drawing.
            glFinish();
        }
        state.counters["draw_calls"] = renderer.lastDrawCalls();
    }
    kite::director().reset();
}

void nullFrame(benchmark::State& state) {
    auto scene = makeScene(int(state.range(0)));
    kite::NullRenderer renderer;
    kite::Frame frame;
    frame.scene = scene.get();
    for (auto _ : state) {
        renderer.render(frame);
        benchmark::DoNotOptimize(renderer.lastQuadCount());
    }
    state.counters["quads"] = renderer.lastQuadCount();
    // Freed by hand to keep the order of gles2Frame: the scene goes before the director is reset.
    scene.reset();
    kite::director().reset();
}

// Each Arg reaches the function as state.range(0), the sprite count.
BENCHMARK(gles2Frame)->Arg(200)->Arg(2000)->Unit(benchmark::kNanosecond);
BENCHMARK(nullFrame)->Arg(200)->Arg(2000)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
