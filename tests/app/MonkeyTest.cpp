// The monkey: what it aims at, moving along the chain, keeping to one scene, and its
// flags. (Whole runs under the sanitizers and same-seed logs are in tests/e2e.)
#include <string>
#include <vector>

#include "app/SceneRegistry.h"
#include "scenes/GameScenes.h"
#include "engine/automation/Monkey.h"
#include "engine/scene/Sprite.h"
#include "tests/app/AppTestSupport.h"

namespace {

using apptest::RunResult;
using apptest::TempDir;
using kite::Rect;

kite::Sprite* box(kite::Node& parent, kite::Size size, kite::Vec2 at) {
    kite::Sprite* s = parent.addChild(kite::Sprite::createWithRect(size));
    s->setPosition(at);
    return s;
}

// Aimed at: drawn nodes with a size, clipped to the window; not the window-sized layers,
// nothing hidden (or under a hidden parent), nothing wholly off screen.
TEST(MonkeyTargets, AreTheBoxesOfDrawnNodesClippedToTheWindow) {
    kite::Scene scene;
    kite::Layer* layer = scene.addChild(std::make_unique<kite::Layer>());
    box(*layer, {100, 50}, {320, 480});
    box(*layer, {100, 100}, {0, 0});  // three quarters off screen
    box(*layer, {10, 10}, {-100, 500});
    box(*layer, {0, 0}, {200, 200});
    box(*layer, {20, 20}, {50, 50})->setVisible(false);
    kite::Sprite* hiddenParent = box(*layer, {40, 40}, {500, 800});
    hiddenParent->setVisible(false);
    box(*hiddenParent, {10, 10}, {5, 5});
    kite::Sprite* parent = box(*layer, {40, 40}, {600, 900});
    box(*parent, {10, 10}, {0, 0})->setScale(2);  // child space: parent's bottom-left

    std::vector<Rect> targets = kite::Monkey::targetsOf(scene, {640, 960});
    const std::vector<Rect> expected = {
        {270, 455, 100, 50},
        {0, 0, 50, 50},
        {580, 880, 40, 40},
        {570, 870, 20, 20},
    };
    ASSERT_EQ(targets.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(targets[i].origin, expected[i].origin) << i;
        EXPECT_EQ(targets[i].size.width, expected[i].size.width) << i;
        EXPECT_EQ(targets[i].size.height, expected[i].size.height) << i;
    }
}

using MonkeyRun = apptest::FreshWorld;

HeadlessOptions monkeyOptions(long events, uint64_t seed) {
    HeadlessOptions o;
    o.assets = PLUMORA_ASSET_DIR;
    o.monkey = events;
    o.seed = seed;
    return o;
}

TEST_F(MonkeyRun, MovesOnThroughEveryVisitOfTheChainInOrder) {
    registerGameScenes();
    const std::vector<ChainVisit> chain = gameSceneChain();
    ASSERT_GE(chain.size(), 10u);
    RunResult r = apptest::runWith(monkeyOptions(long(chain.size()) * 40, 3));
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<std::string> moves = apptest::linesStarting(r.lines(), "log monkey: ");
    // It starts in the title and moves on once per other visit, then says it is done.
    ASSERT_EQ(moves.size(), chain.size()) << r.out;
    for (size_t i = 1; i < chain.size(); ++i)
        EXPECT_EQ(moves[i - 1].rfind("log monkey: " + chain[i].className + " after " + std::to_string(i * 40) +
                                         " events", 0),
                  0u)
            << moves[i - 1];
    EXPECT_EQ(moves.back().rfind("log monkey: done, " + std::to_string(chain.size() * 40) + " events", 0), 0u);
    EXPECT_TRUE(apptest::linesStarting(r.lines(), "error ").empty()) << r.out;
}

TEST(MonkeyChain, VisitsTheSurgeryTwiceUnderItsRoutingValue) {
    std::vector<std::pair<std::string, int32_t>> surgeryVisits;
    for (const ChainVisit& v : gameSceneChain())
        if (v.className == "NimboSurgery")
            for (const auto& route : v.routes) surgeryVisits.push_back(route);
    EXPECT_EQ(surgeryVisits, (std::vector<std::pair<std::string, int32_t>>{{"screen", 0}, {"screen", 1}}));
    EXPECT_EQ(gameSceneChain().front().className, "MainScene");
    EXPECT_EQ(gameSceneChain().back().className, "LastScene");
}

TEST_F(MonkeyRun, StayingKeepsToTheFirstSceneAndEndsWithItRunning) {
    HeadlessOptions options = monkeyOptions(3000, 5);
    options.monkeyStay = true;
    RunResult r = apptest::runWith(options);
    ASSERT_EQ(r.code, 0) << r.err;
    // The title's play control leads away often; each time a fresh title comes back.
    EXPECT_FALSE(apptest::linesStarting(r.lines(), "log monkey: MainScene again after leaving it").empty()) << r.out;
    EXPECT_TRUE(apptest::linesStarting(r.lines(), "log monkey: MommyCare after").empty());
    ASSERT_NE(kite::director().runningScene(), nullptr);
    EXPECT_EQ(kite::director().runningScene()->className(), "MainScene");
    EXPECT_TRUE(kite::director().isLoopRunning()) << "back in the foreground";
}

TEST_F(MonkeyRun, ItsFlagsAreCheckedLikeTheOthers) {
    for (const char* bad : {"0", "-5", "many", ""}) {
        std::string value = bad;
        std::vector<std::string> args = {"plumora", "--headless", "--monkey", value};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        std::ostringstream out, err;
        EXPECT_EQ(runHeadlessMain(int(argv.size()), argv.data(), {.scenes = apptest::gameAndDemoScenes()}, out, err), 2) << bad;
        EXPECT_NE(err.str().find("--monkey: \"" + value + "\""), std::string::npos) << err.str();
    }
}

}  // namespace
