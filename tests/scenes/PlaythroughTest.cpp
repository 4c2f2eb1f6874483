// The whole game, twice over, as scripts/playthrough.play plays it: the scenes come in
// the order of the chain in both rounds, every scene change has its kind and length,
// the music changes only where the scenes' rules say, and nothing goes wrong on the way.
#include <string>
#include <vector>

#include "app/SceneRegistry.h"
#include "scenes/GameScenes.h"
#include "tests/scenes/SceneTestSupport.h"

namespace {

using namespace scenetest;

const std::string kTitleMusic = "music sounds/backgruondmusic.mp3 loop=1";
const std::string kBabyMusic = "music sounds/kid.wav loop=1";

// How each scene of the chain is left for the next.
const std::vector<std::string> kOneRound = {
    "replace MommyCare pageturn 1",       "replace CheckUpScene none 0",    "replace NimboSurgery none 0",
    "replace OperationScene1 fade 1",     "replace NimboBabyScene none 0",  "replace NimboSurgery fade 1",
    "replace NimboInjectionScene pageturn 1", "replace BabySpaScene fade 1", "replace LastScene pageturn 1",
    "replace MainScene pageturn 1",
};

class Playthrough : public ::testing::Test {
protected:
    static void SetUpTestSuite() { run_ = new ScriptRun(runScriptFile(sceneScript("playthrough"))); }
    static void TearDownTestSuite() {
        delete run_;
        run_ = nullptr;
    }
    static const ScriptRun& run() { return *run_; }
    static inline ScriptRun* run_ = nullptr;
};

TEST_F(Playthrough, BothRoundsRunCleanToTheTitle) {
    expectClean(run());
    ASSERT_FALSE(run().startingWith("scene ").empty());
    EXPECT_EQ(run().startingWith("scene ").back().text, "scene MainScene");
}

TEST_F(Playthrough, TheScenesFollowTheChainInBothRounds) {
    // The launch's title, then the chain's ten scenes and the title again, twice.
    std::vector<std::string> expected = {"scene MainScene"};
    for (int round = 0; round < 2; ++round) {
        for (const ChainVisit& visit : gameSceneChain())
            if (visit.className != "MainScene") expected.push_back("scene " + visit.className);
        expected.push_back("scene MainScene");
    }
    EXPECT_EQ(ofKinds(run(), {"scene"}), expected) << run().dump();
}

TEST_F(Playthrough, EverySceneChangeHasItsKindAndLength) {
    std::vector<std::string> expected;
    for (int round = 0; round < 2; ++round) expected.insert(expected.end(), kOneRound.begin(), kOneRound.end());
    EXPECT_EQ(ofKinds(run(), {"replace"}), expected);
    // A transition of 1 s ends, and its scene takes input, exactly a second later.
    const std::vector<LogLine>& lines = run().lines;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!startsWith(lines[i].text, "replace ")) continue;
        const bool direct = lines[i].text.ends_with(" none 0");
        for (size_t j = i + 1; j < lines.size(); ++j) {
            if (!startsWith(lines[j].text, "scene ")) continue;
            EXPECT_NEAR(lines[j].t - lines[i].t, direct ? 0.0 : 1.0, 1e-6) << lines[i].text;
            break;
        }
    }
}

TEST_F(Playthrough, TheMusicChangesOnlyWhereTheScenesSay) {
    // The title music at the title (launch, and each return home) and at the closing
    // scene; the baby's tune from the injection on; nothing anywhere else.
    // A scene's music starts as it is built, just before the director is asked for it:
    // music lines belong to the scene named by the next `replace` line (the launch's to
    // the title).
    std::vector<std::string> heard, pending;
    for (const std::string& e : run().events) {
        if (kindOf(e) == "music" || startsWith(e, "music-")) pending.push_back(e);
        if (!startsWith(e, "replace ")) continue;
        const std::string scene = e.substr(8, e.find(' ', 8) - 8);
        const bool launch = heard.empty() && !pending.empty() && scene != "MainScene";
        for (const std::string& m : pending) heard.push_back((launch ? "MainScene" : scene) + ": " + m);
        pending.clear();
    }
    auto title = [](const std::string& at) {
        return std::vector<std::string>{at + ": music-stop", at + ": " + kTitleMusic, at + ": music-volume 0.600"};
    };
    std::vector<std::string> expected = title("MainScene");
    for (int round = 0; round < 2; ++round) {
        expected.push_back("NimboInjectionScene: music-stop");
        expected.push_back("NimboInjectionScene: " + kBabyMusic);
        for (const std::string& line : title("LastScene")) expected.push_back(line);
        for (const std::string& line : title("MainScene")) expected.push_back(line);
    }
    EXPECT_EQ(heard, expected);
}

TEST_F(Playthrough, TheSecondRoundsSurgeryStartsWithItsFirstVisitAgain) {
    // Each round: the first surgery fades to the interlude, the second turns the page.
    std::vector<std::string> leavingSurgery;
    const std::vector<std::string>& events = run().events;
    for (size_t i = 0; i + 1 < events.size(); ++i)
        if (events[i] == "scene NimboSurgery")
            for (size_t j = i + 1; j < events.size(); ++j)
                if (startsWith(events[j], "replace ")) {
                    leavingSurgery.push_back(events[j]);
                    break;
                }
    EXPECT_EQ(leavingSurgery, (std::vector<std::string>{"replace OperationScene1 fade 1",
                                                          "replace NimboInjectionScene pageturn 1",
                                                          "replace OperationScene1 fade 1",
                                                          "replace NimboInjectionScene pageturn 1"}));
}

}  // namespace
