// The title menu as the child meets it: gesture scripts run headless, read back from the
// event log (sounds, host calls, page turns and node dumps, in the order they happened).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/HeadlessRunner.h"
#include "app/Routing.h"
#include "app/SceneServices.h"
#include "engine/assets/AssetRoot.h"
#include "engine/director/Director.h"
#include "scenes/title/MainScene.h"

namespace {

const std::string kSparkle = "sfx sound/sparkle.wav loop=0";
const std::string kClick = "sfx sounds/click.mp3 loop=0";
const std::string kWhoosh = "sfx sounds/ToolsComingGoing.mp3 loop=0";
const std::string kMoved = "log TouchesMoved.....";
const std::string kEnded = "log TouchesEnded.....";
const std::string kPageTurnToMotherCare = "replace MommyCare pageturn 1";

struct Session {
    int exitCode = -1;
    std::vector<std::string> events;  // "kind args", without the time stamp
    std::string usage;
};

std::string withoutTime(const std::string& line) {
    auto space = line.find(' ');
    return space == std::string::npos ? line : line.substr(space + 1);
}

std::string kindOf(const std::string& event) { return event.substr(0, event.find(' ')); }

Session playScriptFile(const std::string& path, HeadlessOptions options) {
    options.assets = PLUMORA_ASSET_DIR;
    options.script = path;
    std::ostringstream out, err;
    Session s;
    s.exitCode = runHeadless(options, out, err);
    s.usage = err.str();
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) s.events.push_back(withoutTime(line));
    return s;
}

Session playScript(const std::string& text, HeadlessOptions options = {}) {
    // Named after the running test: ctest runs the cases side by side in separate processes.
    static int serial = 0;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string path = ::testing::TempDir() + test->test_suite_name() + "_" + test->name() + "_" +
                       std::to_string(++serial) + ".play";
    std::ofstream(path) << text;
    return playScriptFile(path, options);
}

// What the child sees and hears of the controls once the scene under test runs: sounds
// (without their id), host calls, page turns, node dumps and the touch debug lines.
std::vector<std::string> story(const Session& s) {
    auto e = std::find(s.events.begin(), s.events.end(), "scene MainScene");
    if (e != s.events.end()) ++e;
    std::vector<std::string> kept;
    for (; e != s.events.end(); ++e) {
        std::string kind = kindOf(*e);
        if (kind == "sfx") {
            kept.push_back(e->substr(0, e->rfind(" id=")));
        } else if (kind == "host" || kind == "host-missing" || kind == "replace" || kind == "node" ||
                   *e == kMoved || *e == kEnded) {
            kept.push_back(*e);
        }
    }
    return kept;
}

// The story up to and including the first scene change; what the next scene does is its own.
std::vector<std::string> upToPageTurn(std::vector<std::string> events) {
    auto turn = std::find_if(events.begin(), events.end(), [](const std::string& e) { return kindOf(e) == "replace"; });
    if (turn != events.end()) events.erase(turn + 1, events.end());
    return events;
}

std::vector<std::string> ofKinds(const Session& s, const std::vector<std::string>& kinds) {
    std::vector<std::string> kept;
    for (const std::string& e : s.events)
        if (std::find(kinds.begin(), kinds.end(), kindOf(e)) != kinds.end()) kept.push_back(e);
    return kept;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += "  " + l + "\n";
    return all;
}

// Every run must end cleanly: exit 0, no failed expect, no error line (a missing asset
// would show up here).
void expectClean(const Session& s) {
    EXPECT_EQ(s.exitCode, 0) << s.usage << joined(s.events);
    EXPECT_EQ(ofKinds(s, {"error", "expect-failed"}), std::vector<std::string>{}) << joined(s.events);
}

std::string opened(const std::string& url) { return "host openURL " + url; }

TEST(TitleScene, MainScriptTriesEveryControlAndTurnsThePage) {
    Session s = playScriptFile(PLUMORA_SOURCE_DIR "/scripts/title.play", {});
    expectClean(s);
    std::vector<std::string> heard = story(s);
    const std::vector<std::string> expected = {
        kWhoosh,
        "node titleText pos=334.038,838.523 scale=1.000,1.000 rot=0.000 opacity=255 visible=1 tag=-1",
        kSparkle, kEnded,
        kSparkle, kClick, opened(appStoreUrl()), kEnded,
        kSparkle, kClick, kMoved, kEnded, opened(makerStoreUrl()),
        opened(privacyPolicyUrl()),
        "host showExitDialog",
        kClick,
        "node playButton pos=556.221,426.564 scale=0.900,0.900 rot=0.000 opacity=255 visible=1 tag=1",
        kMoved, kMoved, kMoved, kMoved, kEnded,
        kPageTurnToMotherCare,
    };
    EXPECT_EQ(upToPageTurn(heard), expected) << joined(heard);
}

