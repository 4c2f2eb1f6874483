// The desktop host's pieces that need no window: the command line, window input turned
// into director touches and keys, and the host bridge's look-ups.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "app/EventLogFile.h"
#include "app/GameApplication.h"
#include "app/Routing.h"
#include "app/HostBridge.h"
#include "app/LinkGate.h"
#include "engine/automation/EventLog.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/DesktopHostBridge.h"
#include "platform/desktop/DesktopInput.h"
#include "platform/desktop/DesktopOptions.h"
#include "platform/desktop/NoComposeTable.h"
#include "scenes/GameScenes.h"

namespace {

// Each row is one command line and what parsing it must give. The rows pin the choice of mode:
// --script selects Headless without --headless, --autoplay alone stays in the window, and
// --autoplay with --shots goes Headless. With --headless before --help, Headless is what remains.
TEST(DesktopOptions, CommandLines) {
    using Mode = DesktopOptions::Mode;
    // For a row with ok false, the mode, size and shots fields are only fillers: the loop moves on
    // before comparing them. In accepted rows without --window, 480 by 720 is the default size,
    // headless ones included.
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
        {{"--log", "play.log"}, true, Mode::Window, 480, 720, false},
        {{"--log"}, false, Mode::Window, 0, 0, false},
        {{"--help"}, true, Mode::Help, 480, 720, false},
        {{"--headless"}, true, Mode::Headless, 480, 720, false},
        {{"--script", "a.play"}, true, Mode::Headless, 480, 720, false},
        {{"--assets", "pack", "--shots", "out", "--script", "a.play"}, true, Mode::Headless, 480, 720, true},
        {{"--headless", "--help"}, true, Mode::Headless, 480, 720, false},
        {{"--no-gate", "--script", "a.play"}, true, Mode::Headless, 480, 720, false},
        {{"--window", "0x600"}, false, Mode::Window, 0, 0, false},
        {{"--window", "800"}, false, Mode::Window, 0, 0, false},
        {{"--window", "800x600x2"}, false, Mode::Window, 0, 0, false},
        {{"--window", "99999x600"}, false, Mode::Window, 0, 0, false},
        {{"--window"}, false, Mode::Window, 0, 0, false},
        {{"--seed", "-1"}, false, Mode::Window, 0, 0, false},
        {{"--fullscreen"}, false, Mode::Window, 0, 0, false},
        // A tester's start and the demo belong to the window too.
        {{"--scene", "BabySpaScene", "--route", "screen=1"}, true, Mode::Window, 480, 720, false},
        {{"--autoplay"}, true, Mode::Window, 480, 720, false},
        {{"--autoplay", "--shots", "out"}, true, Mode::Headless, 480, 720, true},
        {{"--route", "screen"}, false, Mode::Window, 0, 0, false},
        {{"--route", "colour=1"}, false, Mode::Window, 0, 0, false},
        {{"--scene"}, false, Mode::Window, 0, 0, false},
    };
    for (const Case& c : cases) {
        // The rows hold just what follows the program name, so a name is put in front as main
        // would receive it. No null pointer closes this array, so the parser has to go by the
        // count it is given.
        std::vector<const char*> argv{"plumora"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string joined;
        for (const char* a : c.args) joined += std::string(a) + " ";
        // Names the row in any failure message, since all rows share the same checks.
        SCOPED_TRACE(joined);
        std::string error;
        std::optional<DesktopOptions> options = parseDesktopOptions(int(argv.size()), argv.data(), &error);
        // An assertion rather than an expectation, because the checks further down dereference the
        // result. A mismatch ends the whole test, leaving later rows unrun.
        ASSERT_EQ(options.has_value(), c.ok) << error;
        if (!c.ok) {
            // A refusal has to come with a reason for the player to read.
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(options->mode, c.mode);
        EXPECT_EQ(options->windowWidth, c.width);
        EXPECT_EQ(options->windowHeight, c.height);
        EXPECT_EQ(options->wantsShots, c.wantsShots);
    }
}

// --gl takes egl or glx; glx gives the same preferEgl value as leaving the option out, while an
// unknown name or a missing value is refused.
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
        // Neither option may move the run out of the window, unlike --script or --shots in the
        // test above.
        EXPECT_EQ(options->mode, DesktopOptions::Mode::Window);
        EXPECT_EQ(options->timings, c.timings);
        EXPECT_EQ(options->preferEgl, c.preferEgl);
    }
}

