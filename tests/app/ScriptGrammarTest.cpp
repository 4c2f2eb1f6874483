// The gesture-script language: what every command parses into, and every kind of
// syntax error, reported as FILE:LINE before anything runs.
#include <cmath>
#include <string>
#include <vector>

#include "engine/automation/ScriptPlayer.h"
#include "tests/app/AppTestSupport.h"

namespace {

using kite::ScriptCommand;
using kite::ScriptTarget;

// Parses a line that must give exactly one command. On failure it marks the test failed and
// returns a default command, so a table loop goes on to its remaining rows.
ScriptCommand parseOne(const std::string& line) {
    std::vector<std::string> errors;
    std::optional<kite::Script> s = kite::parseScript(line, "one.play", errors);
    EXPECT_TRUE(s.has_value()) << line << ": " << (errors.empty() ? "" : errors.front());
    // Both conditions matter: a line holding only a comment, say, could parse without error and
    // still leave no front() to return.
    if (!s || s->commands.size() != 1) {
        ADD_FAILURE() << line << " gave no single command";
        return {};
    }
    return s->commands.front();
}

// What value means depends on kind: an offset from the node's centre, a point in design
// coordinates, or fractions of the window. node is empty for the last two.
struct TargetCase {
    const char* word;
    ScriptTarget::Kind kind;
    const char* node;
    kite::Vec2 value;
};

TEST(ScriptGrammar, TargetsOfEveryForm) {
    // Names may contain hyphens and brackets, so a sign begins an offset only when a number pair
    // follows. "ball-12,30" is the node ball moved by (-12, 30), while "hand-guide" stays one name
    // and "hand-guide+1,2" splits at the plus.
    const TargetCase cases[] = {
        {"appleItem", ScriptTarget::NodeCentre, "appleItem", {0, 0}},
        {"points[3]", ScriptTarget::NodeCentre, "points[3]", {0, 0}},
        {"points[3]+10,-4.5", ScriptTarget::NodeCentre, "points[3]", {10, -4.5f}},
        {"ball-12,30", ScriptTarget::NodeCentre, "ball", {-12, 30}},
        {"ball-12,-30", ScriptTarget::NodeCentre, "ball", {-12, -30}},
        {"ball+0.5,+2", ScriptTarget::NodeCentre, "ball", {0.5f, 2}},
        {"hand-guide+1,2", ScriptTarget::NodeCentre, "hand-guide", {1, 2}},
        {"hand-guide", ScriptTarget::NodeCentre, "hand-guide", {0, 0}},
        {"120,340.5", ScriptTarget::DesignPoint, "", {120, 340.5f}},
        {"-20,.5", ScriptTarget::DesignPoint, "", {-20, 0.5f}},
        {"@0.5,0.25", ScriptTarget::WindowFraction, "", {0.5f, 0.25f}},
        {"@-0.1,1.2", ScriptTarget::WindowFraction, "", {-0.1f, 1.2f}},
    };
    for (const TargetCase& c : cases) {
        // press takes a single target and stores it in from, which makes it the shortest way to
        // try the target syntax alone.
        ScriptCommand cmd = parseOne(std::string("press ") + c.word);
        EXPECT_EQ(cmd.from.kind, c.kind) << c.word;
        EXPECT_EQ(cmd.from.node, c.node) << c.word;
        EXPECT_EQ(cmd.from.value, c.value) << c.word;
    }
}

TEST(ScriptGrammar, EveryCommandParses) {
    // Fields a command does not use are expected to be zero or empty, so a value that strays into
    // the wrong field is caught too.
    struct Case {
        const char* line;
        ScriptCommand::Op op;
        long ticks;
        int count;
        int steps;  // 0: none given
        const char* name;
    };
    // Seconds become ticks at 60 a second, rounded to the nearest: .01 is 0.6 and gives 1, 0.008
    // is 0.48 and gives 0. wait-scene without a limit gets 600 ticks, ten seconds; with 2.5 it
    // gets 150.
    const Case cases[] = {
        {"wait 1", ScriptCommand::Wait, 60, 0, 0, ""},
        {"wait 0.5", ScriptCommand::Wait, 30, 0, 0, ""},
        {"wait .01", ScriptCommand::Wait, 1, 0, 0, ""},
        {"wait 0.008", ScriptCommand::Wait, 0, 0, 0, ""},
        {"wait 0", ScriptCommand::Wait, 0, 0, 0, ""},
        {"wait-scene MommyCare", ScriptCommand::WaitScene, 600, 0, 0, "MommyCare"},
        {"wait-scene LastScene 2.5", ScriptCommand::WaitScene, 150, 0, 0, "LastScene"},
        {"tap next", ScriptCommand::Tap, 0, 0, 0, ""},
        {"press ball", ScriptCommand::Press, 0, 0, 0, ""},
        {"drag ball basket", ScriptCommand::Drag, 0, 0, 0, ""},
        {"drag ball 10,10 steps 7", ScriptCommand::Drag, 0, 0, 7, ""},
        {"rub towel 12", ScriptCommand::Rub, 0, 12, 0, ""},
        {"rub towel+5,0 3", ScriptCommand::Rub, 0, 3, 0, ""},
        {"rub @0.5,0.5 6", ScriptCommand::Rub, 0, 6, 0, ""},
        {"rub 320,480 6", ScriptCommand::Rub, 0, 6, 0, ""},
        {"back", ScriptCommand::Back, 0, 0, 0, ""},
        {"background", ScriptCommand::Background, 0, 0, 0, ""},
        {"foreground", ScriptCommand::Foreground, 0, 0, 0, ""},
        {"surface-lost", ScriptCommand::SurfaceLost, 0, 0, 0, ""},
        {"shot title-01", ScriptCommand::Shot, 0, 0, 0, "title-01"},
        {"dump points[2]", ScriptCommand::Dump, 0, 0, 0, "points[2]"},
        {"expect scene CheckUpScene", ScriptCommand::ExpectScene, 0, 0, 0, "CheckUpScene"},
        {"expect visible next", ScriptCommand::ExpectVisible, 0, 0, 0, "next"},
        {"expect hidden hand", ScriptCommand::ExpectHidden, 0, 0, 0, "hand"},
        {"  tap   next   # a comment after the command", ScriptCommand::Tap, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        // A lone "press ball" parses, so a script may end with the finger still down.
        ScriptCommand cmd = parseOne(c.line);
        EXPECT_EQ(cmd.op, c.op) << c.line;
        EXPECT_EQ(cmd.ticks, c.ticks) << c.line;
        EXPECT_EQ(cmd.count, c.count) << c.line;
        // steps is optional. Zero can stand for "not given" here because the parser refuses "steps
        // 0" as an error.
        EXPECT_EQ(cmd.steps.value_or(0), c.steps) << c.line;
        EXPECT_EQ(cmd.name, c.name) << c.line;
    }
}

TEST(ScriptGrammar, MovesNeedTheFingerDownAndTakeOptionalSteps) {
    std::vector<std::string> errors;
    // The press comes first because the parser follows the finger's state from line to line: a
    // move or release without it would be a syntax error.
    std::optional<kite::Script> s =
        kite::parseScript("press ball\nmove 10,10\nmove basket steps 3\nrelease\n", "m.play", errors);
    ASSERT_TRUE(s) << errors.front();
    ASSERT_EQ(s->commands.size(), 4u);
    // The parser leaves missing steps unset and does not fill in a default, because the default
    // depends on the distance, which is not known from the text when a target is a node.
    EXPECT_FALSE(s->commands[1].steps.has_value());
    EXPECT_EQ(s->commands[2].steps, 3);
    // A move's destination is in to, whereas the single target of a press is in from.
    EXPECT_EQ(s->commands[2].to.node, "basket");
    // Lines count from 1, so the fourth command, on the fourth line, says 4.
    EXPECT_EQ(s->commands[3].line, 4);
    // The command keeps its own source text.
    EXPECT_EQ(s->commands[2].text, "move basket steps 3");
}

TEST(ScriptGrammar, AFingerFollowsATouchCommandAndEachFingerIsPressedOnItsOwn) {
    struct Case {
        const char* line;
        ScriptCommand::Op op;
        int finger;
    };
    // A touch command without a number uses finger 1. The pair comes last, after any steps. In
    // "press finger finger 10" the first "finger" is the node's name and only the closing pair is
    // the option.
    const Case cases[] = {
        {"tap next", ScriptCommand::Tap, 1},
        {"tap next finger 2", ScriptCommand::Tap, 2},
        {"press finger finger 10", ScriptCommand::Press, 10},
        {"drag ball basket steps 4 finger 3", ScriptCommand::Drag, 3},
        {"rub towel 5 finger 2", ScriptCommand::Rub, 2},
    };
    for (const Case& c : cases) {
        ScriptCommand cmd = parseOne(c.line);
        EXPECT_EQ(cmd.op, c.op) << c.line;
        EXPECT_EQ(cmd.finger, c.finger) << c.line;
    }
    // With no number after it the word is an ordinary target, so a node called finger can still be
    // pressed.
    EXPECT_EQ(parseOne("press finger").from.node, "finger");

    std::vector<std::string> errors;
    // Fingers 1 and 2 are down together. The plain release lifts only finger 1, which is why "tap
    // d" is allowed while finger 2 is still held; with one shared state this script would be
    // rejected.
    std::optional<kite::Script> s = kite::parseScript(
        "press a\npress b finger 2\nmove c steps 2 finger 2\nrelease\ntap d\nrelease finger 2\n", "f.play", errors);
    ASSERT_TRUE(s) << errors.front();
    ASSERT_EQ(s->commands.size(), 6u);
    EXPECT_EQ(s->commands[2].steps, 2);
    EXPECT_EQ(s->commands[2].finger, 2);
    // A release that names no finger belongs to finger 1, even with finger 2 also down.
    EXPECT_EQ(s->commands[3].finger, 1);
    EXPECT_EQ(s->commands[5].finger, 2);
}

TEST(ScriptGrammar, DefaultMoveStepsAreOnePerEightPoints) {
    struct Case {
        float distance;
        int steps;
    };
    // The distance is divided by 8 and rounded up: 8.5 gives 2, and 100 / 8 = 12.5 gives 13. There
    // is at least one step, even for no distance, and at most 100000. NaN needs a defined answer
    // because converting it to an integer is undefined in C++; it gives 1.
    const Case cases[] = {{0, 1}, {3, 1}, {8, 1}, {8.5f, 2}, {16, 2}, {40, 5}, {100, 13}, {1e9f, 100000},
                          {std::nanf(""), 1}};
    for (const Case& c : cases) EXPECT_EQ(kite::defaultMoveSteps(c.distance), c.steps) << c.distance;
}

TEST(ScriptGrammar, EachSyntaxErrorNamesFileAndLine) {
    struct Case {
        const char* text;
        const char* message;  // expected "bad.play:LINE: ..." prefix and a telling word
    };
    // Rows with several lines show that the number is that of the offending line; blank and
    // comment lines count. A negative or exponent number is refused as not a number, while 4000 is
    // read and then refused as too long. "wait 1 finger 2" gets the finger message and not wait's
    // usage, so the misplaced option is what gets reported.
    const Case cases[] = {
        {"jump ball", "bad.play:1: unknown command \"jump\""},
        {"wait", "bad.play:1: usage: wait SECONDS"},
        {"wait 1 2", "bad.play:1: usage: wait SECONDS"},
        {"wait soon", "bad.play:1: \"soon\" is not a number of seconds"},
        {"wait -1", "bad.play:1: \"-1\" is not a number of seconds"},
        {"wait 1e3", "bad.play:1: \"1e3\" is not a number of seconds"},
        {"wait 4000", "bad.play:1: waits are at most 3600 s"},
        {"wait-scene", "bad.play:1: usage: wait-scene CLASS [MAX]"},
        {"wait-scene A b", "bad.play:1: \"b\" is not a number of seconds"},
        {"tap", "bad.play:1: usage: tap TARGET"},
        {"tap 10,x", "bad.play:1: \"10,x\" is not a design point x,y"},
        {"tap 10", "bad.play:1: \"10\" is not a design point x,y"},
        {"tap @0.5", "bad.play:1: \"@0.5\" is not a window fraction @fx,fy"},
        {"tap ball+x,1", "bad.play:1: \"ball+x,1\" is not a target"},
        {"move 1,1", "bad.play:1: move without a press"},
        {"release", "bad.play:1: release without a press"},
        {"press a\npress b", "bad.play:2: press while the finger is down"},
        {"press a\ntap b", "bad.play:2: tap while the finger is down"},
        {"press a\ndrag a b", "bad.play:2: drag while the finger is down"},
        {"press a\nmove b steps", "bad.play:2: usage: move TARGET [steps N]"},
        {"press a\nmove b step 3", "bad.play:2: expected \"steps N\", got \"step\""},
        {"press a\nmove b steps 0", "bad.play:2: steps must be a whole number"},
        {"press a\nmove b steps 2.5", "bad.play:2: steps must be a whole number"},
        {"drag a", "bad.play:1: usage: drag FROM TO [steps N]"},
        {"drag a b steps", "bad.play:1: usage: drag FROM TO [steps N]"},
        {"rub towel", "bad.play:1: usage: rub TARGET COUNT"},
        {"rub 10,x 3", "bad.play:1: \"10,x\" is not a design point x,y"},
        {"rub towel none", "bad.play:1: rub COUNT must be a whole number"},
        {"back now", "bad.play:1: usage: back"},
        {"surface-lost 1", "bad.play:1: usage: surface-lost"},
        {"shot", "bad.play:1: usage: shot NAME"},
        {"shot ../escape", "bad.play:1: shot name \"../escape\" may not contain"},
        {"shot sub/dir", "bad.play:1: shot name \"sub/dir\" may not contain"},
        {"dump", "bad.play:1: usage: dump NAME"},
        {"expect", "bad.play:1: usage: expect scene CLASS"},
        {"expect shown ball", "bad.play:1: expect what? \"shown\""},
        {"# fine\n\nwait 1\nexpect scene", "bad.play:4: usage: expect scene CLASS"},
        {"press a finger 2\npress b finger 2", "bad.play:2: press while finger 2 is down"},
        {"press a\nrelease finger 2", "bad.play:2: release without a press of finger 2"},
        {"move 1,1 finger 3", "bad.play:1: move without a press of finger 3"},
        {"tap a finger 0", "bad.play:1: finger must be a whole number from 1 to 10"},
        {"tap a finger 11", "bad.play:1: finger must be a whole number from 1 to 10"},
        {"tap a finger two", "bad.play:1: finger must be a whole number from 1 to 10"},
        {"tap a finger", "bad.play:1: usage: tap TARGET [finger N]"},
        {"wait 1 finger 2", "bad.play:1: \"finger N\" only follows a touch command"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        EXPECT_FALSE(kite::parseScript(c.text, "bad.play", errors).has_value()) << c.text;
        // Exactly one error: a bad line must not be reported twice or set off follow-on errors.
        ASSERT_EQ(errors.size(), 1u) << c.text;
        // rfind with position 0 finds the text only at the very start, which makes it a "starts
        // with" test. The table can therefore give just the beginning of a long message.
        EXPECT_EQ(errors.front().rfind(c.message, 0), 0u) << c.text << "\n  got: " << errors.front();
    }
}

// A bad press still puts the finger down, so its moves are not reported too.
TEST(ScriptGrammar, EveryBadLineIsReportedNotJustTheFirst) {
    std::vector<std::string> errors;
    EXPECT_FALSE(kite::parseScript("wait 1\nhop\npress 1,x\nmove 2,2\nrelease\nskip\n", "two.play", errors));
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].rfind("two.play:2:", 0), 0u);
    EXPECT_EQ(errors[1].rfind("two.play:3:", 0), 0u);
    EXPECT_EQ(errors[2].rfind("two.play:6:", 0), 0u);
}

using ScriptSyntaxRun = apptest::FreshWorld;

// A bad script stops the run before the game starts: exit 2, nothing on the log.
TEST_F(ScriptSyntaxRun, ASyntaxErrorExitsTwoBeforeAnythingRuns) {
    apptest::TempDir dir;
    // The first two lines are valid, so the checks below also show that they were not played
    // before the third was found to be wrong.
    apptest::RunResult r = apptest::runScript(dir, "wait 1\ntap ball\nwobble\n", {}, "broken.play");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find(dir.file("broken.play") + ":3: unknown command \"wobble\""), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    // No view means the renderer was never brought up: the whole script is parsed before the game
    // starts.
    EXPECT_FALSE(kite::director().hasView());
}

TEST_F(ScriptSyntaxRun, AnUnreadableScriptIsAUsageError) {
    apptest::TempDir dir;
    // The options are filled in by hand because this script must not exist on disk; only its path
    // is given.
    HeadlessOptions options;
    options.assets = dir.path().string();
    options.script = dir.file("absent.play");
    options.scenes = apptest::gameAndDemoScenes();
    std::ostringstream out, err;
    // The exit code is 2, the same as for a syntax error. The message goes to the error stream and
    // the normal output stays empty.
    EXPECT_EQ(runHeadless(options, out, err), 2);
    EXPECT_NE(err.str().find("absent.play: cannot read the script"), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
}

}  // namespace

namespace {

TEST(ScriptGrammar, IncludedScriptsPlayInPlaceAndReportTheirOwnLines) {
    apptest::TempDir dir;
    dir.write("scenes/feed.play", "# the meal\ntap appleItem\nwait 1\n");
    dir.write("scenes/self.play", "include self.play\n");
    dir.write("scenes/broken.play", "wait 1\ntap\n");
    const std::string main = dir.write("main.play", "wait 2\ninclude scenes/feed.play\nback\n");
    std::vector<std::string> errors;
    std::optional<kite::Script> s = kite::loadScript(main, errors);
    ASSERT_TRUE(s) << (errors.empty() ? "" : errors.front());
    // wait, then tap and wait from the included file, then back. The include line itself leaves no
    // command behind.
    ASSERT_EQ(s->commands.size(), 4u);
    EXPECT_EQ(s->commands[1].op, ScriptCommand::Tap);
    EXPECT_EQ(s->commands[1].file, dir.file("scenes/feed.play"));
    EXPECT_EQ(s->commands[1].line, 2);
    EXPECT_EQ(s->commands[3].file, main);
    EXPECT_EQ(s->commands[3].line, 3);

    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"include scenes/nothing.play\n", "main.play:1: cannot read the included script"},
        {"include scenes/self.play\n", "self.play:1: "},
        {"include scenes/broken.play\n", "broken.play:2: "},
        {"press 1,1\ninclude scenes/feed.play\nrelease\n", "main.play:2: include with a finger down"},
        {"include\n", "main.play:1: usage: include FILE"},
    };
    for (const Case& c : cases) {
        // The list is shared by all rows, so it is emptied first; otherwise front() could still
        // show the previous row's error.
        errors.clear();
        // write() replaces main.play with the row's text and hands back its path for loading.
        EXPECT_FALSE(kite::loadScript(dir.write("main.play", c.text), errors)) << c.text;
        ASSERT_FALSE(errors.empty()) << c.text;
        // Searched for anywhere in the message, because the temporary folder's path comes before
        // the file name.
        EXPECT_NE(errors.front().find(c.error), std::string::npos) << errors.front();
    }
}

}  // namespace
