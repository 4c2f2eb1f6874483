// The idle hint in every scene that has one: after 4 s with no progress and no finger
// down the hand shows at the node the next step starts on; a touch hides it at once and
// it is back 4 s after the finger lifts. Then the step is done exactly as the hand mimes
// it (a tap where the fingertip taps, a drag from where the glide starts to where it
// ends) and it must work: the guide shows where the action works.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/IdleHint.h"
#include "tests/scenes/SceneTestSupport.h"

namespace {

using namespace scenetest;

// Far from every control of these scenes: a touch there does nothing but end the wait.
const std::string kNowhere = "5,955";

struct IdleCase {
    const char* step;
    HeadlessOptions options;
    const char* script;
    // The state the case starts from (a marker of the scene's script) and what is done
    // after it to reach the step.
    const char* marker;
    std::string then;
    // The node the hand starts on.
    const char* node;
    HintKind kind;
    // Played after the mimed action ("{to}" is where the glide ends): it must pass, and
    // `heard`, if given, must be in the log after the action.
    std::string proof;
    std::string heard;
};

HeadlessOptions in(const char* sceneClass, bool secondVisit = false) {
    HeadlessOptions o = startingIn(sceneClass);
    if (secondVisit) o.routes.push_back({"screen", 1});
    return o;
}

std::vector<IdleCase> cases() {
    const HeadlessOptions surgery = in("NimboSurgery"), secondVisit = in("NimboSurgery", true),
                          interlude = in("OperationScene1"), cord = in("NimboBabyScene"),
                          injection = in("NimboInjectionScene"), checkup = in("CheckUpScene");
    using K = HintKind;
    return {
        {"marker button", surgery, "surgery-first", "marker", "", "markerButton", K::Tap,
         "expect visible marker\n", ""},
        {"marker", surgery, "surgery-first", "stroke", "", "marker", K::Tap, "", kClickSound},
        {"tongs to the clean cotton", surgery, "surgery-first", "tongs", "", "tongs", K::Drag,
         "expect hidden trayCotton\nexpect visible tongsCotton\n", ""},
        {"tongs to the disinfectant", surgery, "surgery-first", "tongs", "press tongs\nmove trayCotton+73,33\nrelease\n",
         "tongs", K::Drag, "expect visible dippedCotton\n", ""},
        {"tongs on the belly", surgery, "surgery-first", "rubbing", "release\n", "tongs", K::Drag, "",
         "sfx sounds/towelrub.wav loop=1"},
        {"cutter", surgery, "surgery-first", "cutter", "", "cutter", K::Drag, "", "sfx sounds/cutsound.mp3 loop=1"},
        {"blood remover", surgery, "surgery-first", "remover", "", "bloodRemover", K::Drag, "",
         "sfx sounds/Sucking Sound.wav loop=0"},
        {"picker button", surgery, "surgery-first", "pickers", "", "lowerPickerButton", K::Tap,
         "expect visible lowerPicker\n", ""},
        {"picker", surgery, "surgery-first", "pickers", "tap lowerPickerButton\n", "lowerPicker", K::Tap, "",
         kClickSound},
        {"stitching machine", secondVisit, "surgery-second", "stitching", "", "stitchingMachine", K::Drag, "",
         "sfx sounds/ouch.wav loop=0"},
        // The ninth and tenth stitches are on the same point: the hand shows it again.
        {"tenth stitch", secondVisit, "surgery-second", "last stitch", "move 335,280 steps 1\nrelease\n",
         "stitchingMachine", K::Drag, "", "sfx sounds/ouch.wav loop=0"},
        {"interlude's next", interlude, "interlude", "popup", "", "nextButton", K::Tap,
         "expect scene NimboBabyScene\n", ""},
        {"first clamp", cord, "cordcare", "first clamp", "", "clampOneOpen", K::Drag,
         "wait 1.1\nexpect visible clampOneClosed\n", ""},
        {"second clamp", cord, "cordcare", "second clamp", "", "clampTwoOpen", K::Drag,
         "wait 1.1\nexpect visible clampTwoClosed\n", ""},
        {"scissors", cord, "cordcare", "scissors", "", "scissorsOpen", K::Drag,
         "wait 1.05\nexpect visible scissorsClosed\n", ""},
        {"tape", cord, "cordcare", "tape", "", "tape", K::Drag, "expect visible faceSmile1\n", ""},
        {"injection button", injection, "injection", "syringe arriving", "", "injectionButton", K::Tap,
         "expect visible syringe\n", ""},
        {"cotton onto the dirt", injection, "injection", "cleaning", "", "cotton", K::Drag,
         "rub {to} 260\nwait-scene BabySpaScene\n", ""},
        {"oxygen on-button", checkup, "checkup", "oxygen flow", "", "oxygenOnButton", K::Tap, "",
         "sfx sounds/pump.wav loop=1"},
        {"tissue onto the tear", checkup, "checkup", "tissue", "tap tissueBoxButton\n", "tissue", K::Drag,
         "rub {to} 85\n", kSparkleSound},
        {"check-up's next", checkup, "checkup", "next", "", "nextButton", K::Tap,
         "wait 0.1\nexpect scene NimboSurgery\n", ""},
        {"bath's next", in("BabySpaScene"), "spa", "next", "", "nextButton", K::Tap, "",
         "replace LastScene pageturn 1"},
    };
}

// Where a dumped node is on the screen.
kite::Vec2 worldOf(const std::string& nodeLine) {
    kite::Vec2 p;
    std::sscanf(fieldOf(nodeLine, "world").c_str(), "%f,%f", &p.x, &p.y);
    return p;
}

// The fingertip of the hand dumped in `nodeLine`.
kite::Vec2 fingertipOf(const std::string& nodeLine) { return worldOf(nodeLine) + IdleHint::kFingertip; }

std::string replaced(std::string text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

TEST(IdleHint, EveryStepShowsTheHandAtItsNodeAfterFourIdleSecondsAndTheMimedActionWorks) {
    for (const IdleCase& c : cases()) {
        SCOPED_TRACE(c.step);
        const std::string prefix = scriptUpTo(sceneScript(c.script), c.marker) + c.then;
        // Any wait before the marker ends with a touch that does nothing: the clock starts
        // again from its end. The hand shows at the glide's start, and 1.4 s later it
        // has glided to the end.
        ScriptRun shown = runScript(prefix + "tap " + kNowhere + "\nwait 3.9\nexpect hidden handGuide\nwait 0.3\n"
                                    "expect visible handGuide\ndump handGuide\ndump " + c.node +
                                    "\nwait 1.4\ndump handGuide\n"
                                    // A touch hides it at once; it is back 4 s after the lift.
                                    "press " + kNowhere + "\nexpect hidden handGuide\nrelease\nwait 3.9\n"
                                    "expect hidden handGuide\nwait 0.3\nexpect visible handGuide\n",
                                    c.options);
        expectClean(shown);
        const std::vector<std::string> hand = shown.dumps("handGuide");
        ASSERT_EQ(hand.size(), 2u) << shown.dump();
        const kite::Vec2 from = fingertipOf(hand[0]);
        const kite::Vec2 node = worldOf(shown.lastDump(c.node));
        // A tap's bob lifts the fingertip by at most 16 points.
        EXPECT_LT(std::hypot(from.x - node.x, from.y - node.y), 20.0f) << point(from) << " vs " << point(node);
        const kite::Vec2 to = c.kind == HintKind::Drag ? fingertipOf(hand[1]) : from;

        const std::string action = c.kind == HintKind::Tap
                                       ? "tap " + point(from) + "\n"
                                       : "press " + point(from) + "\nmove " + point(to) + " steps 20\nrelease\n";
        ScriptRun done = runScript(prefix + "tap " + kNowhere + "\n" + tailMarker("handGuide") + action +
                                       replaced(c.proof, "{to}", point(to)),
                                   c.options);
        expectClean(done);
        if (!c.heard.empty()) {
            const ScriptRun heard = done.withoutEffectIds();
            EXPECT_GE(heard.indexOf(c.heard, tailStart(heard, "handGuide")), 0)
                << "tap or glide at " << point(from) << " -> " << point(to) << "\n" << heard.dump();
        }
    }
}

}  // namespace
