// The title menu as the child meets it: gesture scripts run headless, read back from the
// event log (sounds, host calls, page turns and node dumps, in the order they happened).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Routing.h"
#include "app/SceneRegistry.h"
#include "scenes/GameScenes.h"
#include "app/SceneServices.h"
#include "engine/assets/AssetRoot.h"
#include "engine/director/Director.h"
#include "scenes/title/MainScene.h"
#include "tests/scenes/SceneTestSupport.h"

namespace {

using namespace scenetest;
using namespace scenetest::controls;

const std::string kWhoosh = "sfx sounds/ToolsComingGoing.mp3 loop=0";
const std::string kPageTurnToMotherCare = "replace MommyCare pageturn 1";


std::vector<std::string> story(const ScriptRun& s) { return controls::story(s, "MainScene"); }

TEST(TitleScene, MainScriptTriesEveryControlAndTurnsThePage) {
    // The script runs without the parents' gate, as its options line says.
    HeadlessOptions options;
    options.noGate = true;
    ScriptRun s = runScriptFile(PLUMORA_SOURCE_DIR "/scripts/title.play", options);
    expectClean(s);
    std::vector<std::string> heard = story(s);
    const std::vector<std::string> expected = {
        kWhoosh,
        "node titleText pos=334.038,838.523 scale=1.000,1.000 rot=0.000 opacity=255 visible=1 tag=-1 world=334.038,838.523",
        kSparkle, kEnded,
        kSparkle, kClick, opened(appStoreUrl()), kEnded,
        kSparkle, kClick, kMoved, kEnded, opened(makerStoreUrl()),
        opened(privacyPolicyUrl()),
        "host showExitDialog",
        kClick,
        "node playButton pos=556.221,426.564 scale=0.900,0.900 rot=0.000 opacity=255 visible=1 tag=1 world=556.221,426.564",
        kMoved, kMoved, kMoved, kMoved, kEnded,
        kPageTurnToMotherCare,
    };
    EXPECT_EQ(upToPageTurn(heard), expected) << joined(heard);
}

TEST(TitleScene, ControlsAnswerOnTouchDownOrUpAsEachShould) {
    std::vector<controls::Case> cases = controls::sharedCases();
    cases.insert(cases.end(), {
        {"privacy belongs to its menu item", "tap privacyButton", {}, {opened(privacyPolicyUrl())}},
        {"privacy released away opens nothing", "press privacyButton\nmove 100,100 steps 1\nrelease", {}, {}},
        {"rate us with no link opening does nothing", "tap rateButton", {"openURL"},
         {kSparkle, kClick, "host-missing org/kite/engine/KiteActivity.openURL", kEnded}},
    });
    controls::expectStories(cases, "MainScene", {});
}

TEST(TitleScene, PlayArmsOnTouchDownAndTurnsThePageWhereverReleased) {
    struct Case {
        const char* what;
        std::string script;
        std::vector<std::string> story;
    };
    const std::string held =
        "node playButton pos=556.221,426.564 scale=0.900,0.900 rot=0.000 opacity=255 visible=1 tag=1 world=556.221,426.564";
    // A touch that begins on play clicks and never sparkles.
    const Case cases[] = {
        {"released on play", "press playButton\ndump playButton\nrelease", {kClick, held, kEnded, kPageTurnToMotherCare}},
        {"released far away", "press playButton\ndump playButton\nmove 60,900 steps 1\nrelease",
         {kClick, held, kMoved, kEnded, kPageTurnToMotherCare}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptRun s = runScript(c.script + "\nwait-scene MommyCare\n");
        expectClean(s);
        EXPECT_EQ(upToPageTurn(story(s)), c.story) << joined(s.events);
    }
}

// The page turn shows the title's last frame, which a dump cannot reach once the new scene
// runs: drive the director by hand and look at the outgoing play control.
TEST(TitleScene, PlayIsBackAtFullSizeWhenThePageTurns) {
    resetWorld();
    registerGameScenes();
    kite::Director& director = kite::director();
    director.setFrameSize({640, 960});
    director.setDesignResolution({640, 960}, kite::ResolutionPolicy::ExactFit);
    kite::assets().setRoot(PLUMORA_ASSET_DIR);
    director.runWithScene(MainScene::scene());
    director.tick(1.0 / 60);
    kite::Node* play = director.runningScene()->findByName("playButton");
    ASSERT_NE(play, nullptr);

    director.touchesBegan({{1, director.convertToView(play->position())}});
    director.tick(1.0 / 60);
    EXPECT_EQ(play->scale(), 0.9f);
    director.touchesEnded({{1, director.convertToView({60, 900})}});
    director.tick(1.0 / 60);
    ASSERT_TRUE(director.inTransition());
    EXPECT_EQ(director.runningScene()->className(), "MommyCare");
    EXPECT_EQ(play->scale(), 1.0f);
    resetWorld();
}

TEST(TitleScene, TitleFliesInSpinningAndLandsUprightWithOneWhoosh) {
    ScriptRun s = runScript("dump titleText\nwait 0.25\ndump titleText\nwait 0.85\ndump titleText\nwait 1\ndump titleText\n");
    expectClean(s);
    std::vector<std::string> heard = story(s);
    const std::string landed =
        "node titleText pos=334.038,838.523 scale=1.000,1.000 rot=0.000 opacity=255 visible=1 tag=-1 world=334.038,838.523";
    ASSERT_EQ(heard.size(), 5u) << joined(heard);
    EXPECT_EQ(heard[0].rfind("node titleText pos=-967.371,790.711 ", 0), 0u) << heard[0];
    // A quarter of a second in: half a turn, a quarter of the way.
    EXPECT_EQ(heard[1].rfind("node titleText pos=-642.019,802.664 scale=1.000,1.000 rot=180.000 ", 0), 0u)
        << heard[1];
    EXPECT_EQ(heard[2], kWhoosh);
    EXPECT_EQ(heard[3], landed);
    // The spin really ended: still upright a second later, and no second whoosh.
    EXPECT_EQ(heard[4], landed);
}

TEST(TitleScene, BuildingTheTitleRestartsTheMusicAndResetsTheRoutes) {
    HeadlessOptions options;
    options.scene = "MainScene";
    options.routes = {{"game", 2}, {"operation", 1}, {"screen", 1}};
    ScriptRun s = runScript("expect scene MainScene\n", options);
    expectClean(s);
    // Once at launch and once more for the run's own title: each build starts the music anew.
    const std::vector<std::string> expected = {
        "sfx-stop-all", "music-stop", "music sounds/backgruondmusic.mp3 loop=1", "music-volume 0.600",
        "scene MainScene",
        "sfx-stop-all", "music-stop", "music sounds/backgruondmusic.mp3 loop=1", "music-volume 0.600",
        "replace MainScene none 0", "scene MainScene",
    };
    EXPECT_EQ(ofKinds(s, {"sfx-stop-all", "music-stop", "music", "music-volume", "replace", "scene"}), expected)
        << joined(s.events);
    EXPECT_EQ(routing::surgeryGame, 0);
    EXPECT_EQ(routing::surgeryOperation, 0);
    EXPECT_EQ(routing::babyScreen, 0);
}

}  // namespace