// Writes down every touch phase and back key the running layer hears.
class RecordingLayer : public kite::Layer {
public:
    // One entry per touch, in the order heard: phase, touch id, then x,y, as in "began 0 200,400".
    // A back key adds the bare word "back".
    std::vector<std::string> heard;

    void onTouchesBegan(const std::vector<kite::Touch>& t) override { note("began", t); }
    void onTouchesMoved(const std::vector<kite::Touch>& t) override { note("moved", t); }
    void onTouchesEnded(const std::vector<kite::Touch>& t) override { note("ended", t); }
    void onBackKey() override { heard.push_back("back"); }

private:
    // Coordinates are cut to whole numbers, not rounded, so expected values in the table must be
    // ones the scaling reaches without falling just short. Touches arriving together still get an
    // entry each.
    void note(const char* phase, const std::vector<kite::Touch>& touches) {
        for (const kite::Touch& t : touches)
            heard.push_back(std::string(phase) + " " + std::to_string(t.id) + " " + std::to_string(int(t.location.x)) +
                            "," + std::to_string(int(t.location.y)));
    }
};

// Positions are in window units, before any scaling. A which of SDL_TOUCH_MOUSEID marks a mouse
// event that SDL made up from a finger; 0 stands for an ordinary mouse here.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The mask of pressed buttons is not filled in, even for drags, so the input code has to remember
// the earlier press itself to tell a drag from plain movement.
SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window, not in units: 0.5, 0.25 on a 960 by 1440
// drawable is 480,360. Values outside 0 to 1 stand for a finger past the rim.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Builds key presses only; repeat marks the ones the system sends while a key is held down.
SDL_Event key(SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

TEST(DesktopInput, WindowEventsBecomeDirectorTouchesInViewPixels) {
    // Each row feeds its events in order and lists exactly what the layer must hear. For the
    // finger ids: 500 takes 1 and 900 takes 2, lifting 500 frees 1, so 42 gets 1 while 900 keeps
    // 2. For the edges: a mouse at 530,-40 doubles to 1060,-80 and is held to 960,0. An x that is
    // not a number comes out as 0.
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
        // The window is 480 x 720 units, its drawable 960 x 1440 pixels.
        {"a mouse drag that leaves the window stays at its edges",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 470, 10), mouseMotion(530, -40), mouseMotion(-25, 900),
          mouseButton(SDL_MOUSEBUTTONUP, 600, 300)},
         false,
         {"began 0 940,20", "moved 0 960,0", "moved 0 0,1440", "ended 0 960,600"}},
        {"fingers past the rim stay on the surface",
         {finger(SDL_FINGERDOWN, 8, 1.2f, -0.1f), finger(SDL_FINGERMOTION, 8, -0.5f, 1.5f),
          finger(SDL_FINGERUP, 8, std::nanf(""), 0.5f)},
         false,
         {"began 1 960,0", "moved 1 0,1440", "ended 1 0,720"}},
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
        // The director is shared by the whole process, so each row starts by dropping the scene
        // and input state of the one before.
        kite::director().reset();
        // The frame matches the drawable size given to the input below, so the recorded numbers
        // can be compared with drawable pixels directly.
        kite::director().setFrameSize({960, 1440});
        auto scene = std::make_unique<kite::Scene>();
        // The scene owns the layer and is handed to the director below. This plain pointer stays
        // usable because the director is not reset until the row has been checked.
        auto* layer = scene->addChild(std::make_unique<RecordingLayer>());
        layer->init();
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        kite::director().runWithScene(std::move(scene));

        // A new object per row, so no held button or finger id carries over from the previous one.
        DesktopInput input;
        // Window size first, then drawable size: 960 / 480 and 1440 / 720 both give a scale of 2,
        // so a click at 100,200 becomes 200,400.
        input.setSizes(480, 720, 960, 1440);
        for (const SDL_Event& e : c.events) {
            input.handle(e);
            // One tick per event keeps each in a frame of its own, so a press and its release
            // never share one.
            kite::director().tick(1.0 / 60);
        }
        if (c.cancelAfter) {
            // Each touch still down must end where it last was: the mouse at 200,200 and the
            // finger at 480,720. The tick that follows gives the layer its chance to hear it
            // before the lists are compared.
            input.cancelAll();
            kite::director().tick(1.0 / 60);
            EXPECT_EQ(input.touchesDown(), 0);
        }
        // The whole list is compared, order included, so an extra event fails as surely as a
        // missing one. That is what gives the rows with an empty list their meaning.
        EXPECT_EQ(layer->heard, c.heard);
    }
    // Destroys the last row's scene so that later tests do not inherit it.
    kite::director().reset();
}

