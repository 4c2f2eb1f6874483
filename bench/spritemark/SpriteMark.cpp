// spritemark: the engine's sprite throughput in a form another engine can repeat.
//
//   spritemark --count N [--headless] [--seconds S] [--gl glx|egl]
//
// N copies of one 64 x 64 sprite with alpha (a soft disc) start at random places of a
// 640 x 960 surface, each moving at its own speed (bouncing off the edges) and spinning;
// every frame is a director tick through the batched GLES2 renderer. Vsync is off; 0.5 s
// of warm-up, then S seconds (default 1) are measured and one line is printed:
//
//   RESULT n=N frames=F mean_ms=M
//
// --headless draws into a surfaceless EGL pbuffer; each frame ends with glFlush, which
// hands the frame to the rasteriser without waiting for it, as an offscreen run of any
// engine goes (the driver lets only a few frames queue up), and the measured time ends
// with glFinish, so every frame counted was drawn. Otherwise into an SDL window (--gl
// picks the X11 route first, the other being the fallback, as the game does).
#include <GLES2/gl2.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/director/Director.h"
#include "engine/render/gles2/Gles2Renderer.h"
#include "engine/render/gles2/OffscreenGles2Renderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "platform/desktop/GlWindow.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 640, kHeight = 960;
constexpr int kSpriteSide = 64;
constexpr double kWarmUpSeconds = 0.5;
constexpr const char* kTexture = "memory:spritemark";

struct Options {
    int count = 0;
    bool headless = false;
    double seconds = 1;
    GlRoute route = GlRoute::Glx;
};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        if (flag == "--headless") {
            o.headless = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        std::string value = argv[++i];
        if (flag == "--count") o.count = std::atoi(value.c_str());
        else if (flag == "--seconds") o.seconds = std::atof(value.c_str());
        else if (flag == "--gl" && (value == "glx" || value == "egl")) o.route = value == "glx" ? GlRoute::Glx : GlRoute::Egl;
        else return false;
    }
    return o.count >= 0 && o.seconds > 0;
}

// A white disc whose alpha falls off towards its rim.
kite::Image softDisc() {
    kite::Image image{kSpriteSide, kSpriteSide, std::vector<uint8_t>(size_t(kSpriteSide) * kSpriteSide * 4)};
    const float r = kSpriteSide / 2.0f;
    for (int y = 0; y < kSpriteSide; ++y)
        for (int x = 0; x < kSpriteSide; ++x) {
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            uint8_t* p = &image.rgba[(size_t(y) * kSpriteSide + x) * 4];
            p[0] = 255;
            p[1] = uint8_t(120 + 100 * (x / float(kSpriteSide)));
            p[2] = 90;
            p[3] = uint8_t(255 * std::clamp(1.0f - d, 0.0f, 1.0f));
        }
    return image;
}

struct Mover {
    kite::Sprite* sprite;
    kite::Vec2 velocity;  // points per second
    float spin;           // degrees per second
};

class Field {
public:
    explicit Field(int count) {
        kite::textureCache().add(kTexture, softDisc());
        auto scene = std::make_unique<kite::Scene>();
        scene->setClassName("SpriteMark");
        kite::Layer* layer = scene->addChild(std::make_unique<kite::Layer>());
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> x(0, kWidth), y(0, kHeight), speed(-200, 200), spin(-360, 360);
        movers_.reserve(size_t(count));
        for (int i = 0; i < count; ++i) {
            kite::Sprite* s = layer->addChild(kite::Sprite::create(kTexture));
            s->setPosition(x(rng), y(rng));
            movers_.push_back({s, {speed(rng), speed(rng)}, spin(rng)});
        }
        kite::director().runWithScene(std::move(scene));
    }
    // Moves every sprite by one frame, bouncing off the edges.
    void step(float dt) {
        for (Mover& m : movers_) {
            kite::Vec2 p = m.sprite->position() + m.velocity * dt;
            if (p.x < 0 || p.x > kWidth) m.velocity.x = -m.velocity.x;
            if (p.y < 0 || p.y > kHeight) m.velocity.y = -m.velocity.y;
            m.sprite->setPosition(std::clamp(p.x, 0.0f, float(kWidth)), std::clamp(p.y, 0.0f, float(kHeight)));
            m.sprite->setRotation(std::fmod(m.sprite->rotation() + m.spin * dt, 360.0f));
        }
    }

private:
    std::vector<Mover> movers_;
};

// Frames through `present` until the warm-up and the measured time are over.
template <class Present>
void run(const Options& o, Present present) {
    kite::director().setFrameSize({float(kWidth), float(kHeight)});
    Field field(o.count);
    Clock::time_point last = Clock::now(), start = last;
    bool measuring = false;
    long frames = 0;
    for (;;) {
        Clock::time_point now = Clock::now();
        const double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        field.step(float(dt));
        kite::director().tick(dt);
        present();
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        if (!measuring && elapsed >= kWarmUpSeconds) {
            measuring = true;
            // The warm-up's frames are drawn before the clock starts.
            glFinish();
            start = Clock::now();
            frames = 0;
            continue;
        }
        if (measuring) {
            ++frames;
            if (elapsed >= o.seconds) break;
        }
    }
    // Every counted frame is drawn before the clock stops.
    glFinish();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("RESULT n=%d frames=%ld mean_ms=%.3f\n", o.count, frames, 1000.0 * seconds / double(frames));
}

int runHeadless(const Options& o) {
    std::unique_ptr<kite::OffscreenGles2Renderer> renderer = kite::OffscreenGles2Renderer::create(kWidth, kHeight);
    if (!renderer) {
        std::fprintf(stderr, "spritemark: no headless EGL context\n");
        return 1;
    }
    kite::director().setRenderer(std::move(renderer));
    run(o, [] { glFlush(); });
    kite::director().setRenderer(nullptr);
    return 0;
}

int runWindow(const Options& o) {
    GlWindow window;
    std::string error;
    if (!openGlWindow("spritemark", kWidth, kHeight, 0, o.route, window, &error)) {
        std::fprintf(stderr, "spritemark: %s\n", error.c_str());
        return 1;
    }
    std::fprintf(stderr, "spritemark: drawing through %s\n", glRouteName(window.route));
    SDL_GL_SetSwapInterval(0);
    kite::director().setRenderer(std::make_unique<kite::Gles2Renderer>());
    run(o, [&] {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_GL_SwapWindow(window.window);
    });
    kite::director().setRenderer(nullptr);
    closeGlWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr, "usage: spritemark --count N [--headless] [--seconds S] [--gl glx|egl]\n");
        return 2;
    }
    return o.headless ? runHeadless(o) : runWindow(o);
}
