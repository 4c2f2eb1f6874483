// Engine core benchmarks: ticking a scene of 2,000 sprites that each run a
// repeat-forever sequence, and drawing that scene through the null renderer.
#include <benchmark/benchmark.h>

#include "engine/actions/Action.h"
#include "engine/assets/Texture.h"
#include "engine/director/Director.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace {

// Two benchmarks share one scene builder, which resets the director singleton and fills it with
// moving sprites. One times only tick(), the other only render(), since building and checking stay
// outside the timed loops. Each resets the director at its end.
constexpr int kSprites = 2000;
constexpr double kTick = 1.0 / 60;

// A running scene of kSprites small textured sprites, each bobbing left and right.
void buildBusyScene() {
    kite::Director& director = kite::Director::instance();
    director.reset();
    // Added after the reset, which empties the caches; 4 x 4 pixels of 4 bytes, all 255, give an
    // opaque white picture without a file.
    kite::textureCache().add("bench.png", kite::Image{4, 4, std::vector<uint8_t>(4 * 4 * 4, 255)});
    auto scene = std::make_unique<kite::Scene>();
    scene->setClassName("BenchScene");
    auto* layer = scene->addChild(std::make_unique<kite::Layer>());
    for (int i = 0; i < kSprites; ++i) {
        auto* sprite = layer->addChild(kite::Sprite::create("bench.png"), i % 7);
        // Rows of 64 by integer division: sprite 130 is in column 2, row 2, at (20, 60).
        sprite->setPosition(float(i % 64) * 10, float(i / 64) * 30);
        // The two moves cancel out, so sprites don't drift however many ticks the benchmark runs.
        sprite->runAction(kite::repeatForever(kite::sequence(kite::moveBy(0.5, {10, 0}), kite::moveBy(0.5, {-10, 0}))));
    }
    director.runWithScene(std::move(scene));
}

void BM_TickBusyScene(benchmark::State& state) {
    buildBusyScene();
    kite::Director& director = kite::Director::instance();
    for (auto _ : state) director.tick(kTick);
    state.counters["sprites"] = kSprites;
    // One item is one sprite ticked once.
    state.SetItemsProcessed(state.iterations() * kSprites);
    director.reset();
}
BENCHMARK(BM_TickBusyScene);

void BM_DrawBusyScene(benchmark::State& state) {
    buildBusyScene();
    kite::Director& director = kite::Director::instance();
    director.setRenderer(std::make_unique<kite::NullRenderer>());
    // Borrowed from the director, so its counts are read before the reset below.
    auto* renderer = static_cast<kite::NullRenderer*>(director.renderer());
    for (auto _ : state) director.render();
    // Looks at the last frame only; nothing ticks between frames, so the scene stays the same.
    if (renderer->lastQuadCount() != kSprites) state.SkipWithError("not every sprite was drawn");
    state.counters["quads"] = renderer->lastQuadCount();
    state.counters["batches"] = renderer->lastBatchCount();
    director.reset();
}
BENCHMARK(BM_DrawBusyScene);

}  // namespace

BENCHMARK_MAIN();
