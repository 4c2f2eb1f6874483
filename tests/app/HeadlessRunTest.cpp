// Headless runs in-process: the command line, the tick accounting of each command,
// expectations, runtime failures, the host and shots. (Effect ids run on across the
// runs of one process, so same-seed determinism is checked between two processes, in
// tests/e2e.)
// The demo scene is the playground: a ball (100 x 100 at 160,480) to drag into a basket
// (160 x 120 at 480,480) and a link panel (200 x 80 at 320,96).
#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <fstream>
#include <iterator>
#include <memory>

#include "app/EventLogFile.h"
#include "app/Layout.h"
#include "engine/automation/ScriptPlayer.h"
#include "tests/app/AppTestSupport.h"

namespace {

using apptest::RunResult;
using apptest::TempDir;

// Drives the game through runHeadless, or through its command line by way of runMain, and judges
// each run by its exit code, its log lines without time stamps and the director's tick count. A
// script is written into a temporary folder that also serves as the empty asset folder. The codes
// checked are 0 for success, 1 for a runtime failure, 2 for a usage error and 3 for a failed
// expectation. The fixture resets the world around each test, not between the cases looped over
// inside one, so those count on each run starting afresh.
HeadlessOptions inDemo() {
    HeadlessOptions o;
    o.scene = "DemoScene";
    return o;
}

using HeadlessRun = apptest::FreshWorld;

// The swap into --scene takes one tick before the script starts.
TEST_F(HeadlessRun, EachCommandAdvancesTheClockByItsTicks) {
    // `ticks` is what the script alone costs, without the tick of the swap.
    struct Case {
        const char* script;
        uint64_t ticks;
    };
    // At 60 ticks a second, 0.01 s is 0.6 of a tick and rounds to 1, while 0.008 s is 0.48 and
    // rounds to 0. A press and a release cost one tick each, so a drag in 4 steps takes 6. Without
    // `steps`, a move of 40 points takes five steps of 8 points, hence 7 with the press and the
    // release; with `steps 1` the same move takes 3 in all. Commands that only look, or only tell
    // the game of a host event, cost nothing.
    const Case cases[] = {
        {"wait 1", 60},
        {"wait 0.01", 1},
        {"wait 0.008", 0},
        {"tap ball", 2},
        {"tap 600,900", 2},
        {"drag ball basket steps 4", 6},
        {"drag ball 160,520", 7},  // 40 points: five steps
        {"press ball\nmove 200,480\nrelease", 7},
        {"press ball\nmove 200,480 steps 1\nrelease", 3},
        {"rub basket 5", 7},
        {"back", 1},
        {"background\nforeground\nsurface-lost", 0},
        {"dump ball\nexpect visible ball\nexpect scene DemoScene\nshot x", 0},
        {"wait-scene DemoScene", 0},
    };
    for (const Case& c : cases) {
        TempDir dir;
        RunResult r = apptest::runScript(dir, c.script, inDemo());
        EXPECT_EQ(r.code, 0) << c.script << "\n" << r.err << r.out;
        EXPECT_EQ(kite::director().tickCount() - 1, c.ticks) << c.script;
    }
}

// The opening expectation matters: it shows that the drag is what hid the ball, and that it was
// not hidden from the start.
TEST_F(HeadlessRun, ADragIntoTheBasketCelebratesAndHidesTheBall) {
    TempDir dir;
    RunResult r = apptest::runScript(dir,
                                     "expect visible ball\n"
                                     "drag ball basket\n"
                                     "expect hidden ball\n"
                                     "expect visible basket\n"
                                     "expect scene DemoScene\n",
                                     inDemo());
    EXPECT_EQ(r.code, 0) << r.out;
    std::vector<std::string> lines = r.lines();
    // Matched only up to `id=`, as the number after it depends on the effects played earlier in
    // the process. One match means the pick sound plays once for the whole drag, not at each step.
    EXPECT_EQ(apptest::linesStarting(lines, "sfx sounds/demo-pick.wav loop=0 id=").size(), 1u) << r.out;
    EXPECT_TRUE(apptest::contains(lines, "log demo: ball in basket")) << r.out;
}

// The closing dump is the proof that the script went on: its node line is logged after two
// failures. The exit code still tells of them at the end.
TEST_F(HeadlessRun, AFailedExpectIsLoggedWithItsLineAndTheScriptGoesOn) {
    TempDir dir;
    RunResult r = apptest::runScript(dir,
                                     "# the ball starts out visible\n"
                                     "expect hidden ball\n"
                                     "expect scene MommyCare   # not yet\n"
                                     "expect visible ball\n"
                                     "dump basket\n",
                                     inDemo(), "expects.play");
    EXPECT_EQ(r.code, 3);
    std::vector<std::string> failed = apptest::linesStarting(r.lines(), "expect-failed ");
    const std::vector<std::string> expected = {
        "expect-failed " + dir.file("expects.play") + ":2 expect hidden ball",
        "expect-failed " + dir.file("expects.play") + ":3 expect scene MommyCare",
    };
    EXPECT_EQ(failed, expected) << r.out;
    EXPECT_EQ(apptest::linesStarting(r.lines(), "node basket ").size(), 1u) << r.out;
}

// Builds its own scene and runs the player directly, because the demo scene is not needed to test
// a visible node inside a hidden one.
TEST_F(HeadlessRun, VisibleMeansTheNodeAndEveryAncestorAreVisible) {
    rendererInit(640, 960);
    auto scene = std::make_unique<kite::Scene>();
    scene->setClassName("Nest");
    kite::Layer* layer = scene->addChild(std::make_unique<kite::Layer>());
    // Only the box is hidden. `inner` keeps its own visibility, so whatever hides it must come
    // from its parent.
    kite::Sprite* box = placeSprite(*layer, {640, 960}, "box", noImage({10, 10}), points(100, 100), 0, {.visible = false});
    placeSprite(*box, {640, 960}, "inner", noImage({5, 5}), points(0, 0), 0);
    kite::director().replaceScene(std::move(scene));
    // The swap takes effect in a tick; the script then finds Nest as the running scene.
    kite::director().tick(1.0 / 60);
    // Drops what the swap logged, so the whole log can be compared with a single line below.
    kite::eventLog().clear();

    std::vector<std::string> errors;
    std::optional<kite::Script> script =
        kite::parseScript("expect hidden inner\nexpect hidden box\nexpect visible inner\n", "nest.play", errors);
    ASSERT_TRUE(script);
    // This 3 is the exit code for a failed expectation, not the line number, though the failing
    // line happens to be the third as well.
    EXPECT_EQ(kite::ScriptPlayer().run(*script), 3);
    EXPECT_EQ(apptest::loggedLines(), std::vector<std::string>{"expect-failed nest.play:3 expect visible inner"});
}

// A timed-out wait shares its exit code and log line with a failed expectation, but it stops the
// script, since later commands count on the scene being there. Hence no node line from the dump.
TEST_F(HeadlessRun, AWaitSceneThatTimesOutEndsTheRunAsAFailedExpect) {
    TempDir dir;
    RunResult r = apptest::runScript(dir, "wait-scene MommyCare 0.5\ndump ball\n", inDemo(), "late.play");
    EXPECT_EQ(r.code, 3);
    EXPECT_TRUE(apptest::contains(r.lines(), "expect-failed " + dir.file("late.play") + ":1 wait-scene MommyCare 0.5"))
        << r.out;
    EXPECT_TRUE(apptest::linesStarting(r.lines(), "node ").empty()) << r.out;
    // 0.5 s at 60 ticks a second is 30 ticks; the one taken off is the swap into the demo scene.
    EXPECT_EQ(kite::director().tickCount() - 1, 30u);
}

// One script for each kind of command that looks up a node, including a move in the middle of a
// press. Each ends in a dump of a node that does exist, so a node line in the log would mean the
// script had carried on.
TEST_F(HeadlessRun, AnUnknownNodeIsARuntimeFailureThatStopsTheScript) {
    const char* scripts[] = {"tap nothingHere\ndump ball", "press ball\nmove nothingHere\nrelease\ndump ball",
                             "drag ball nothingHere\ndump ball", "rub nothingHere 3\ndump ball",
                             "dump nothingHere\ndump ball", "expect visible nothingHere\ndump ball"};
    for (const char* script : scripts) {
        TempDir dir;
        RunResult r = apptest::runScript(dir, script, inDemo());
        EXPECT_EQ(r.code, 1) << script;
        std::vector<std::string> errors = apptest::linesStarting(r.lines(), "error script ");
        ASSERT_EQ(errors.size(), 1u) << r.out;
        // The message names the running scene too, as a node name only means something within a
        // scene.
        EXPECT_NE(errors.front().find("no node named \"nothingHere\" in DemoScene"), std::string::npos) << errors.front();
        EXPECT_TRUE(apptest::linesStarting(r.lines(), "node ").empty()) << script;
    }
}

// A host method that is absent is logged with its Java class and the run still succeeds, so the
// scene has to outlive both calls. The two cases run the same script and differ only in what the
// host offers.
TEST_F(HeadlessRun, BackAndLinksReachTheRecordingHost) {
    struct Case {
        std::vector<std::string> missing;
        std::vector<std::string> host;
    };
    const Case cases[] = {
        {{}, {"host showExitDialog", "host openURL https://play.google.com/store/apps/details?id=com.tarnwell.plumora"}},
        {{"showExitDialog", "openURL"},
         {"host-missing com/tarnwell/plumora/Plumora.showExitDialog",
          "host-missing org/kite/engine/KiteActivity.openURL"}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        HeadlessOptions options = inDemo();
        options.missingHostMethods = c.missing;
        // With the gate up, the tap would only show it and no openURL line would follow.
        options.noGate = true;
        RunResult r = apptest::runScript(dir, "back\ntap linkButton\nexpect scene DemoScene\n", options);
        EXPECT_EQ(r.code, 0) << r.out;
        // The prefix has no space after it, so it picks up both `host ` and `host-missing ` lines,
        // in the order they were logged.
        EXPECT_EQ(apptest::linesStarting(r.lines(), "host"), c.host) << r.out;
    }
}

// The same tap as on the default store link, with the address now taken from the config file.
TEST_F(HeadlessRun, ConfiguredAddressesReachTheScenes) {
    TempDir dir;
    HeadlessOptions options = inDemo();
    options.config = dir.write("game.cfg", "app_store_url = https://example.org/our-game\n");
    options.noGate = true;
    RunResult r = apptest::runScript(dir, "tap linkButton\n", options);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(apptest::contains(r.lines(), "host openURL https://example.org/our-game")) << r.out;
}

TEST_F(HeadlessRun, BackgroundAndForegroundFromAScript) {
    TempDir dir;
    RunResult r = apptest::runScript(dir, "background\nwait 1\nforeground\n", inDemo());
    EXPECT_EQ(r.code, 0);
    std::vector<std::string> lines = r.lines();
    // Gives the position of the first such line, or lines.size() when there is none. The chain of
    // strict comparisons below, closed by the one against lines.size(), therefore fails if a line
    // is absent as well as if the order is wrong.
    auto at = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) - lines.begin(); };
    EXPECT_LT(at("music-pause"), at("sfx-pause-all"));
    EXPECT_LT(at("sfx-pause-all"), at("music-resume"));
    EXPECT_LT(at("music-resume"), at("sfx-resume-all"));
    EXPECT_LT(at("sfx-resume-all"), std::ptrdiff_t(lines.size()));
}