TEST(DesktopOptions, TheLogFileAndTheOtherValuesAreKept) {
    // Unlike the tables above, this array already contains the program name.
    const char* argv[] = {"plumora", "--log", "play.log", "--config", "urls.txt", "--seed", "9"};
    std::string error;
    std::optional<DesktopOptions> options = parseDesktopOptions(int(std::size(argv)), argv, &error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->log, "play.log");
    EXPECT_EQ(options->config, "urls.txt");
    EXPECT_EQ(options->seed, 9u);
    // The help text has to mention the option too, so that the two do not drift apart.
    EXPECT_NE(std::string(desktopUsage()).find("--log FILE"), std::string::npos);
}

// Keeps a loaded GL driver (Mesa's "*_dri.so") loaded for the rest of the process. The
// driver keeps a few bytes reachable only from its own globals; once SDL's quit unloads
// it, the leak checker of the sanitizer build would report them as the game's.
int keepGlDriverLoaded(dl_phdr_info* info, size_t, void*) {
    // RTLD_NOLOAD loads nothing; it only returns a handle to a library already present and raises
    // its reference count. The handle is dropped on purpose: with that count never given back, a
    // later dlclose by SDL cannot unload the driver.
    if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so")) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD);
    // Zero tells dl_iterate_phdr to go on to the next library; any other value would end the walk.
    return 0;
}

// The window game on SDL's offscreen video driver (EGL, no display) and dummy sound:
// it starts, writes its event log to the --log file, and stops at the quit that waits
// in the queue before its first frame.
TEST(DesktopHost, AWindowRunWritesTheEventLogToTheLogFile) {
    // SDL reads its driver choice when the subsystems start, so both variables must be set before
    // the host runs. The final 1 replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    kite::director().reset();
    // The process id keeps test processes running side by side from writing to the same file.
    const std::string path = testing::TempDir() + "plumora-window-" + std::to_string(getpid()) + ".log";
    std::string why;
    std::unique_ptr<EventLogFile> logFile = EventLogFile::open(path, &why);
    ASSERT_TRUE(logFile) << why;

    // The event queue must exist before the quit can be pushed. SDL counts the starts of a
    // subsystem, so this one also keeps the queue alive until the matching quit below, whatever
    // the host starts and stops itself.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on error. Without the quit in the queue, nothing here would end the run.
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    int rc = 0;
    {
        DesktopOptions options;
        options.assets = PLUMORA_ASSET_DIR;
        DesktopHost host(options, gameScenes());
        rc = host.run();
        // Has to come before the closing brace: the driver must still be loaded to be found, and
        // the host's destructor runs at the end of this block.
        dl_iterate_phdr(keepGlDriverLoaded, nullptr);
    }
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    // Lets go of the log file before it is read back below.
    logFile.reset();
    kite::director().reset();
    GameApplication::destroyForTests();
    // Checked only after the clean-up, because a failed assertion returns at once and would leave
    // the director and the application to the next test.
    ASSERT_EQ(rc, 0) << "the offscreen window must open";

    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::remove(path.c_str());
    // Whole lines are compared, time included. Both stand at 0.000 because the quit is taken
    // before any frame has moved the clock on.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "0.000 scene MainScene"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "0.000 music sounds/backgruondmusic.mp3 loop=1"), lines.end());
}

