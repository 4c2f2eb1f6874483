// The check-up as the child plays it: gesture scripts run headless and are read back
// from the event log (sounds, node dumps, scene changes, in the order they happened).
// Focused cases replay the main script up to one of its "# == NAME" markers and go on
// from there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetRoot.h"
#include "engine/director/Director.h"
#include "scenes/checkup/CheckUpScene.h"
#include "tests/scenes/SceneTestSupport.h"

namespace {

using namespace scenetest;

const std::string kMainScript = sceneScript("checkup");
const std::string kFanSound = "sfx sounds/Fan.wav loop=0";
constexpr double kTick = 1.0 / 60;

using Event = LogLine;

// Runs start in the check-up; the tests compare what is heard, so sfx lines lose their ids.
ScriptRun playScriptFile(const std::string& path) {
    return runScriptFile(path, startingIn( "CheckUpScene")).withoutEffectIds();
}

ScriptRun playScript(const std::string& text) { return playScriptFile(writeTempScript(text)); }

// Scene changes the check-up asked for (the runner's own swap into it comes first).
std::vector<Event> leaving(const ScriptRun& s) {
    std::vector<Event> kept;
    for (int i = s.indexOf("scene CheckUpScene") + 1; i > 0 && i < int(s.lines.size()); ++i)
        if (startsWith(s.lines[i].text, "replace ")) kept.push_back(s.lines[i]);
    return kept;
}

// The main script's lines before the marker "# == NAME": the state that marker names.
std::string upTo(const std::string& marker) { return scriptUpTo(kMainScript, marker); }

// The check-up's tails start with a dump of its home control (it has no background node).
const std::string kHomeNode = "homeButton";
const std::string kHomeTail = tailMarker(kHomeNode);

std::string fmt3(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}

// The position field of a dump as printed ("x,y").
std::string posText(const std::string& dump) { return fieldOf(dump, "pos"); }

// --- the whole check-up ----------------------------------------------------------------

TEST(CheckUpPlaythrough, SevenTreatmentsInOrderThenNextLeadsToSurgery) {
    ScriptRun s = playScriptFile(kMainScript);
    expectClean(s);
    // What the child hears of each treatment, in the order they come.
    const std::vector<std::string> story = {
        "sfx sounds/fever thermometer.wav loop=0", "sfx sounds/heart beat.wav loop=1",
        "sfx sounds/pump.wav loop=1",              kFanSound,
        "sfx sounds/inj_push.wav loop=0",          "sfx sounds/It Hurts.wav loop=0",
        "replace NimboSurgery none 0",             "scene NimboSurgery",
    };
    int at = 0;
    for (const std::string& step : story) {
        at = s.indexOf(step, at);
        ASSERT_GE(at, 0) << "missing or out of order: " << step << "\n" << s.dump();
    }
    // One celebration at the end of each of the seven treatments.
    EXPECT_EQ(s.count(kSparkleSound), 7);
    // Only the next control left the scene.
    EXPECT_EQ(leaving(s).size(), 1u);
}

// --- gates in time and order -----------------------------------------------------------

TEST(CheckUpGates, NothingStartsBeforeTheThermometerButtonHasLanded) {
    // Touching the thermometer's place and dragging to the face does nothing before 1.7 s.
    struct Case {
        double wait;
        bool starts;
    };
    for (const Case& c : {Case{0, false}, Case{1.0, false}, Case{1.65, false}, Case{1.75, true}}) {
        SCOPED_TRACE("touch after " + std::to_string(c.wait) + " s");
        ScriptRun s = playScript("wait " + std::to_string(c.wait) +
                               "\npress @0.168001,0.635312\nmove faceZone\nrelease\nwait 0.1\ndump thermometer\n");
        EXPECT_EQ(s.exitCode, 0) << s.dump();
        EXPECT_EQ(s.has(kClickSound), c.starts) << s.dump();
        EXPECT_EQ(fieldOf(s.lastDump("thermometer"), "visible"), c.starts ? "1" : "0");
    }
}

struct DraggedTool {
    const char* stage;     // marker where its stage has just opened
    const char* button;
    const char* tool;
    const char* nextStage; // marker where it has finished and the next stage has opened
    const char* nextButton;
    const char* nextTool;
};

const DraggedTool kDraggedTools[] = {
    {"thermometer", "thermoButton", "thermometer", "stethoscope", "stethoButton", "stethoscope"},
    {"stethoscope", "stethoButton", "stethoscope", "oxygen", "oxygenButton", "oxygenMask"},
    {"oxygen", "oxygenButton", "oxygenMask", "fan", "fanButton", "fan"},
};

TEST(CheckUpTools, ReleasedBeforeTheTargetComesBackIn0_3sAndTheStageStaysOpen) {
    for (const DraggedTool& t : kDraggedTools) {
        SCOPED_TRACE(t.tool);
        std::string b = t.button, tool = t.tool;
        // Drawn a little downwards, away from every target, then let go.
        ScriptRun s = playScript(upTo(t.stage) + "press " + b + "\nmove " + b + "+0,-40 steps 2\n" + kHomeTail +
                               "release\nwait 0.25\nexpect hidden " + b + "\nexpect visible " + tool + "\n" +
                               "wait 0.07\nexpect visible " + b + "\nexpect hidden " + tool + "\n" +
                               // The same treatment can be started anew at once.
                               "press " + b + "\nexpect visible " + tool + "\nexpect hidden " + b + "\n");
        expectClean(s);
        // The finger lifts: only the return sound, then the clicks of the new try.
        int tail = tailStart(s, kHomeNode);
        ASSERT_LT(tail + 1, int(s.lines.size()));
        EXPECT_EQ(s.lines[tail + 1].text, kToolSound) << s.dump();
        EXPECT_EQ(s.count(kClickSound, tail), 2) << "the button and the pick-up";
        EXPECT_EQ(s.count(kSparkleSound, tail), 0) << "nothing was finished";
    }
}

TEST(CheckUpTools, FinishedToolOpensTheNextStageAndItsButtonStaysHidden) {
    for (const DraggedTool& t : kDraggedTools) {
        SCOPED_TRACE(t.tool);
        std::string next = t.nextButton;
        ScriptRun s = playScript(upTo(t.nextStage) + "expect hidden " + t.button + "\nexpect hidden " + t.tool +
                               "\ntap " + next + "\nexpect visible " + t.nextTool + "\nwait 1\nexpect hidden " +
                               t.button + "\n");
        expectClean(s);
    }
}

TEST(CheckUpTools, ASecondFingerNeitherDropsNorMovesTheHeldThermometer) {
    // The other hand taps the screen (an empty place, another tool's button) while the
    // first finger holds the thermometer; the first finger then brings it to the face.
    for (const char* elsewhere : {"@0.8,0.1", "stethoButton"}) {
        SCOPED_TRACE(elsewhere);
        ScriptRun s = playScript(upTo("thermometer") + "press thermoButton\nmove thermoButton+0,-40 steps 2\n" +
                               kHomeTail + "dump thermometer\npress " + elsewhere + " finger 2\nmove 320,200 finger 2\n" +
                               "release finger 2\nwait 0.5\ndump thermometer\nexpect visible thermometer\n" +
                               "expect hidden stethoscope\nmove faceZone\nrelease\nwait 0.9\n" +
                               "expect visible thermoReading1\n");
        expectClean(s);
        std::vector<Event> dumps = s.startingWith("node thermometer ");
        ASSERT_EQ(dumps.size(), 2u) << s.dump();
        // Still in the hand where finger 1 left it, and nothing went back to the tray.
        EXPECT_EQ(posOf(dumps[0].text), posOf(dumps[1].text));
        EXPECT_EQ(fieldOf(dumps[1].text, "tag"), "1");
        int tail = tailStart(s, kHomeNode);
        EXPECT_EQ(s.count(kToolSound, tail), 0) << s.dump();
        EXPECT_EQ(s.count(kClickSound, tail), 0) << s.dump();
    }
}

TEST(CheckUpTools, APalmRestingOnNothingLeavesTheThermometerToTheOtherHand) {
    // The palm comes down on an empty place at the edge and stays there while the other
    // hand takes the thermometer to the face; then the palm lifts.
    ScriptRun s = playScript(upTo("thermometer") + "press 5,480 finger 2\nmove 8,482 finger 2\n" +
                             "press thermoButton\nmove thermoButton+0,-40 steps 2\nexpect visible thermometer\n" +
                             "move faceZone\nrelease\nwait 0.9\nexpect visible thermoReading1\nrelease finger 2\n");
    expectClean(s);
}

TEST(CheckUpTools, StethoscopeAndMaskStayInsideTheirRectangles) {
    struct Case {
        const char* stage;
        const char* button;
        const char* tool;
        const char* finger;  // far outside the rectangle
        double fx, fy;       // the rectangle's corner it must stop at
    };
    const Case cases[] = {
        {"stethoscope", "stethoButton", "stethoscope", "0,0", .126595, .071379},
        {"stethoscope", "stethoButton", "stethoscope", "0,960", .126595, .596379},
        {"oxygen", "oxygenButton", "oxygenMask", "0,0", .095345, .110962},
        {"oxygen", "oxygenButton", "oxygenMask", "0,960", .095345, .831795},
        {"oxygen", "oxygenButton", "oxygenMask", "640,0", .782845, .110962},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tool) + " to " + c.finger);
        ScriptRun s = playScript(upTo(c.stage) + "press " + c.button + "\nmove " + c.finger + " steps 30\ndump " +
                               c.tool + "\nrelease\n");
        expectClean(s);
        EXPECT_EQ(posText(s.lastDump(c.tool)), fmt3(float(c.fx * 640)) + "," + fmt3(float(c.fy * 960)));
    }
}

