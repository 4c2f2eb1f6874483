// --timings on a headless run: the start-up phases, the tick count and the longest tick
// go to the error stream, and the event log is the same as without the flag.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "app/HeadlessRunner.h"
#include "app/RunTimings.h"
#include "engine/scene/Layer.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/DemoScene.h"

namespace {

using apptest::TempDir;

TEST(HeadlessTimings, PhasesAndTheLongestTickGoToStderrAndTheLogStaysTheSame) {
    TempDir dir;
    const std::string script = dir.write("t.play", "wait 0.5\n");
    HeadlessOptions options;
    options.scenes = apptest::gameAndDemoScenes();
    options.assets = dir.path().string();
    options.scene = "DemoScene";
    options.script = script;
    std::ostringstream plainOut, plainErr;
    ASSERT_EQ(runHeadless(options, plainOut, plainErr), 0) << plainErr.str();

    options.timings = true;
    std::ostringstream out, err;
    ASSERT_EQ(runHeadless(options, out, err), 0) << err.str();
    EXPECT_EQ(out.str(), plainOut.str());
    const std::string text = err.str();
    for (const char* phase : {"process start", "first scene built", "first frame rendered"})
        EXPECT_TRUE(std::regex_search(text, std::regex(std::string("timings: ") + phase + " [0-9]+\\.[0-9] ms\n")))
            << phase << " in:\n" << text;
    // The swap to the scene and the half second of the script: 1 + 30 ticks.
    EXPECT_TRUE(std::regex_search(text, std::regex("timings: 31 ticks, longest [0-9.]+ ms in (DemoScene|MainScene) "
                                                   "\\(tick [0-9]+\\)\n")))
        << text;
}

TEST(HeadlessTimings, TheFlagIsAcceptedOnTheCommandLine) {
    TempDir dir;
    std::string assets = dir.path().string();
    std::vector<std::string> args{"plumora", "--headless", "--timings", "--assets", assets, "--scene", "DemoScene"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    std::ostringstream out, err;
    EXPECT_EQ(runHeadlessMain(int(argv.size()), argv.data(), {.scenes = apptest::gameAndDemoScenes()}, out, err), 0) << err.str();
    EXPECT_NE(err.str().find("timings: 2 ticks, longest "), std::string::npos) << err.str();
}

}  // namespace

namespace {

// A window run's frame figures: what is counted where does not depend on how long the
// frames took, only the milliseconds do.
TEST(WindowTimings, TheFirstFrameIsLeftOutAndEveryOtherCountsForItsSceneAndForTheTransitions) {
    kite::Scene title, meal;
    title.setClassName("MainScene");
    meal.setClassName("MommyCare");
    struct Frame {
        const kite::Scene* running;
        int glCalls;
        bool inTransition;
    };
    // The first frame compiles the shader; two title frames, a page turn of two frames,
    // then the meal.
    const Frame frames[] = {{&title, 99, false}, {&title, 10, false}, {&title, 20, false},
                            {&title, 30, true},  {&meal, 40, true},   {&meal, 6, false}};
    FrameTimer timer;
    for (const Frame& f : frames) {
        timer.frameBegan();
        timer.frameEnded(f.running, f.glCalls, f.inTransition);
    }
    EXPECT_EQ(timer.frames(), 6u);
    std::ostringstream out;
    timer.print(out);
    const std::string text = out.str();
    // Three title frames at 10, 20 and 30 calls; two meal frames at 40 and 6.
    EXPECT_TRUE(std::regex_search(text, std::regex("longest frame in MainScene [0-9.]+ ms \\(frame [0-9]+, of 3\\), "
                                                   "20\\.0 GL calls a frame")))
        << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("longest frame in MommyCare [0-9.]+ ms \\(frame [0-9]+, of 2\\), "
                                                   "23\\.0 GL calls a frame")))
        << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("transition frames 2, longest [0-9.]+ ms \\(frame [0-9]+\\)"))) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("longest frame after the first [0-9.]+ ms in (MainScene|MommyCare) "
                                                   "\\(frame [0-9]+\\)")))
        << text;
}

}  // namespace
