// The closing scene as the child meets it: gesture scripts run headless, read back from
// the event log (sounds, host calls, page turns and node dumps, in the order they happened).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/HeadlessRunner.h"
#include "app/Routing.h"
#include "app/SceneServices.h"

namespace {

const std::string kSparkle = "sfx sound/sparkle.wav loop=0";
const std::string kClick = "sfx sounds/click.mp3 loop=0";
const std::string kMoved = "log TouchesMoved.....";
const std::string kEnded = "log TouchesEnded.....";
const std::string kPageTurnToTitle = "replace MainScene pageturn 1";
const std::string kHeldHome =
    "node homeButton pos=574.683,863.982 scale=0.900,0.900 rot=0.000 opacity=255 visible=1 tag=1";
const std::vector<std::string> kTitleMusic = {"sfx-stop-all", "music-stop", "music sounds/backgruondmusic.mp3 loop=1",
                                              "music-volume 0.600"};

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
    options.scene = "LastScene";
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
    auto e = std::find(s.events.begin(), s.events.end(), "scene LastScene");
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

// Music changes and scene changes from the first `from` line on.
std::vector<std::string> musicAndScenesFrom(const std::string& from, const Session& s) {
    std::vector<std::string> kept = ofKinds(s, {"sfx-stop-all", "music-stop", "music", "music-volume", "replace", "scene"});
    kept.erase(kept.begin(), std::find(kept.begin(), kept.end(), from));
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

TEST(ClosingScene, MainScriptTriesEveryControlAndReturnsToTheTitle) {
    Session s = playScriptFile(PLUMORA_SOURCE_DIR "/scripts/closing.play", {});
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
        {"back key shows the exit dialog", "back", {}, {"host showExitDialog"}},
        {"back key with no exit dialog does nothing", "back", {"showExitDialog"},
         {"host-missing com/tarnwell/plumora/Plumora.showExitDialog"}},
        {"more fun with no link opening does nothing", "tap moreFunButton", {"openURL"},
         {kSparkle, kClick, kEnded, "host-missing org/kite/engine/KiteActivity.openURL"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessOptions options;
        options.missingHostMethods = c.missingHost;
        Session s = playScript(c.script + "\nexpect scene LastScene\n", options);
        expectClean(s);
        EXPECT_EQ(story(s), c.story) << joined(s.events);
    }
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
        Session s = playScript(c.script + "\nwait-scene MainScene\n", options);
        expectClean(s);
        EXPECT_EQ(upToPageTurn(story(s)), c.story) << joined(s.events);

        // The fresh title, built as home is lifted, restarts the title music from its
        // beginning and clears the routes.
        std::vector<std::string> expected = {"scene LastScene"};
        expected.insert(expected.end(), kTitleMusic.begin(), kTitleMusic.end());
        expected.insert(expected.end(), {kPageTurnToTitle, "scene MainScene"});
        EXPECT_EQ(musicAndScenesFrom("scene LastScene", s), expected) << joined(s.events);
        EXPECT_EQ(NimboSurgery::game, 0);
        EXPECT_EQ(NimboSurgery::operation, 0);
        EXPECT_EQ(NimboBabyScene::screen, 0);
    }
}

TEST(ClosingScene, ArrivingRestartsTheTitleMusicAndKeepsTheRoutes) {
    HeadlessOptions options;
    options.routes = {{"game", 2}, {"operation", 1}, {"screen", 1}};
    Session s = playScript("expect scene LastScene\n", options);
    expectClean(s);
    // The run starts at the title and goes straight on to the closing scene, which
    // restarts the music as it is built.
    std::vector<std::string> expected = {"scene MainScene"};
    expected.insert(expected.end(), kTitleMusic.begin(), kTitleMusic.end());
    expected.insert(expected.end(), {"replace LastScene none 0", "scene LastScene"});
    EXPECT_EQ(musicAndScenesFrom("scene MainScene", s), expected) << joined(s.events);
    // Only the title resets the routes; the closing scene leaves them as they came.
    EXPECT_EQ(NimboSurgery::game, 2);
    EXPECT_EQ(NimboSurgery::operation, 1);
    EXPECT_EQ(NimboBabyScene::screen, 1);
}

}  // namespace