TEST(TitleScene, ControlsAnswerOnTouchDownOrUpAsEachShould) {
    struct Case {
        const char* what;
        std::string script;
        std::vector<std::string> missingHost;
        std::vector<std::string> story;
    };
    const std::string app = opened(appStoreUrl()), maker = opened(makerStoreUrl());
    const Case cases[] = {
        {"away from every control only sparkles", "tap 100,100", {}, {kSparkle, kEnded}},
        {"rate us opens at touch down", "tap rateButton", {}, {kSparkle, kClick, app, kEnded}},
        {"more fun opens at touch up", "tap moreFunButton", {}, {kSparkle, kClick, kEnded, maker}},
        {"more fun opens wherever the touch ends", "press moreFunButton\nmove 100,100 steps 1\nrelease", {},
         {kSparkle, kClick, kMoved, kEnded, maker}},
        {"more fun is idle again once it acted", "tap moreFunButton\ntap 100,100", {},
         {kSparkle, kClick, kEnded, maker, kSparkle, kEnded}},
        {"privacy belongs to its menu item", "tap privacyButton", {}, {opened(privacyPolicyUrl())}},
        {"privacy released away opens nothing", "press privacyButton\nmove 100,100 steps 1\nrelease", {}, {}},
        {"back key shows the exit dialog", "back", {}, {"host showExitDialog"}},
        {"back key with no exit dialog does nothing", "back", {"showExitDialog"},
         {"host-missing com/tarnwell/plumora/Plumora.showExitDialog"}},
        {"rate us with no link opening does nothing", "tap rateButton", {"openURL"},
         {kSparkle, kClick, "host-missing org/kite/engine/KiteActivity.openURL", kEnded}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessOptions options;
        options.missingHostMethods = c.missingHost;
        Session s = playScript(c.script + "\nexpect scene MainScene\n", options);
        expectClean(s);
        EXPECT_EQ(story(s), c.story) << joined(s.events);
    }
}

TEST(TitleScene, PlayArmsOnTouchDownAndTurnsThePageWhereverReleased) {
    struct Case {
        const char* what;
        std::string script;
        std::vector<std::string> story;
    };
    const std::string held =
        "node playButton pos=556.221,426.564 scale=0.900,0.900 rot=0.000 opacity=255 visible=1 tag=1";
    // A touch that begins on play clicks and never sparkles.
    const Case cases[] = {
        {"released on play", "press playButton\ndump playButton\nrelease", {kClick, held, kEnded, kPageTurnToMotherCare}},
        {"released far away", "press playButton\ndump playButton\nmove 60,900 steps 1\nrelease",
         {kClick, held, kMoved, kEnded, kPageTurnToMotherCare}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Session s = playScript(c.script + "\nwait-scene MommyCare\n");
        expectClean(s);
        EXPECT_EQ(upToPageTurn(story(s)), c.story) << joined(s.events);
    }
}

// The page turn shows the title's last frame, which a dump cannot reach once the new scene
// runs: drive the director by hand and look at the outgoing play control.
TEST(TitleScene, PlayIsBackAtFullSizeWhenThePageTurns) {
    kite::Director& director = kite::director();
    director.reset();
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
    director.reset();
}

TEST(TitleScene, TitleFliesInSpinningAndLandsUprightWithOneWhoosh) {
    Session s = playScript("dump titleText\nwait 0.25\ndump titleText\nwait 0.85\ndump titleText\nwait 1\ndump titleText\n");
    expectClean(s);
    std::vector<std::string> heard = story(s);
    const std::string landed =
        "node titleText pos=334.038,838.523 scale=1.000,1.000 rot=0.000 opacity=255 visible=1 tag=-1";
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
    Session s = playScript("expect scene MainScene\n", options);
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
    EXPECT_EQ(NimboSurgery::game, 0);
    EXPECT_EQ(NimboSurgery::operation, 0);
    EXPECT_EQ(NimboBabyScene::screen, 0);
}

}  // namespace
