// The desktop host's pieces that need no window: the command line, window input turned
// into director touches and keys, and the host bridge's look-ups.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/HostBridge.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "platform/desktop/DesktopHostBridge.h"
#include "platform/desktop/DesktopInput.h"
#include "platform/desktop/DesktopOptions.h"

namespace {

TEST(DesktopOptions, CommandLines) {
    using Mode = DesktopOptions::Mode;
    struct Case {
        std::vector<const char*> args;
        bool ok;
        Mode mode;
        int width, height;
        bool wantsShots;
    } cases[] = {
        {{}, true, Mode::Window, 480, 720, false},
        {{"--window", "800x600"}, true, Mode::Window, 800, 600, false},
        {{"--assets", "pack", "--seed", "7", "--config", "urls.txt"}, true, Mode::Window, 480, 720, false},
        {{"--help"}, true, Mode::Help, 480, 720, false},
        {{"--headless"}, true, Mode::Headless, 480, 720, false},
        {{"--script", "a.play"}, true, Mode::Headless, 480, 720, false},
        {{"--assets", "pack", "--shots", "out", "--script", "a.play"}, true, Mode::Headless, 480, 720, true},
        {{"--headless", "--help"}, true, Mode::Headless, 480, 720, false},
        {{"--window", "0x600"}, false, Mode::Window, 0, 0, false},
        {{"--window", "800"}, false, Mode::Window, 0, 0, false},
        {{"--window", "800x600x2"}, false, Mode::Window, 0, 0, false},
        {{"--window", "99999x600"}, false, Mode::Window, 0, 0, false},
        {{"--window"}, false, Mode::Window, 0, 0, false},
        {{"--seed", "-1"}, false, Mode::Window, 0, 0, false},
        {{"--fullscreen"}, false, Mode::Window, 0, 0, false},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv{"plumora"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string joined;
        for (const char* a : c.args) joined += std::string(a) + " ";
        SCOPED_TRACE(joined);
        std::string error;
        std::optional<DesktopOptions> options = parseDesktopOptions(int(argv.size()), argv.data(), &error);
        ASSERT_EQ(options.has_value(), c.ok) << error;
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(options->mode, c.mode);
        EXPECT_EQ(options->windowWidth, c.width);
        EXPECT_EQ(options->windowHeight, c.height);
        EXPECT_EQ(options->wantsShots, c.wantsShots);
    }
}

TEST(DesktopOptions, TimingsAndTheGlRouteTriedFirst) {
    struct Case {
        std::vector<const char*> args;
        bool ok, timings, preferEgl;
    } cases[] = {
        {{"--timings"}, true, true, false},
        {{"--gl", "egl", "--timings"}, true, true, true},
        {{"--gl", "glx"}, true, false, false},
        {{"--gl", "vulkan"}, false, false, false},
        {{"--gl"}, false, false, false},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv{"plumora"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string error;
        std::optional<DesktopOptions> options = parseDesktopOptions(int(argv.size()), argv.data(), &error);
        ASSERT_EQ(options.has_value(), c.ok) << c.args.size() << " " << error;
        if (!options) continue;
        EXPECT_EQ(options->mode, DesktopOptions::Mode::Window);
        EXPECT_EQ(options->timings, c.timings);
        EXPECT_EQ(options->preferEgl, c.preferEgl);
    }
}

// Writes down every touch phase and back key the running layer hears.
class RecordingLayer : public kite::Layer {
public:
    std::vector<std::string> heard;

    void onTouchesBegan(const std::vector<kite::Touch>& t) override { note("began", t); }
    void onTouchesMoved(const std::vector<kite::Touch>& t) override { note("moved", t); }
    void onTouchesEnded(const std::vector<kite::Touch>& t) override { note("ended", t); }
    void onBackKey() override { heard.push_back("back"); }

private:
    void note(const char* phase, const std::vector<kite::Touch>& touches) {
        for (const kite::Touch& t : touches)
            heard.push_back(std::string(phase) + " " + std::to_string(t.id) + " " + std::to_string(int(t.location.x)) +
                            "," + std::to_string(int(t.location.y)));
    }
};

SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

TEST(DesktopInput, WindowEventsBecomeDirectorTouchesInViewPixels) {
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        bool cancelAfter;
        std::vector<std::string> heard;
    } cases[] = {
        // The drawable has twice the window's pixels (a high-density screen).
        {"a mouse click is touch 0, scaled to drawable pixels",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200), mouseMotion(110, 210), mouseButton(SDL_MOUSEBUTTONUP, 120, 220)},
         false,
         {"began 0 200,400", "moved 0 220,420", "ended 0 240,440"}},
        {"moving without a button pressed is no touch", {mouseMotion(10, 10)}, false, {}},
        {"the right button is no touch",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT)}, false, {}},
        {"mouse events echoing a finger are ignored",
         {finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f), mouseButton(SDL_MOUSEBUTTONDOWN, 240, 180, SDL_TOUCH_MOUSEID),
          finger(SDL_FINGERUP, 77, 0.5f, 0.25f), mouseButton(SDL_MOUSEBUTTONUP, 240, 180, SDL_TOUCH_MOUSEID)},
         false,
         {"began 1 480,360", "ended 1 480,360"}},
        {"fingers take the lowest free id from 1",
         {finger(SDL_FINGERDOWN, 500, 0.1f, 0.1f), finger(SDL_FINGERDOWN, 900, 0.2f, 0.2f),
          finger(SDL_FINGERUP, 500, 0.1f, 0.1f), finger(SDL_FINGERDOWN, 42, 0.3f, 0.3f),
          finger(SDL_FINGERMOTION, 900, 0.25f, 0.2f)},
         false,
         {"began 1 96,144", "began 2 192,288", "ended 1 96,144", "began 1 288,432", "moved 2 240,288"}},
        {"a finger that was never down is ignored", {finger(SDL_FINGERUP, 5, 0.5f, 0.5f)}, false, {}},
        {"Escape and the back key are the back key; repeats are not",
         {key(SDLK_ESCAPE), key(SDLK_ESCAPE, true), key(SDLK_AC_BACK), key(SDLK_a)},
         false,
         {"back", "back"}},
        {"touches still down end when the window goes to the background",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100), finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f)},
         true,
         {"began 0 200,200", "began 1 480,720", "ended 0 200,200", "ended 1 480,720"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kite::director().reset();
        kite::director().setFrameSize({960, 1440});
        auto scene = std::make_unique<kite::Scene>();
        auto* layer = scene->addChild(std::make_unique<RecordingLayer>());
        layer->init();
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        kite::director().runWithScene(std::move(scene));

        DesktopInput input;
        input.setSizes(480, 720, 960, 1440);
        for (const SDL_Event& e : c.events) {
            input.handle(e);
            kite::director().tick(1.0 / 60);
        }
        if (c.cancelAfter) {
            input.cancelAll();
            kite::director().tick(1.0 / 60);
            EXPECT_EQ(input.touchesDown(), 0);
        }
        EXPECT_EQ(layer->heard, c.heard);
    }
    kite::director().reset();
}