TEST_F(HeadlessRun, SurfaceLostPostsTheForegroundNotificationOnce) {
    TempDir dir;
    RunResult r = apptest::runScript(dir, "surface-lost\nexpect scene DemoScene\n", inDemo());
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(apptest::linesStarting(r.lines(), "notify event_come_to_foreground").size(), 1u);
    // One scene line for the whole run: losing the surface does not start the scene again.
    EXPECT_EQ(apptest::linesStarting(r.lines(), "scene DemoScene").size(), 1u) << r.out;
}

// The shot commands still succeed, so one script can serve runs with and without pictures. The
// folder is made all the same and stays empty.
TEST_F(HeadlessRun, ShotsWithoutARendererWriteNothing) {
    TempDir dir;
    HeadlessOptions options = inDemo();
    options.shots = dir.file("shots");
    RunResult r = apptest::runScript(dir, "shot first\nwait 0.1\nshot second\n", options);
    EXPECT_EQ(r.code, 0) << r.out;
    ASSERT_TRUE(std::filesystem::is_directory(options.shots));
    EXPECT_TRUE(std::filesystem::is_empty(options.shots));
}

// Calls runHeadless itself, as this test needs the output with its time stamps: the first scene
// must be logged at 0.000. With neither a scene nor a script given, the launch accounts for the
// single tick.
TEST_F(HeadlessRun, WithoutAScriptTheGameLaunchesAndTicksOnce) {
    TempDir dir;
    HeadlessOptions options;
    options.scenes = apptest::gameAndDemoScenes();
    options.assets = dir.path().string();
    std::ostringstream out, err;
    EXPECT_EQ(runHeadless(options, out, err), 0) << err.str();
    EXPECT_EQ(kite::director().tickCount(), 1u);
    EXPECT_EQ(apptest::linesStarting(apptest::splitLines(out.str()), "0.000 scene ").size(), 1u) << out.str();
}

