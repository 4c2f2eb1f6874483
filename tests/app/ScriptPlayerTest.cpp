// The script player against a layer that writes down every touch it receives: where
// each gesture lands (through the view conversion of a half-size surface), one tick per
// event, the lifecycle hooks, and shots.
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/Layout.h"
#include "app/Touch.h"
#include "engine/assets/Image.h"
#include "engine/automation/ScriptPlayer.h"
#include "tests/app/AppTestSupport.h"

namespace {

struct Seen {
    char phase;  // b began, m moved, e ended, k back key
    kite::Vec2 point;
    uint64_t tick;
    int id = 0;  // the first touch of the set
};

// A pad (120 x 90, centre 300,400) inside a tray that is itself offset, and a dot inside
// the pad 10 points in from its bottom-left corner (so its centre is at 250,365).
class TouchRecorder : public kite::Layer {
public:
    explicit TouchRecorder(std::vector<Seen>& seen) : seen_(seen) {}
    bool init() override {
        if (!kite::Layer::init()) return false;
        auto tray = std::make_unique<kite::Node>();
        tray->setName("tray");
        tray->setPosition(100, 50);
        kite::Node* trayNode = addChild(std::move(tray));
        kite::Sprite* pad = placeSprite(*trayNode, {640, 960}, "pad", noImage({120, 90}), points(200, 350), 0);
        placeSprite(*pad, {640, 960}, "dot", noImage({20, 20}), points(10, 10), 0);
        setTouchEnabled(true);
        setKeypadEnabled(true);
        return true;
    }
    void onTouchesBegan(const std::vector<kite::Touch>& t) override { note('b', t); }
    void onTouchesMoved(const std::vector<kite::Touch>& t) override { note('m', t); }
    void onTouchesEnded(const std::vector<kite::Touch>& t) override { note('e', t); }
    void onBackKey() override { seen_.push_back({'k', {}, kite::director().tickCount()}); }

private:
    void note(char phase, const std::vector<kite::Touch>& t) {
        seen_.push_back({phase, touchPoint(t), kite::director().tickCount(), t.empty() ? 0 : t.front().id});
    }
    std::vector<Seen>& seen_;
};

class ScriptPlayerTest : public apptest::FreshWorld {
protected:
    void SetUp() override {
        FreshWorld::SetUp();
        // Half-size surface: the player must hand the director view pixels.
        kite::director().setFrameSize({320, 480});
        auto scene = std::make_unique<kite::Scene>();
        scene->setClassName("Recorder");
        auto layer = std::make_unique<TouchRecorder>(seen);
        ASSERT_TRUE(layer->init());
        scene->addChild(std::move(layer));
        kite::director().runWithScene(std::move(scene));
        kite::eventLog().clear();
    }

    int play(const std::string& text, kite::ScriptHooks hooks = {}) {
        std::vector<std::string> errors;
        std::optional<kite::Script> script = kite::parseScript(text, "rec.play", errors);
        EXPECT_TRUE(script) << (errors.empty() ? "" : errors.front());
        if (!script) return -1;
        return kite::ScriptPlayer(std::move(hooks)).run(*script);
    }