TEST(CheckUpTray, OnlyTheButtonsOfTheCurrentStageAreOnTheTray) {
    // Each stage's buttons land on their tray places; the ones not yet due wait off-screen.
    const std::vector<std::string> buttons = {"thermoButton",    "stethoButton",    "oxygenButton", "fanButton",
                                              "tissueBoxButton", "injectionButton", "dripButton"};
    const std::string upper = fmt3(float(.168001 * 640)) + "," + fmt3(float(.635312 * 960));
    const std::string lower = fmt3(float(.170605 * 640)) + "," + fmt3(float(.466366 * 960));
    const std::string middle = fmt3(float(.180605 * 640)) + "," + fmt3(float(.54 * 960));
    struct Case {
        const char* stage;
        std::vector<std::pair<std::string, std::string>> onTray;  // button, position
    };
    const Case cases[] = {
        {"thermometer", {{"thermoButton", upper}, {"stethoButton", lower}}},
        {"stethoscope", {{"stethoButton", lower}}},
        {"oxygen", {{"oxygenButton", upper}, {"fanButton", lower}}},
        {"fan", {{"fanButton", lower}}},
        {"tissue", {{"tissueBoxButton", upper}, {"injectionButton", lower}}},
        {"injection", {{"injectionButton", lower}}},
        {"drip", {{"dripButton", middle}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        // Every stage waits for the child here, so a second changes nothing but arrivals.
        std::string script = upTo(c.stage) + "wait 1\n";
        for (const std::string& b : buttons) script += "dump " + b + "\n";
        ScriptRun s = playScript(script);
        expectClean(s);
        std::vector<std::pair<std::string, std::string>> seen;
        for (const std::string& b : buttons) {
            std::string dump = s.lastDump(b);
            std::string pos = posText(dump);
            if (fieldOf(dump, "visible") == "1" && !pos.empty() && pos[0] != '-') seen.emplace_back(b, pos);
        }
        EXPECT_EQ(seen, c.onTray);
    }
}

TEST(CheckUpTray, HiddenThermometerButtonStillAnswersOnceTheReadingIsDone) {
    // Between the last reading and the thermometer's flight home the tray is enabled again
    // while the thermometer stage is still open: a touch on the button's place hides the
    // reading at once, and the busy thermometer is not picked up.
    ScriptRun s = playScript(upTo("thermometer reading") + "wait 2.6\nexpect visible thermoReading3\n" + kHomeTail +
                           "tap thermoButton\nexpect hidden thermoReading3\ndump thermometer\n"
                           "wait 2\ntap stethoButton\nexpect visible stethoscope\n");
    expectClean(s);
    int tail = tailStart(s, kHomeNode);
    EXPECT_EQ(fieldOf(s.lastDump("thermometer"), "tag"), "0");
    // The button's click, then the stethoscope's button and pick-up: the tray works again.
    EXPECT_EQ(s.count(kClickSound, tail), 3) << s.dump();
}

// --- tissue, fan, single-use buttons ---------------------------------------------------

TEST(CheckUpTissue, ExactlyEightyFiveWipesTakeTheDropAway) {
    ScriptRun s = playScript(upTo("tissue") + "tap tissueBoxButton\ntap tissue\nrub tearDrop 84\ndump tearDrop\n" +
                           "# wiped\nrub tearDrop 1\ndump tearDrop\nwait 0.6\n");
    expectClean(s);
    std::vector<Event> dumps = s.startingWith("node tearDrop ");
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(fieldOf(dumps[0].text, "opacity"), "3");
    // Wiped: flat again and opaque, so it can no longer be seen.
    EXPECT_EQ(fieldOf(dumps[1].text, "opacity"), "255");
    EXPECT_EQ(fieldOf(dumps[1].text, "scale"), "1.000,0.000");
    int firstDump = s.indexOf(dumps[0].text);
    EXPECT_EQ(s.count(kSparkleSound, firstDump), 1) << "one celebration, only after the 85th wipe";
    EXPECT_GT(s.indexOf(kSparkleSound, firstDump), firstDump);
}

TEST(CheckUpTissue, AWipedTissueOnItsWayOutCannotBeCaughtAgain) {
    // A touch on the leaving tissue must not stop its flight: the injection still opens.
    ScriptRun s = playScript(upTo("tissue") + "tap tissueBoxButton\ntap tissue\nrub tearDrop 85\ntap tissue\n" +
                           "wait 0.6\ntap injectionButton\nwait 1.8\nexpect visible pointerHint\n");
    expectClean(s);
}

TEST(CheckUpFan, WaitsUntilTheMistIsFullyThere) {
    // The fan stage opens about 3.3 s after the oxygen tap, the mist is opaque at 3.5 s.
    ScriptRun s = playScript(upTo("oxygen flow") +
                           "tap oxygenOnButton\nwait 3.4\nexpect visible handGuide\ndump oxySteam\n"
                           "tap fanButton\nexpect hidden fan\nexpect visible fanButton\n"
                           "wait 0.2\ndump oxySteam\ntap fanButton\nexpect visible fan\n");
    expectClean(s);
    std::vector<Event> mist = s.startingWith("node oxySteam ");
    ASSERT_EQ(mist.size(), 2u);
    EXPECT_NE(fieldOf(mist[0].text, "opacity"), "255");
    EXPECT_EQ(fieldOf(mist[1].text, "opacity"), "255");
    EXPECT_EQ(s.count(kFanSound), 1);
    EXPECT_GT(s.indexOf(kFanSound), s.indexOf(mist[1].text));
}

// The injection's fill and pick-up are shown by the scene's bobbing pointer alone: a
// child who waits there sees one guide, never the hand beside it as well.
TEST(CheckUpInjection, FillAndPickUpShowThePointerAndNeverTheHandBesideIt) {
    const std::string waitLong = "wait 6\nexpect visible pointerHint\nexpect hidden handGuide\n";
    ScriptRun s = playScript(upTo("injection") + "tap injectionButton\nwait 1.8\n" + waitLong + "tap syringe\nwait 1.1\n" +
                             waitLong + "press syringe\nmove injectionTarget\nrelease\nwait 3\n" +
                             "expect hidden pointerHint\nexpect visible handGuide\n");
    expectClean(s);
}

TEST(CheckUpButtons, InjectionAndDripButtonsWorkOnce) {
    for (const char* stage : {"injection", "drip"}) {
        SCOPED_TRACE(stage);
        std::string b = std::string(stage) + "Button";
        ScriptRun s = playScript(upTo(stage) + kHomeTail + "tap " + b + "\ntap " + b + "\nwait 3\ntap " + b + "\n");
        expectClean(s);
        EXPECT_EQ(s.count(kClickSound, tailStart(s, kHomeNode)), 1) << s.dump();
    }
}

TEST(CheckUpDrip, TouchingTheDripClosesEveryStage) {
    // After the drip button no earlier control or tool answers any more, at once or later.
    const char* earlier[] = {"thermoButton",    "stethoButton",    "oxygenButton",   "fanButton",
                             "tissueBoxButton", "injectionButton", "oxygenOnButton", "syringe",
                             "thermometer",     "stethoscope",     "oxygenMask",     "tissue"};
    std::string taps;
    for (const char* name : earlier) taps += std::string("tap ") + name + "\n";
    std::string script = upTo("drip") + "tap dripButton\n" + kHomeTail + taps + "wait 3\n" + taps;
    for (const char* tool : {"thermometer", "stethoscope", "oxygenMask", "syringe", "fan"})
        script += std::string("expect hidden ") + tool + "\n";
    ScriptRun s = playScript(script);
    expectClean(s);
    EXPECT_EQ(s.count(kClickSound, tailStart(s, kHomeNode)), 0) << s.dump();
}

TEST(CheckUpDrip, EmptiesIn101TicksAndNextShowsHalfASecondLater) {
    // The next control is looked at once a tick around the moment it should appear.
    std::string watch;
    for (int i = 0; i < 8; ++i) watch += "dump nextButton\nwait 0.017\n";
    ScriptRun s = playScript(upTo("drip") + "tap dripButton\nwait 2.7\n" + watch);
    expectClean(s);
    // The level is logged before each of the first 100 steps, once a tick.
    std::vector<Event> levels;
    for (const Event& e : s.startingWith("log "))
        if (std::regex_match(e.text, std::regex("log [0-9]+\\.[0-9]{6}"))) levels.push_back(e);
    ASSERT_EQ(levels.size(), 100u);
    EXPECT_EQ(levels.front().text, "log 1.000000");
    // Just above 0.01: one more step, and the level ends just above 0.
    EXPECT_EQ(levels.back().text, "log 0.010001");
    for (size_t i = 1; i < levels.size(); ++i) ASSERT_NEAR(levels[i].t - levels[i - 1].t, kTick, 1e-3);
    // The 101st run, one tick after the last step, ends the drip with the celebration.
    std::vector<Event> sparkles = s.startingWith(kSparkleSound);
    ASSERT_FALSE(sparkles.empty());
    double ended = sparkles.back().t;
    EXPECT_NEAR(ended - levels.back().t, kTick, 1e-3);
    std::vector<Event> next = s.startingWith("node nextButton ");
    auto shown = std::find_if(next.begin(), next.end(),
                              [](const Event& e) { return fieldOf(e.text, "visible") == "1"; });
    ASSERT_NE(shown, next.end()) << s.dump();
    ASSERT_NE(shown, next.begin()) << "already shown when the watch began";
    EXPECT_NEAR(shown->t - ended, 0.5, 1e-3);
}

// --- leaving ---------------------------------------------------------------------------

TEST(CheckUpHome, LeavesForTheTitleInEveryState) {
    const char* states[] = {"",          "thermometer", "thermometer reading", "stethoscope", "heartbeat",
                            "oxygen",    "oxygen flow", "fan",                 "tissue",      "injection",
                            "drip",      "drip running", "next"};
    for (const char* state : states) {
        SCOPED_TRACE(std::string("state: ") + state);
        std::string before = *state ? upTo(state) : "";
        ScriptRun s = playScript(before + "tap homeButton\nwait-scene MainScene 1\n");
        expectClean(s);
        std::vector<Event> replaces = leaving(s);
        ASSERT_EQ(replaces.size(), 1u) << s.dump();
        EXPECT_EQ(replaces[0].text, "replace MainScene none 0");
        // It leaves at once: the click and the request come in the same tick.
        int replace = s.indexOf(replaces[0].text);
        int click = replace;
        while (click >= 0 && s.lines[click].text != kClickSound) --click;
        ASSERT_GE(click, 0);
        EXPECT_EQ(s.lines[click].t, replaces[0].t);
    }
}

TEST(CheckUpBack, AsksForTheExitDialogAndTheCheckUpGoesOn) {
    // The back key comes between the thermometer and the stethoscope.
    std::string before = upTo("stethoscope");
    std::string stethoscope = upTo("oxygen").substr(before.size());
    ScriptRun s = playScript(before + "back\nexpect scene CheckUpScene\n" + stethoscope);
    expectClean(s);
    EXPECT_EQ(s.count("host showExitDialog"), 1);
    EXPECT_TRUE(s.has("sfx sounds/heart beat.wav loop=1")) << "the stethoscope still works after the dialog";
}

TEST(CheckUpNext, WorksOnlyOnceShown) {
    // Before the drip is done the next control's place is dead.
    ScriptRun early = playScript(upTo("drip running") + "tap nextButton\nwait 0.1\nexpect scene CheckUpScene\n");
    expectClean(early);
    EXPECT_TRUE(leaving(early).empty());
}

// --- the syringe steps, called directly --------------------------------------------------

TEST(CheckUpInjection, FillStepsDoNothingFromTheThirdRunOn) {
    BuiltScene<CheckUpScene> built;
    CheckUpScene* layer = &built.scene();
    kite::Node* hint = built.node("pointerHint");
    kite::Node* vialLiquid = built.node("vialLiquid");
    ASSERT_TRUE(hint && vialLiquid);
    // First run: only arms the fill tap.
    layer->injectionFill();
    EXPECT_TRUE(vialLiquid->isVisible());
    // Second run: the vial is empty, the pointer turns to the syringe.
    layer->injectionFill();
    EXPECT_FALSE(vialLiquid->isVisible());
    EXPECT_FLOAT_EQ(hint->rotation(), 45);
    for (int run = 3; run <= 5; ++run) {
        hint->setRotation(0);
        hint->setPosition(1, 2);
        vialLiquid->setVisible(true);
        layer->injectionFill();
        EXPECT_FLOAT_EQ(hint->rotation(), 0) << "run " << run;
        EXPECT_EQ(hint->position(), kite::Vec2(1, 2)) << "run " << run;
        EXPECT_TRUE(vialLiquid->isVisible()) << "run " << run;
        EXPECT_EQ(hint->numberOfRunningActions(), 1) << "run " << run;
    }
}

}  // namespace