// Runs the command line as main would, with the program's name put in front and a null after the
// last argument that argc does not count. The pointers lead into the strings of `args`, so that
// vector must not change once they are taken.
RunResult runMain(std::vector<std::string> args) {
    args.insert(args.begin(), "plumora");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::ostringstream out, err;
    RunResult r;
    r.code = runHeadlessMain(int(args.size()), argv.data(), {.scenes = apptest::gameAndDemoScenes()}, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

TEST_F(HeadlessRun, UsageErrorsNameTheFlagAndRunNothing) {
    TempDir dir;
    const std::string assets = dir.path().string();
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    // A value can fail by being absent, by not being a number, by its sign or by its size:
    // 99999999999 is beyond a 32-bit int, whose largest value is 2147483647. The last cases hand
    // over a real asset folder, so the fault they name is the only one.
    const Case cases[] = {
        {{"--headless", "--bogus"}, "unknown option \"--bogus\""},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "abc"}, "--seed: \"abc\""},
        {{"--seed", "-3"}, "--seed: \"-3\""},
        {{"--route", "game"}, "--route: expected KEY=VALUE"},
        {{"--route", "game=lots"}, "--route: expected KEY=VALUE"},
        {{"--route", "game=99999999999"}, "--route: expected KEY=VALUE"},
        {{"--route", "speed=1"}, "--route: unknown key \"speed\""},
        {{"--host-missing", "vibrate"}, "--host-missing: unknown host method \"vibrate\""},
        {{"--assets", dir.file("nowhere")}, "--assets: no such folder"},
        {{"--assets", assets, "--scene", "NoSuchScene"}, "--scene: no scene class \"NoSuchScene\"; known: "},
        {{"--assets", assets, "--script"}, "--script needs a value"},
    };
    for (const Case& c : cases) {
        RunResult r = runMain(c.args);
        EXPECT_EQ(r.code, 2) << c.mentions;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << "wanted: " << c.mentions << "\n  got: " << r.err;
        // The log goes to `out`, so an empty one shows that the run ended before anything was
        // launched.
        EXPECT_EQ(r.out, "") << c.mentions;
    }
    // The list of known scenes comes from the catalogue runMain passes in, which is why the tests'
    // own scene is in it.
    EXPECT_NE(runMain({"--assets", assets, "--scene", "Nope"}).err.find("DemoScene"), std::string::npos);
}