TEST(DesktopHost, AutoplayHandsTheGameBackAtTheFirstClickInTheSceneAskedFor) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    kite::director().reset();
    // This test reads the log from memory instead of a file. Clearing it next removes lines of
    // earlier tests, which could otherwise satisfy the searches below.
    kite::eventLog().setCapture(true);
    kite::eventLog().clear();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    // The click comes before the script's first step; the quit right after it.
    SDL_Event click{};
    // No position is set, since any left click is meant to take the game over, wherever it lands.
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // The queue is first in, first out: with the quit pushed ahead of the click, the run could end
    // before the takeover.
    ASSERT_EQ(SDL_PushEvent(&click), 1);
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    int rc = 0;
    {
        DesktopOptions options;
        options.assets = PLUMORA_ASSET_DIR;
        options.scene = "LastScene";
        // The same start as --scene LastScene --route screen=1 would ask for; the value is looked
        // up in routing::babyScreen after the run.
        options.routes = {{"screen", 1}};
        options.autoplay = true;
        DesktopHost host(options, gameScenes());
        rc = host.run();
        dl_iterate_phdr(keepGlDriverLoaded, nullptr);
    }
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    // The lines and the route value are copied out now, because the clean-up that follows clears
    // the log and resets the routing values.
    const std::vector<std::string> lines = kite::eventLog().lines();
    const int32_t screen = routing::babyScreen;
    kite::eventLog().setCapture(false);
    kite::eventLog().clear();
    kite::director().reset();
    GameApplication::destroyForTests();
    routing::reset();
    ASSERT_EQ(rc, 0) << "the offscreen window must open";

    auto has = [&](const std::string& text) {
        // Only the end of a line is matched, so the time in front of it does not matter.
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.ends_with(text); });
    };
    // Started where asked, with the route set after the title reset the values.
    EXPECT_TRUE(has(" replace LastScene none 0"));
    EXPECT_EQ(screen, 1);
    // The click took the game back before the script touched anything.
    EXPECT_TRUE(has(" log autoplay: the player takes over"));
    // Scene changes the script would have made had it gone on playing.
    EXPECT_FALSE(has(" replace MommyCare pageturn 1"));
    EXPECT_FALSE(has(" replace MainScene pageturn 1"));
}

// A look-up succeeds only when class, name and signature all fit together. The refused rows
// include a right method on the wrong class and a right name with the wrong signature. In JNI
// notation "()V" takes nothing and returns nothing, and "(Ljava/lang/String;)V" takes one string.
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
        // The second argument ends the game and the third asks the player, returning true for
        // Quit. Counting both shows that asking and quitting are separate steps.
        DesktopHostBridge bridge(nullptr, [&] { ++quits; }, [&] {
            ++asked;
            return chooseQuit;
        });
        auto dialog = bridge.findStaticMethod(kExitDialogClass, "showExitDialog", "()V");
        ASSERT_TRUE(dialog);
        (*dialog)("");
        // The question is put exactly once whichever answer is given; only the number of quits may
        // differ.
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(quits, chooseQuit ? 1 : 0);
    }
}