TEST(DesktopHostBridge, OffersTheExitDialogAndLinkOpeningOnly) {
    struct Case {
        const char* classPath;
        const char* name;
        const char* signature;
        bool found;
    } cases[] = {
        {kExitDialogClass, "showExitDialog", "()V", true},
        {kEngineActivityClass, "openURL", "(Ljava/lang/String;)V", true},
        {kEngineActivityClass, "showExitDialog", "()V", false},
        {kExitDialogClass, "openURL", "(Ljava/lang/String;)V", false},
        {kExitDialogClass, "showExitDialog", "(Ljava/lang/String;)V", false},
        {"com/example/Other", "showExitDialog", "()V", false},
        {kExitDialogClass, "rateUs", "()V", false},
    };
    DesktopHostBridge bridge(nullptr, [] {}, [] { return false; });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.classPath) + "." + c.name + c.signature);
        EXPECT_EQ(bridge.findStaticMethod(c.classPath, c.name, c.signature).has_value(), c.found);
    }
}

TEST(DesktopHostBridge, OnlyChoosingQuitEndsTheGame) {
    for (bool chooseQuit : {false, true}) {
        SCOPED_TRACE(chooseQuit ? "Quit" : "Keep playing");
        int asked = 0, quits = 0;
        DesktopHostBridge bridge(nullptr, [&] { ++quits; }, [&] {
            ++asked;
            return chooseQuit;
        });
        auto dialog = bridge.findStaticMethod(kExitDialogClass, "showExitDialog", "()V");
        ASSERT_TRUE(dialog);
        (*dialog)("");
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(quits, chooseQuit ? 1 : 0);
    }
}

}  // namespace