    std::vector<Seen> seen;
};

struct Expected {
    char phase;
    float x, y;
};

TEST_F(ScriptPlayerTest, GesturesLandWhereTheirTargetsPointOneTickPerEvent) {
    struct Case {
        const char* script;
        std::vector<Expected> events;
    };
    const Case cases[] = {
        {"tap pad", {{'b', 300, 400}, {'e', 300, 400}}},
        {"tap pad+10,-20", {{'b', 310, 380}, {'e', 310, 380}}},
        {"tap dot", {{'b', 250, 365}, {'e', 250, 365}}},
        {"tap @0.25,0.5", {{'b', 160, 480}, {'e', 160, 480}}},
        {"tap 12.5,7", {{'b', 12.5f, 7}, {'e', 12.5f, 7}}},
        {"drag 0,0 80,40 steps 4",
         {{'b', 0, 0}, {'m', 20, 10}, {'m', 40, 20}, {'m', 60, 30}, {'m', 80, 40}, {'e', 80, 40}}},
        {"drag pad dot steps 3", {{'b', 300, 400}, {'m', 283.333f, 388.333f}, {'m', 266.667f, 376.667f},
                          {'m', 250, 365}, {'e', 250, 365}}},
        {"press 0,0\nmove 0,20\nmove 0,20\nrelease",
         {{'b', 0, 0}, {'m', 0, 6.667f}, {'m', 0, 13.333f}, {'m', 0, 20}, {'m', 0, 20}, {'e', 0, 20}}},
        // Left third high, right third low, from the box the rub began on.
        {"rub pad 3", {{'b', 300, 400}, {'m', 260, 415}, {'m', 340, 385}, {'m', 260, 415}, {'e', 260, 415}}},
        {"rub pad+0,100 1", {{'b', 300, 500}, {'m', 260, 515}, {'e', 260, 515}}},
        // A point target is rubbed inside a 40 x 40 box around it.
        {"rub 320,480 2", {{'b', 320, 480}, {'m', 306.667f, 486.667f}, {'m', 333.333f, 473.333f}, {'e', 333.333f, 473.333f}}},
        {"rub @0.5,0.5 1", {{'b', 320, 480}, {'m', 306.667f, 486.667f}, {'e', 306.667f, 486.667f}}},
        {"back\nback", {{'k', 0, 0}, {'k', 0, 0}}},
    };
    for (const Case& c : cases) {
        seen.clear();
        EXPECT_EQ(play(c.script), kite::kScriptDone) << c.script;
        ASSERT_EQ(seen.size(), c.events.size()) << c.script;
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].phase, c.events[i].phase) << c.script << " #" << i;
            EXPECT_NEAR(seen[i].point.x, c.events[i].x, 1e-3) << c.script << " #" << i;
            EXPECT_NEAR(seen[i].point.y, c.events[i].y, 1e-3) << c.script << " #" << i;
            EXPECT_EQ(seen[i].tick, seen[0].tick + i) << c.script << " #" << i;
        }
    }
}

TEST_F(ScriptPlayerTest, EachFingerHasItsOwnTouchIdAndPlace) {
    struct Heard {
        char phase;
        int id;
        float x, y;
    };
    const char* script =
        "press 0,0\n"
        "press pad finger 2\n"
        "move 0,16 finger 1\n"
        "move pad+8,0 finger 2\n"
        "release finger 2\n"
        "tap dot finger 3\n"
        "drag 10,10 10,18 finger 2\n"
        "release\n";
    const Heard expected[] = {{'b', 1, 0, 0},     {'b', 2, 300, 400}, {'m', 1, 0, 8},     {'m', 1, 0, 16},
                              {'m', 2, 308, 400}, {'e', 2, 308, 400}, {'b', 3, 250, 365}, {'e', 3, 250, 365},
                              {'b', 2, 10, 10},   {'m', 2, 10, 18},   {'e', 2, 10, 18},   {'e', 1, 0, 16}};
    EXPECT_EQ(play(script), kite::kScriptDone);
    ASSERT_EQ(seen.size(), std::size(expected));
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].phase, expected[i].phase) << "#" << i;
        EXPECT_EQ(seen[i].id, expected[i].id) << "#" << i;
        EXPECT_NEAR(seen[i].point.x, expected[i].x, 1e-3) << "#" << i;
        EXPECT_NEAR(seen[i].point.y, expected[i].y, 1e-3) << "#" << i;
    }
}