// Links open in the browser only once the parents' gate over the game is passed; an
// address that could never open is refused at once, without asking anyone.
TEST(DesktopHostBridge, LinksOpenOnlyOnceTheParentsGateIsPassed) {
    kite::Director& director = kite::director();
    director.reset();
    director.setFrameSize({640, 960});
    director.runWithScene(std::make_unique<kite::Scene>());
    std::ostringstream quiet;
    // The log keeps a pointer to this local stream, so the output must be set back before the test
    // returns, as is done at the end.
    kite::eventLog().setOutput(&quiet);
    kite::eventLog().setCapture(true);
    kite::eventLog().clear();
    std::vector<std::string> opened;
    // The fourth argument takes the place of opening a browser: it only notes the address.
    DesktopHostBridge bridge(nullptr, [] {}, [] { return false; },
                             [&](const std::string& url) { opened.push_back(url); });
    auto link = bridge.findStaticMethod(kEngineActivityClass, "openURL", "(Ljava/lang/String;)V");
    ASSERT_TRUE(link);
    auto tapNode = [&](const std::string& name) {
        // The overlay is looked up anew for each tap, because the gate may have changed or gone
        // since the last one.
        kite::Node* node = director.overlay() ? director.overlay()->findByName(name) : nullptr;
        // An assertion inside a lambda leaves only the lambda. The test itself goes on, and the
        // checks after the tap then fail as well.
        ASSERT_NE(node, nullptr) << name;
        // The box is in scene coordinates while touches are given in view pixels, so the centre
        // has to be converted first.
        kite::Vec2 at = director.convertToView(node->boundingBox().center());
        director.touchesBegan({{1, at}});
        director.tick(1.0 / 60);
        director.touchesEnded({{1, at}});
        director.tick(1.0 / 60);
    };

    (*link)("ftp://example.org/file");
    EXPECT_FALSE(parentalGateShowing());
    // The refused address leaves one error line and no gate, which is also why it is absent from
    // the list of gate lines below.
    EXPECT_EQ(kite::eventLog().linesOfKind("error").size(), 1u);

    (*link)("https://example.org/a");
    ASSERT_TRUE(parentalGateShowing());
    // The back key turns the gate down. The address waiting behind it must be dropped, not kept
    // for the next time.
    director.backKey();
    director.tick(1.0 / 60);
    EXPECT_FALSE(parentalGateShowing());
    EXPECT_TRUE(opened.empty());

    (*link)("https://example.org/b");
    // The gate wants three right answers. The check before each tap shows that neither the first
    // nor the second opens the link, so only the third can.
    for (int round = 0; round < 3; ++round) {
        EXPECT_TRUE(opened.empty());
        tapNode("gateAnswer");
    }
    // Just the second address: the one refused with the back key must not turn up once a later
    // gate is passed.
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/b"});
    const std::vector<std::string> gate = {"gate shown", "gate refused", "gate shown", "gate passed"};
    EXPECT_EQ(kite::eventLog().linesOfKind("gate"), gate);
    kite::eventLog().setOutput(nullptr);
    kite::eventLog().setCapture(false);
    kite::eventLog().clear();
    director.reset();
}

// The input method's compose table is left out only while the window opens, and only
// when the player has not named one: afterwards the environment is as it was.
TEST(NoComposeTable, SetOnlyWhenUnsetAndTakenAwayAfterwards) {
    const char* const kName = "XCOMPOSEFILE";
    // Copied into a string, since the pointer from getenv may stop being valid once the variable
    // is changed. It is put back at the end of the test.
    const std::optional<std::string> outer =
        std::getenv(kName) ? std::optional<std::string>(std::getenv(kName)) : std::nullopt;
    struct Case {
        const char* player;  // nullptr: not set
        const char* whileOpen;
    } cases[] = {
        {nullptr, "/dev/null"},
        {"/home/player/.XCompose", "/home/player/.XCompose"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player ? c.player : "(unset)");
        if (c.player)
            setenv(kName, c.player, 1);
        else
            unsetenv(kName);
        // Run after each way of ending the object. It tells an unset variable from one that is
        // set, so leaving a value behind fails the unset row.
        const auto asThePlayerHadIt = [&] {
            if (c.player)
                EXPECT_STREQ(std::getenv(kName), c.player);
            else
                EXPECT_EQ(std::getenv(kName), nullptr);
        };
        {
            NoComposeTable none;
            ASSERT_NE(std::getenv(kName), nullptr);
            EXPECT_STREQ(std::getenv(kName), c.whileOpen);
            // Restoring twice, and then once more through the destructor at the end of the block,
            // must change nothing after the first time.
            none.restore();
            none.restore();
            asThePlayerHadIt();
        }
        asThePlayerHadIt();
        { NoComposeTable leftToItsEnd; }
        // Here restore was never called, so the destructor alone has to put the environment back.
        asThePlayerHadIt();
    }
    if (outer)
        setenv(kName, outer->c_str(), 1);
    else
        unsetenv(kName);
}

}  // namespace