TEST_F(HeadlessRun, TheLogFileGetsTheLinesThatArePrinted) {
    TempDir dir;
    std::string script = dir.write("title.play", "wait 0.5\nback\n");
    const std::string log = dir.file("play.log");
    // A file left from an earlier run is made anew.
    dir.write("play.log", "old run\n");
    RunResult r = runMain({"--headless", "--assets", dir.path().string(), "--script", script, "--log", log});
    EXPECT_EQ(r.code, 0) << r.err;
    std::ifstream in(log);
    std::string written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_FALSE(r.out.empty());
    // Equal to the byte, time stamps included, which also shows that the old content is gone.
    EXPECT_EQ(written, r.out);

    // Lines reach the file as they are written, not when the run ends.
    std::string seenMidway;
    {
        // Opening the same path again empties it, so the first line read below is the new one and
        // not the run's.
        std::unique_ptr<EventLogFile> file = EventLogFile::open(log, nullptr);
        ASSERT_TRUE(file);
        kite::eventLog().add("log", "first");
        // Read through a second stream while the log file is still open; a line held back in a
        // buffer would not be seen here.
        std::ifstream midway(log);
        std::getline(midway, seenMidway);
    }
    // Cuts off the time stamp. If the line came back empty, find gives npos, npos + 1 wraps to 0
    // and the comparison fails without an exception.
    EXPECT_EQ(seenMidway.substr(seenMidway.find(' ') + 1), "log first");
}

