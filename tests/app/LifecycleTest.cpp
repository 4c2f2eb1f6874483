// Start-up and lifecycle: the launch configuration, renderer re-initialisation after a
// lost surface, background and foreground, and which scenes reset the routing values.
#include <memory>
#include <string>
#include <vector>

#include "tests/support/DemoScene.h"
#include "app/SceneRegistry.h"
#include "scenes/GameScenes.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/base/NotificationCenter.h"
#include "tests/app/AppTestSupport.h"

namespace {

using apptest::FreshWorld;

// Writes each graphics call it receives into a shared journal.
class JournalRenderer : public kite::Renderer {
public:
    explicit JournalRenderer(std::vector<std::string>& journal) : journal_(journal) {}
    void render(const kite::Frame&) override {}
    void invalidateStateCache() override { journal_.push_back("invalidateStateCache"); }
    void reloadShaders() override { journal_.push_back("reloadShaders"); }
    void reloadPrimitives() override { journal_.push_back("reloadPrimitives"); }
    void reloadTextures() override { journal_.push_back("reloadTextures"); }
    void restoreDefaults() override { journal_.push_back("restoreDefaults"); }
    void setViewport(int w, int h) override {
        journal_.push_back("setViewport " + std::to_string(w) + "x" + std::to_string(h));
    }

private:
    std::vector<std::string>& journal_;
};

// The title's one duty towards routing, in a layer of its own.
class RoutingResetProbe : public kite::Layer, public SceneSkeleton<RoutingResetProbe> {
public:
    static constexpr const char* className = "RoutingResetProbe";
    bool init() override {
        if (!kite::Layer::init()) return false;
        routing::reset();
        return true;
    }
};

using Lifecycle = FreshWorld;

TEST_F(Lifecycle, FirstRendererInitLaunchesWithTheFixedScreenSettings) {
    rendererInit(1080, 1920);
    kite::Director& d = kite::director();
    ASSERT_NE(GameApplication::instance(), nullptr);
    EXPECT_TRUE(d.hasView());
    EXPECT_EQ(d.frameSize(), kite::Size(1080, 1920));
    EXPECT_EQ(d.winSize(), kite::Size(640, 960));
    EXPECT_EQ(d.visibleSize(), kite::Size(640, 960));
    EXPECT_DOUBLE_EQ(d.animationInterval(), 1.0 / 60);
    ASSERT_NE(d.runningScene(), nullptr);
    EXPECT_EQ(apptest::linesStarting(apptest::loggedLines(), "scene ").size(), 1u);
}

// Exact fit on a surface that is not 2:3: corners map to corners, nothing is cut off.
TEST_F(Lifecycle, ExactFitStretchesTheDesignAreaOverAnyScreen) {
    rendererInit(1000, 1000);
    struct Case {
        kite::Vec2 view, design;
    };
    const Case cases[] = {
        {{0, 0}, {0, 960}},
        {{1000, 1000}, {640, 0}},
        {{500, 500}, {320, 480}},
        {{250, 750}, {160, 240}},
    };
    for (const Case& c : cases) {
        kite::Vec2 got = kite::director().convertToGL(c.view);
        EXPECT_FLOAT_EQ(got.x, c.design.x) << "view " << c.view.x << "," << c.view.y;
        EXPECT_FLOAT_EQ(got.y, c.design.y) << "view " << c.view.x << "," << c.view.y;
    }
}

TEST_F(Lifecycle, LaterRendererInitReloadsGraphicsWithoutRestartingAnything) {
    std::vector<std::string> journal;
    kite::director().setRenderer(std::make_unique<JournalRenderer>(journal));
    rendererInit(640, 960);
    GameApplication* app = GameApplication::instance();
    kite::Scene* scene = kite::director().runningScene();
    kite::director().tick(1.0 / 60);
    kite::director().notifications().addObserver("event_come_to_foreground",
                                                 [&] { journal.push_back("event_come_to_foreground"); });
    journal.clear();
    kite::eventLog().clear();

    rendererInit(960, 640);
    kite::director().tick(1.0 / 60);

    EXPECT_EQ(GameApplication::instance(), app);
    EXPECT_EQ(kite::director().runningScene(), scene);
    const std::vector<std::string> expected = {
        "invalidateStateCache", "reloadShaders",   "reloadPrimitives", "reloadTextures",
        "event_come_to_foreground", "restoreDefaults", "setViewport 960x640",
    };
    EXPECT_EQ(journal, expected);
    std::vector<std::string> lines = apptest::loggedLines();
    EXPECT_EQ(apptest::linesStarting(lines, "notify ").size(), 1u);
    EXPECT_TRUE(apptest::contains(lines, "notify event_come_to_foreground"));
    EXPECT_TRUE(apptest::linesStarting(lines, "scene ").empty());
    EXPECT_TRUE(apptest::linesStarting(lines, "replace ").empty());
    // Touches follow the new surface.
    EXPECT_EQ(kite::director().frameSize(), kite::Size(960, 640));
}

TEST_F(Lifecycle, RendererInitWithoutARendererStillNotifiesOnce) {
    rendererInit(640, 960);
    kite::eventLog().clear();
    rendererInit(640, 960);
    rendererInit(640, 960);
    EXPECT_EQ(apptest::linesStarting(apptest::loggedLines(), "notify event_come_to_foreground").size(), 2u);
    EXPECT_TRUE(apptest::linesStarting(apptest::loggedLines(), "scene ").empty());
}

TEST_F(Lifecycle, BackgroundPausesAndForegroundResumesTheSameSounds) {
    auto owned = std::make_unique<kite::RecordingAudio>();
    kite::RecordingAudio* audio = owned.get();
    kite::director().setAudio(std::move(owned));
    rendererInit(640, 960);
    audio->playMusic("sounds/song.mp3", true);
    unsigned looping = audio->playEffect("sounds/loop.wav", true);
    unsigned stopped = audio->playEffect("sounds/once.wav", false);
    audio->stopEffect(stopped);
    kite::eventLog().clear();

    GameApplication::instance()->applicationDidEnterBackground();
    EXPECT_FALSE(kite::director().isLoopRunning());
    EXPECT_TRUE(audio->isMusicPaused());
    ASSERT_EQ(audio->effects().count(looping), 1u);
    EXPECT_TRUE(audio->effects().at(looping).paused);

    GameApplication::instance()->applicationWillEnterForeground();
    EXPECT_TRUE(kite::director().isLoopRunning());
    EXPECT_TRUE(audio->isMusicPlaying());
    EXPECT_EQ(audio->musicPath(), "sounds/song.mp3");
    EXPECT_FALSE(audio->effects().at(looping).paused);
    EXPECT_EQ(audio->effects().count(stopped), 0u);
    const std::vector<std::string> expected = {"music-pause", "sfx-pause-all", "music-resume", "sfx-resume-all"};
    EXPECT_EQ(apptest::loggedLines(), expected);
}

TEST_F(Lifecycle, ScenesOtherThanTheTitleLeaveTheRoutingValuesAlone) {
    registerGameScenes();
    SceneRegistry::instance().add(RoutingResetProbe::className, &RoutingResetProbe::scene);
    rendererInit(640, 960);
    routing::surgeryGame = 2;
    routing::surgeryOperation = 3;
    routing::babyScreen = 1;

    for (const char* name : {"DemoScene", "MommyCare", "CheckUpScene"}) {
        kite::director().replaceScene(SceneRegistry::instance().make(name));
        kite::director().tick(1.0 / 60);
        rendererInit(640, 960);
        GameApplication::instance()->applicationDidEnterBackground();
        GameApplication::instance()->applicationWillEnterForeground();
        EXPECT_EQ(routing::surgeryGame, 2) << name;
        EXPECT_EQ(routing::surgeryOperation, 3) << name;
        EXPECT_EQ(routing::babyScreen, 1) << name;
    }

    kite::director().replaceScene(SceneRegistry::instance().make(RoutingResetProbe::className));
    EXPECT_EQ(routing::surgeryGame, 0);
    EXPECT_EQ(routing::surgeryOperation, 0);
    EXPECT_EQ(routing::babyScreen, 0);
}

// The title built at launch resets the values, so routes given on the command line
// are applied after it and reach the first scene of the run.
TEST_F(Lifecycle, HeadlessRoutesSurviveTheLaunchAndALostSurface) {
    apptest::TempDir dir;
    HeadlessOptions options;
    options.scene = "DemoScene";
    options.routes = {{"game", 4}, {"operation", -2}, {"screen", 1}};
    apptest::RunResult r = apptest::runScript(dir, "surface-lost\nbackground\nforeground\ntap ball\n", options);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(routing::surgeryGame, 4);
    EXPECT_EQ(routing::surgeryOperation, -2);
    EXPECT_EQ(routing::babyScreen, 1);
}

}  // namespace