TEST_F(ScriptPlayerTest, LifecycleCommandsRunTheirHooksWithoutTicking) {
    int background = 0, foreground = 0, surfaceLost = 0;
    kite::ScriptHooks hooks;
    hooks.background = [&] { ++background; };
    hooks.foreground = [&] { ++foreground; };
    hooks.surfaceLost = [&] { ++surfaceLost; };
    uint64_t before = kite::director().tickCount();
    EXPECT_EQ(play("background\nforeground\nsurface-lost\nbackground\n", std::move(hooks)), kite::kScriptDone);
    EXPECT_EQ(background, 2);
    EXPECT_EQ(foreground, 1);
    EXPECT_EQ(surfaceLost, 1);
    EXPECT_EQ(kite::director().tickCount(), before);
    // Without hooks the commands are harmless.
    EXPECT_EQ(play("background\nforeground\nsurface-lost\n"), kite::kScriptDone);
}

TEST_F(ScriptPlayerTest, AHostCanPaceTheStepsAndTakeTheGameBackMidGesture) {
    // The host's own step stands in for the director's tick; after the fifth step the
    // player takes over, while the script's finger is down on the pad.
    int steps = 0;
    kite::ScriptHooks hooks;
    hooks.tick = [&] {
        ++steps;
        kite::director().tick(1.0 / 60);
    };
    hooks.interrupted = [&] { return steps == 5; };
    EXPECT_EQ(play("press pad\nmove 400,400 steps 10\nrelease\ntap dot\nwait 30\n", std::move(hooks)),
              kite::kScriptInterrupted);
    EXPECT_EQ(steps, 5);
    // The held finger is let go where it was, on the next tick; nothing after it happens.
    kite::director().tick(1.0 / 60);
    kite::director().tick(1.0 / 60);
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[0].phase, 'b');
    for (int i = 1; i < 5; ++i) EXPECT_EQ(seen[size_t(i)].phase, 'm') << i;
    EXPECT_EQ(seen[5].phase, 'e');
    EXPECT_EQ(seen[5].point, seen[4].point);
}

TEST_F(ScriptPlayerTest, DumpWritesTheNodesStateLine) {
    EXPECT_EQ(play("dump pad\n"), kite::kScriptDone);
    EXPECT_EQ(apptest::loggedLines(),
              std::vector<std::string>{"node " + kite::director().runningScene()->findByName("pad")->describe()});
}

// Answers capture() with a 2 x 2 picture.
class CapturingRenderer : public kite::Renderer {
public:
    void render(const kite::Frame&) override { ++frames; }
    std::optional<kite::Image> capture() override {
        kite::Image image;
        image.width = 2;
        image.height = 2;
        image.rgba.assign(16, 200);
        return image;
    }
    int frames = 0;
};

TEST_F(ScriptPlayerTest, ShotsArePicturesOfTheFrameNamedAfterTheCommand) {
    apptest::TempDir dir;
    auto owned = std::make_unique<CapturingRenderer>();
    CapturingRenderer* renderer = owned.get();
    kite::director().setRenderer(std::move(owned));
    kite::ScriptHooks hooks;
    hooks.shotsDir = dir.path().string();
    int framesBefore = renderer->frames;
    EXPECT_EQ(play("shot first\nshot second.png\n", hooks), kite::kScriptDone);
    EXPECT_EQ(renderer->frames, framesBefore + 2);
    for (const char* name : {"first.png", "second.png"}) {
        std::ifstream in(dir.file(name), std::ios::binary);
        std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::string why;
        std::optional<kite::Image> back = kite::decodePng(bytes, &why);
        ASSERT_TRUE(back) << name << ": " << why;
        EXPECT_EQ(back->width, 2);
        EXPECT_EQ(back->height, 2);
    }

    // A shots folder that cannot be written to is a runtime failure.
    hooks.shotsDir = dir.write("not-a-folder", "x");
    EXPECT_EQ(play("shot third\ndump pad\n", hooks), kite::kScriptRuntimeFailure);
    EXPECT_EQ(apptest::linesStarting(apptest::loggedLines(), "error script rec.play:1: cannot write the shot").size(),
              1u);
    EXPECT_TRUE(apptest::linesStarting(apptest::loggedLines(), "node ").empty());
}

}  // namespace
