// The closing scene as the child meets it: gesture scripts run headless, read back from
// the event log (sounds, host calls, page turns and node dumps, in the order they happened).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/HeadlessRunner.h"
#include "app/Routing.h"
#include "app/SceneServices.h"
#include "tests/scenes/SceneTestSupport.h"

namespace {

using namespace scenetest;
using namespace scenetest::controls;

const std::string kPageTurnToTitle = "replace MainScene pageturn 1";
const std::string kHeldHome =
    "node homeButton pos=574.683,863.982 scale=0.900,0.900 rot=0.000 opacity=255 visible=1 tag=1 world=574.683,863.982";
const std::vector<std::string> kTitleMusic = {"sfx-stop-all", "music-stop", "music sounds/backgruondmusic.mp3 loop=1",
                                              "music-volume 0.600"};


// Every run here starts in the closing scene.
ScriptRun playScriptFile(const std::string& path, HeadlessOptions options) {
    options.scene = "LastScene";
    return runScriptFile(path, options);
}

ScriptRun playScript(const std::string& text, HeadlessOptions options = {}) {
    return playScriptFile(writeTempScript(text), options);
}

std::vector<std::string> story(const ScriptRun& s) { return controls::story(s, "LastScene"); }

// Music changes and scene changes from the first `from` line on.
std::vector<std::string> musicAndScenesFrom(const std::string& from, const ScriptRun& s) {
    std::vector<std::string> kept = ofKinds(s, {"sfx-stop-all", "music-stop", "music", "music-volume", "replace", "scene"});
    kept.erase(kept.begin(), std::find(kept.begin(), kept.end(), from));
    return kept;
}

TEST(ClosingScene, MainScriptTriesEveryControlAndReturnsToTheTitle) {
    // The script runs without the parents' gate, as its options line says.
    HeadlessOptions options;
    options.noGate = true;
    ScriptRun s = playScriptFile(PLUMORA_SOURCE_DIR "/scripts/closing.play", options);
    expectClean(s);
    std::vector<std::string> heard = story(s);
    const std::vector<std::string> expected = {
        kSparkle, kEnded,
        kSparkle, kClick, opened(appStoreUrl()), kEnded,
        kSparkle, kClick, kMoved, kEnded, opened(makerStoreUrl()),
        "host showExitDialog",
        kClick, kHeldHome, kMoved, kMoved, kMoved, kMoved, kEnded,
        kPageTurnToTitle,
    };
    EXPECT_EQ(upToPageTurn(heard), expected) << joined(heard);
}

TEST(ClosingScene, ControlsAnswerOnTouchDownOrUpAsEachShould) {
    std::vector<controls::Case> cases = controls::sharedCases();
    cases.push_back({"more fun with no link opening does nothing", "tap moreFunButton", {"openURL"},
                     {kSparkle, kClick, kEnded, "host-missing org/kite/engine/KiteActivity.openURL"}});
    HeadlessOptions options;
    options.scene = "LastScene";
    controls::expectStories(cases, "LastScene", options);
}

TEST(ClosingScene, HomeTurnsBackToAFreshTitleWithItsMusicAndRoutesReset) {
    struct Case {
        const char* what;
        std::string script;
        std::vector<std::string> story;
    };
    // A touch that begins on home clicks and never sparkles.
    const Case cases[] = {
        {"released on home", "press homeButton\ndump homeButton\nrelease", {kClick, kHeldHome, kEnded, kPageTurnToTitle}},
        {"released far away", "press homeButton\ndump homeButton\nmove 100,100 steps 1\nrelease",
         {kClick, kHeldHome, kMoved, kEnded, kPageTurnToTitle}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessOptions options;
        options.routes = {{"game", 2}, {"operation", 1}, {"screen", 1}};
        ScriptRun s = playScript(c.script + "\nwait-scene MainScene\n", options);
        expectClean(s);
        EXPECT_EQ(upToPageTurn(story(s)), c.story) << joined(s.events);

        // The fresh title, built as home is lifted, restarts the title music from its
        // beginning and clears the routes.
        std::vector<std::string> expected = {"scene LastScene"};
        expected.insert(expected.end(), kTitleMusic.begin(), kTitleMusic.end());
        expected.insert(expected.end(), {kPageTurnToTitle, "scene MainScene"});
        EXPECT_EQ(musicAndScenesFrom("scene LastScene", s), expected) << joined(s.events);
        EXPECT_EQ(routing::surgeryGame, 0);
        EXPECT_EQ(routing::surgeryOperation, 0);
        EXPECT_EQ(routing::babyScreen, 0);
    }
}

TEST(ClosingScene, ArrivingRestartsTheTitleMusicAndKeepsTheRoutes) {
    HeadlessOptions options;
    options.routes = {{"game", 2}, {"operation", 1}, {"screen", 1}};
    ScriptRun s = playScript("expect scene LastScene\n", options);
    expectClean(s);
    // The run starts at the title and goes straight on to the closing scene, which
    // restarts the music as it is built.
    std::vector<std::string> expected = {"scene MainScene"};
    expected.insert(expected.end(), kTitleMusic.begin(), kTitleMusic.end());
    expected.insert(expected.end(), {"replace LastScene none 0", "scene LastScene"});
    EXPECT_EQ(musicAndScenesFrom("scene MainScene", s), expected) << joined(s.events);
    // Only the title resets the routes; the closing scene leaves them as they came.
    EXPECT_EQ(routing::surgeryGame, 2);
    EXPECT_EQ(routing::surgeryOperation, 1);
    EXPECT_EQ(routing::babyScreen, 1);
}

}  // namespace
