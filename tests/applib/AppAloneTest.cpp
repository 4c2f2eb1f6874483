// The app shell on its own. This program links the whole plumora_app archive and no
// scene of the game, so any call from app/ into scenes/ fails its link. It runs a
// headless game from the scenes it is handed, the monkey follows the chain it is
// handed, and resetWorld() forgets what a run or a test left behind.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/HeadlessRunner.h"
#include "app/LinkGate.h"
#include "app/Routing.h"
#include "app/RunTimings.h"
#include "app/SceneRegistry.h"
#include "app/World.h"
#include "engine/director/Director.h"
#include "engine/director/TickProbe.h"
#include "engine/scene/Layer.h"
#include "tests/support/DemoScene.h"

namespace {

// A folder of its own under the system's temporary folder, removed afterwards.
class TempDir {
public:
    TempDir() : path_(std::filesystem::temp_directory_path() / ("plumora-applib-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct RunResult {
    int code = -1;
    std::string err;
    std::vector<std::string> lines;  // without their time stamps
};

RunResult run(HeadlessOptions options, const TempDir& dir, const std::string& script) {
    if (!script.empty()) {
        options.script = (dir.path() / "test.play").string();
        std::ofstream(options.script) << script;
    }
    std::ostringstream out, err;
    RunResult r;
    r.code = runHeadless(options, out, err);
    r.err = err.str();
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) r.lines.push_back(line.substr(line.find(' ') + 1));
    return r;
}

std::vector<std::string> starting(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& l : lines)
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

class AppAlone : public ::testing::Test {
protected:
    void SetUp() override { resetWorld(); }
    void TearDown() override { resetWorld(); }

    // The demo scene twice in a row, the second time under the routing value screen=1.
    static SceneCatalogue demoOnly() {
        return {registerDemoScene, {{DemoScene::className, {}}, {DemoScene::className, {{"screen", 1}}}}};
    }
    static HeadlessOptions inDemo(const TempDir& dir) {
        HeadlessOptions options;
        options.scenes = demoOnly();
        options.assets = dir.path().string();
        options.scene = DemoScene::className;
        return options;
    }
};

TEST_F(AppAlone, AHeadlessRunPlaysTheScenesItIsHanded) {
    TempDir dir;
    RunResult r = run(inDemo(dir), dir, "wait 0.5\ndrag ball basket\nwait 1\nexpect scene DemoScene\n");
    EXPECT_EQ(r.code, 0) << r.err << joined(r.lines);
    EXPECT_EQ(starting(r.lines, "scene ").size(), 1u) << joined(r.lines);
    EXPECT_EQ(SceneRegistry::instance().names(), std::vector<std::string>{DemoScene::className});

    // Handed nothing, a run knows no scene at all.
    HeadlessOptions bare = inDemo(dir);
    bare.scenes = {};
    r = run(bare, dir, "wait 0.5\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("--scene: no scene class \"DemoScene\""), std::string::npos) << r.err;
}

TEST_F(AppAlone, TheLaunchBuildsTheSceneTheRegistrationNamesFirst) {
    TempDir dir;
    HeadlessOptions options = inDemo(dir);
    options.scene.clear();
    options.scenes.registerScenes = [] {
        registerDemoScene();
        SceneRegistry::instance().setFirstScene(DemoScene::className);
    };
    RunResult r = run(options, dir, "expect scene DemoScene\n");
    EXPECT_EQ(r.code, 0) << r.err << joined(r.lines);
    EXPECT_EQ(starting(r.lines, "scene "), std::vector<std::string>{"scene DemoScene"}) << joined(r.lines);
    // (The empty pack's pictures are missing: only the launch's own lines count here.)
    EXPECT_TRUE(starting(r.lines, "error launch").empty()) << joined(r.lines);
    EXPECT_TRUE(starting(r.lines, "error scene").empty()) << joined(r.lines);

    // Naming none, the launch builds nothing and says so once; a scene asked for still runs.
    r = run(inDemo(dir), dir, "expect scene DemoScene\n");
    EXPECT_EQ(r.code, 0) << r.err << joined(r.lines);
    EXPECT_EQ(starting(r.lines, "error launch"), std::vector<std::string>{"error launch: no first scene is named"})
        << joined(r.lines);
    resetWorld();
    EXPECT_EQ(SceneRegistry::instance().firstScene(), "");
}

TEST_F(AppAlone, TheMonkeyFollowsTheChainItIsHanded) {
    TempDir dir;
    HeadlessOptions options = inDemo(dir);
    options.monkey = 200;
    options.seed = 3;
    RunResult r = run(options, dir, "");
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<std::string> moves = starting(r.lines, "log monkey: ");
    ASSERT_EQ(moves.size(), 2u) << joined(r.lines);
    EXPECT_EQ(moves[0], "log monkey: DemoScene after 100 events");
    EXPECT_EQ(moves[1].rfind("log monkey: done, 200 events", 0), 0u) << moves[1];
    EXPECT_EQ(routing::babyScreen, 1) << "the second visit's routing value";
}

struct CountingProbe : kite::TickProbe {
    void tickBegan() override {}
    void tickEnded(const kite::Scene*) override { ++ticks; }
    int ticks = 0;
};

// What the first round of a gate shown now looks like: where its right answer sits.
std::string firstRoundAnswer() {
    kite::director().setFrameSize({640, 960});
    kite::director().runWithScene(std::make_unique<kite::Scene>());
    openBehindParentalGate("https://example.org", [](const std::string&) {});
    kite::Node* overlay = kite::director().overlay();
    kite::Node* answer = overlay ? overlay->findByName("gateAnswer") : nullptr;
    std::string place = answer ? answer->describe() : "no gate";
    kite::director().removeOverlay();
    return place;
}

TEST_F(AppAlone, ResettingTheWorldForgetsScenesTimingsProbeAndTheGatesSeed) {
    const std::string fromSeedOne = firstRoundAnswer();
    ASSERT_NE(fromSeedOne, "no gate");
    resetWorld();
    seedParentalGate(5);
    ASSERT_NE(firstRoundAnswer(), fromSeedOne) << "a seed whose first round differs from seed 1's";

    seedParentalGate(5);
    registerDemoScene();
    startupTimings().setEnabled(true);
    startupTimings().mark("first scene built");
    CountingProbe probe;
    kite::director().setTickProbe(&probe);
    resetWorld();

    EXPECT_EQ(firstRoundAnswer(), fromSeedOne);
    EXPECT_TRUE(SceneRegistry::instance().names().empty());
    EXPECT_FALSE(startupTimings().enabled());
    std::ostringstream stamped;
    startupTimings().print(stamped);
    EXPECT_EQ(stamped.str(), "timings: process start 0.0 ms\n");
    kite::director().tick(1.0 / 60);
    EXPECT_EQ(probe.ticks, 0);
}

}  // namespace