// The folder of a log file is not made for it, and a folder cannot itself be the log. The reasons
// expected are the system's own error texts, and the flag is checked before the game starts.
TEST_F(HeadlessRun, ALogFileThatCannotBeWrittenIsAUsageError) {
    TempDir dir;
    struct Case {
        std::string path;
        const char* reason;
    } cases[] = {
        {dir.file("no-folder/play.log"), "No such file or directory"},
        {dir.path().string(), "Is a directory"},
    };
    for (const Case& c : cases) {
        RunResult r = runMain({"--headless", "--assets", dir.path().string(), "--log", c.path});
        EXPECT_EQ(r.code, 2) << c.path;
        EXPECT_NE(r.err.find("--log: cannot write " + c.path + ": " + c.reason), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << "nothing ran";
    }
    EXPECT_NE(runMain({"--log"}).err.find("--log needs a value"), std::string::npos);
}

// Asking for help is a success and prints to the normal output, whereas usage errors return 2 and
// write to the error stream.
TEST_F(HeadlessRun, HelpListsEveryOption) {
    RunResult r = runMain({"--help"});
    EXPECT_EQ(r.code, 0);
    for (const char* flag : {"--assets", "--scene", "--route", "--script", "--seed", "--shots", "--config",
                             "--log", "--host-missing", "--no-gate", "--monkey", "--monkey-stay"})
        EXPECT_NE(r.out.find(flag), std::string::npos) << flag;
}

TEST_F(HeadlessRun, TheCommandLineRunsTheScriptInTheScene) {
    TempDir dir;
    std::string script = dir.write("main.play", "drag ball basket\nexpect hidden ball\n");
    RunResult r = runMain({"--headless", "--assets", dir.path().string(), "--scene", "DemoScene", "--script", script,
                           "--seed", "5", "--route", "screen=1", "--host-missing", "openURL"});
    EXPECT_EQ(r.code, 0) << r.err << r.out;
    // The fixture starts with routing at 0, so the 1 can only come from `--route screen=1`. It is
    // still readable here because routing outlives the run.
    EXPECT_EQ(routing::babyScreen, 1);
    EXPECT_TRUE(apptest::contains(r.lines(), "log demo: ball in basket")) << r.out;
}

// Links wait for the parents' gate unless the command line turns it off; a script
// passes it by tapping the numeral it names.
TEST_F(HeadlessRun, LinksWaitForTheParentsGateUnlessNoGate) {
    TempDir dir;
    const std::string link = "host openURL https://play.google.com/store/apps/details?id=com.tarnwell.plumora";
    struct Case {
        std::vector<std::string> flags;
        std::string script;
        std::vector<std::string> story;
    };
    // Three right numerals in a row pass the gate and only then does the link open. One right and
    // one wrong numeral refuse it, and no host line follows. With the gate off, the link opens on
    // the tap and no gate line is logged.
    const Case cases[] = {
        {{}, "tap linkButton\n", {"gate shown"}},
        {{}, "tap linkButton\ntap gateAnswer\ntap gateAnswer\ntap gateAnswer\n", {"gate shown", "gate passed", link}},
        {{}, "tap linkButton\ntap gateAnswer\ntap gateWrong[2]\n", {"gate shown", "gate refused"}},
        {{"--no-gate"}, "tap linkButton\n", {link}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // The added expectation checks that the scene is still running whichever way the gate
        // ends.
        std::string script = dir.write("gate.play", c.script + "expect scene DemoScene\n");
        std::vector<std::string> args = {"--headless", "--assets", dir.path().string(), "--scene", "DemoScene",
                                         "--script", script};
        args.insert(args.end(), c.flags.begin(), c.flags.end());
        RunResult r = runMain(args);
        EXPECT_EQ(r.code, 0) << r.err << r.out;
        std::vector<std::string> story = apptest::linesStarting(r.lines(), "gate");
        // Host lines are put after the gate lines whatever their order in the log, so the
        // comparison covers the order within each group, not between the two.
        for (const std::string& l : apptest::linesStarting(r.lines(), "host")) story.push_back(l);
        EXPECT_EQ(story, c.story) << r.out;
    }
}

}  // namespace

namespace {

// Needs the real asset folder, unlike the demo runs with their empty one, since it goes through
// the game's own scenes. Reaching the closing scene twice is what counts as two full playthroughs.
TEST_F(HeadlessRun, AutoplayPlaysTheWholeGameTwiceFromThePlaythroughScript) {
    RunResult r = runMain({"--headless", "--autoplay", "--assets", PLUMORA_ASSET_DIR});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<std::string> closing = apptest::linesStarting(r.lines(), "scene LastScene");
    EXPECT_EQ(closing.size(), 2u) << r.out;
    // The spaces keep the match to the word on its own, as it stands after the time stamp in an
    // error line.
    EXPECT_EQ(r.out.find(" error "), std::string::npos) << r.out;
}

}  // namespace
