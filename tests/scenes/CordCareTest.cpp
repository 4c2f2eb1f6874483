// The newborn's cord care as the child plays it: gesture scripts run headless and are
// read back from the event log (sounds, node dumps, the fade back to the surgery).
// Focused cases replay the main script up to one of its "# == NAME" markers and go on
// from there; where a case depends on the pictures' sizes, the sizes come from a freshly
// built scene, so the placeholder pictures may change.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Routing.h"
#include "app/Touch.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/director/Director.h"
#include "scenes/surgery/NimboBabyScene.h"
#include "tests/scenes/SceneTestSupport.h"

namespace {

using namespace scenetest;

const std::string kMainScript = sceneScript("cordcare");
const std::string kCry = "sfx sounds/Baby Cry-1.wav loop=1";
const std::string kPluck = "sfx sounds/pluck.wav loop=0";
const std::string kSnip = "sfx sounds/scisorsound.mp3 loop=0";
const std::string kStitch = "sfx sounds/stitch.wav loop=0";
const std::string kFadeToSurgery = "replace NimboSurgery fade 1";
const kite::Rect kScreen{0, 0, 640, 960};

ScriptRun play(const std::string& text) { return playIn(NimboBabyScene::className, text).withoutEffectIds(); }

// The main script's lines before "# == NAME", and from that line to its end.
std::string upTo(const std::string& marker) { return scriptUpTo(kMainScript, marker); }
std::string from(const std::string& marker) {
    std::ifstream in(kMainScript);
    std::stringstream whole;
    whole << in.rdbuf();
    return whole.str().substr(upTo(marker).size());
}

// What the child hears and what leaves the scene, from its creation on (the runner's own
// swap into it left out).
std::vector<std::string> story(const ScriptRun& s, int from = 0) {
    std::vector<std::string> kept;
    for (int i = std::max(from, s.indexOf("scene MainScene") + 1); i < int(s.events.size()); ++i) {
        const std::string& e = s.events[i];
        if (startsWith(e, "replace NimboBabyScene ")) continue;
        std::string kind = kindOf(e);
        if (kind == "sfx" || kind == "sfx-stop-all" || kind == "replace") kept.push_back(e);
    }
    return kept;
}

double timeOf(const ScriptRun& s, const std::string& text) {
    int i = s.indexOf(text);
    return i < 0 ? -1 : s.lines[i].t;
}

// The unscaled content sizes of the scene's pictures, from a freshly built scene.
kite::Size sizeOf(const std::string& name) {
    BuiltScene<NimboBabyScene> built;
    kite::Node* node = built.node(name);
    return node ? node->contentSize() : kite::Size{};
}

// The box of an unturned, centre-anchored node as a dump describes it.
kite::Rect boxOf(const std::string& dump, kite::Size size) {
    kite::Vec2 at = posOf(dump);
    float scale = std::stof(fieldOf(dump, "scale"));
    return {at.x - size.width * scale / 2, at.y - size.height * scale / 2, size.width * scale, size.height * scale};
}

// --- the whole scene ---------------------------------------------------------------------

TEST(CordCare, MainScriptClampsCutsTapesAndFadesBackToTheSurgery) {
    routing::babyScreen = 0;
    ScriptRun s = runScriptFile(kMainScript, startingIn(NimboBabyScene::className)).withoutEffectIds();
    expectClean(s);
    const std::vector<std::string> expected = {
        kCry,
        kClickSound, kPluck,                          // first clamp
        kClickSound, kPluck,                          // second clamp
        kClickSound, "sfx-stop-all", kSnip, kSparkleSound, // the cut ends the crying
        kToolSound,                             // everything slides away
        kClickSound, kStitch,                         // the tape
        "sfx-stop-all", kFadeToSurgery,          // the hub, as it is built, stops every sound
    };
    EXPECT_EQ(story(s), expected) << joined(s.events);
    EXPECT_NEAR(timeOf(s, kToolSound) - timeOf(s, kSnip), 1.0, 1e-6);
    EXPECT_EQ(timeOf(s, kStitch), timeOf(s, kFadeToSurgery));

    // The surgery built by the fade reads this value and builds its second visit.
    EXPECT_EQ(routing::babyScreen, 1);
    EXPECT_TRUE(s.has("scene NimboSurgery")) << joined(s.events);

    // The cord and the scissors left for the same point past the right edge.
    EXPECT_EQ(fieldOf(s.lastDump("cord"), "pos"), "896.000,384.000");
    EXPECT_EQ(fieldOf(s.lastDump("scissorsOpen"), "pos"), "896.000,384.000");
    // The dirt stays on the tummy, fully there, at every stage.
    std::vector<std::string> dirt = s.dumps("dirtPatch");
    ASSERT_EQ(dirt.size(), 3u) << joined(s.events);
    for (const std::string& d : dirt) {
        EXPECT_EQ(fieldOf(d, "opacity"), "255") << d;
        EXPECT_EQ(fieldOf(d, "visible"), "1") << d;
    }
}

TEST(CordCare, TheRoutingValueIsOneFromCreationAndNothingElseChanges) {
    BuiltScene<NimboBabyScene> built;  // a fresh world: all three values were 0
    EXPECT_EQ(&NimboBabyScene::screen, &routing::babyScreen);
    EXPECT_EQ(NimboBabyScene::screen, 1);
    EXPECT_EQ(routing::surgeryGame, 0);
    EXPECT_EQ(routing::surgeryOperation, 0);
    // The crying starts with the scene and loops.
    int cries = 0;
    for (const auto& [id, effect] : built.audio().effects())
        if (effect.path == "sounds/Baby Cry-1.wav" && effect.loop) ++cries;
    EXPECT_EQ(cries, 1);
}

// --- the order of the tools --------------------------------------------------------------

TEST(CordCare, EachToolRefusesToWorkOutOfOrder) {
    // Quick attempts, each over within a few ticks, so the one right after the cut comes
    // before the tools start to leave.
    const std::string scissorsToCut = "press scissorsOpen\nmove cutMark+0,-72 steps 2\nrelease\n";
    const std::string tapeToNavel = "drag tape cutMark steps 2\n";
    struct Case {
        const char* what;
        std::string before, attempt;
        const char* tool;
    };
    const Case cases[] = {
        {"second clamp first", "", "drag clampTwoOpen pointerHint steps 2\n", "clampTwoOpen"},
        {"scissors first", "", scissorsToCut, "scissorsOpen"},
        {"tape first", "", tapeToNavel, "tape"},
        {"second clamp while the first is still going on", "drag clampOneOpen pointerHint\n",
         "drag clampTwoOpen pointerHint steps 2\n", "clampTwoOpen"},
        {"scissors while the second clamp is still going on", upTo("second clamp") + "drag clampTwoOpen pointerHint\n",
         scissorsToCut, "scissorsOpen"},
        {"tape right after the cut, before the tools leave", upTo("cut"), tapeToNavel, "tape"},
        {"first clamp again once it is closed", upTo("second clamp"), "drag clampOneOpen pointerHint steps 2\n",
         "clampOneOpen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string tool = c.tool;
        ScriptRun s = play(c.before + kTail + "dump " + tool + "\n" + c.attempt + "dump " + tool + "\nwait 1.2\n");
        expectClean(s);
        const int tail = tailStart(s);
        // Nothing was picked up, nothing cut, and the tool did not follow the finger.
        EXPECT_EQ(s.count(kClickSound, tail), 0) << joined(s.events);
        EXPECT_EQ(s.count(kSnip, tail), 0) << joined(s.events);
        std::vector<std::string> dumps = s.dumps(tool);
        ASSERT_GE(dumps.size(), 2u);
        EXPECT_EQ(fieldOf(dumps[dumps.size() - 2], "pos"), fieldOf(dumps.back(), "pos"));
    }

    // The tape answers from the moment the tools start to leave, before it has slid in
    // (a finger cannot reach it out there; a script can).
    ScriptRun early = play(upTo("cut") + "wait 0.5\n" + kTail + "press tape\nrelease\n");
    expectClean(early);
    EXPECT_EQ(early.count(kClickSound, tailStart(early)), 1) << joined(early.events);
}

TEST(CordCare, AToolLetGoOnTheWayStaysThereStillAndIsTakenAgain) {
    // Each tool goes left along the tray, then up the left side: far from its target.
    struct Case {
        const char* stage;
        const char* tool;
    };
    const Case cases[] = {
        {"first clamp", "clampOneOpen"},
        {"second clamp", "clampTwoOpen"},
        {"scissors", "scissorsOpen"},
        {"tape", "tape"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        const std::string tool = c.tool;
        ScriptRun s = play(upTo(c.stage) + kTail + "press " + tool + "\nmove 100,150 steps 6\nmove 100,600 steps 8\n" +
                         "release\nwait 0.1\ndump " + tool + "\nwait 1\ndump " + tool + "\n" + from(c.stage));
        expectClean(s);
        // It stays where it was let go, its pulse stopped at the pick-up.
        std::vector<std::string> left = s.dumps(tool);
        ASSERT_GE(left.size(), 2u) << joined(s.events);
        EXPECT_NEAR_POINT(posOf(left[0]), (kite::Vec2{100, 600}));
        EXPECT_EQ(left[0], left[1]);
        // Taken again from there, it does its work and the scene goes on to its end.
        EXPECT_EQ(s.count(kClickSound, tailStart(s)), int(4 - (&c - cases)) + 1) << joined(s.events);
        EXPECT_TRUE(s.has(kFadeToSurgery)) << joined(s.events);
    }
}

TEST(CordCare, OnlyTheBladeAreaCutsNotTheRestOfTheScissors) {
    // Beside the navel with the blades on the cord, then with the handle over the navel:
    // neither cuts. Then the blades on the navel do.
    ScriptRun s = play(upTo("scissors") + "press scissorsOpen\nmove 340,333 steps 8\ndump scissorsOpen\n" +
                     "move 290,420 steps 4\ndump scissorsOpen\nexpect visible faceSmile2\n" +
                     "move cutMark+0,-72 steps 4\nrelease\nexpect visible faceSad\nwait 1.1\n");
    expectClean(s);
    std::vector<std::string> placed = s.dumps("scissorsOpen");
    ASSERT_EQ(placed.size(), 2u) << joined(s.events);

    // Both placements really cover the cord, and the second the navel too.
    BuiltScene<NimboBabyScene> built;
    const kite::Rect cord = built.box("cord");
    const kite::Vec2 navel = built.node("cutMark")->position();
    const kite::Size scissors = built.node("scissorsOpen")->contentSize();
    for (const std::string& d : placed) EXPECT_TRUE(boxOf(d, scissors).intersectsRect(cord)) << d;
    EXPECT_TRUE(boxOf(placed[1], scissors).containsPoint(navel)) << placed[1];

    EXPECT_EQ(s.count(kSnip), 1) << joined(s.events);
    EXPECT_GT(s.indexOf(kSnip), s.indexOf(placed[1]));
}

// --- the crying --------------------------------------------------------------------------

TEST(CordCare, TheCryingStopsAtTheCutAndNeverComesBack) {
    auto crying = [] {
        int n = 0;
        for (const auto& [id, effect] : static_cast<kite::RecordingAudio&>(kite::audio()).effects())
            if (effect.path == "sounds/Baby Cry-1.wav") ++n;
        return n;
    };
    // It loops through the clamps, also across a trip to the background.
    ScriptRun before = play(upTo("scissors") + "background\nforeground\n");
    expectClean(before);
    EXPECT_EQ(crying(), 1);

    // After the cut it is gone, and the background and back does not wake it.
    ScriptRun after = play(upTo("tape") + "background\nforeground\nwait 2\n");
    expectClean(after);
    EXPECT_EQ(crying(), 0);
    EXPECT_EQ(after.count(kCry), 1) << joined(after.events);
    EXPECT_LT(after.indexOf(kCry), after.indexOf("sfx-stop-all", after.indexOf("scene NimboBabyScene")));
}

// --- tools that must stay within reach ---------------------------------------------------

TEST(CordCare, TakingTheTapeWhileItSlidesInStopsItWhereItIs) {
    struct Case {
        const char* what;
        double after;     // seconds after the cut marker
        kite::Vec2 touch;  // a point the sliding tape covers then
        bool partlyOff;
    };
    const Case cases[] = {
        {"well inside the screen", 1.3, {540, 205}, false},
        {"still half past the right edge", 1.2, {630, 281}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptRun s = play(upTo("cut") + "wait " + std::to_string(c.after) + "\n" + kTail + "press " + point(c.touch) +
                         "\ndump tape\nwait 1\ndump tape\nrelease\nwait 0.5\ndump tape\n" +
                         "drag tape cutMark\nwait-scene NimboSurgery\n");
        expectClean(s);
        EXPECT_EQ(s.count(kClickSound, tailStart(s)), 2) << joined(s.events);
        std::vector<std::string> tape = s.dumps("tape");
        ASSERT_EQ(tape.size(), 3u);
        const kite::Rect held = boxOf(tape[0], sizeOf("tape"));
        // Stopped short of the tray, pulse and all, under the finger that took it.
        EXPECT_GT(posOf(tape[0]).x, 420) << tape[0];
        EXPECT_TRUE(held.containsPoint(c.touch)) << tape[0];
        EXPECT_EQ(tape[0], tape[1]);
        if (c.partlyOff) {
            // Let go half off the screen, it slides just far enough back onto it.
            ASSERT_GT(held.maxX(), 640) << tape[0];
            EXPECT_NEAR(boxOf(tape[2], sizeOf("tape")).maxX(), 640, 0.1) << tape[2];
            EXPECT_EQ(fieldOf(tape[2], "scale"), fieldOf(tape[0], "scale"));
        } else {
            EXPECT_EQ(tape[1], tape[2]);
        }
        // From wherever it was left, it still goes on the navel.
        EXPECT_TRUE(s.has(kFadeToSurgery));
    }
}

TEST(CordCare, AToolLetGoPartlyOffTheScreenSlidesBackWhollyOntoIt) {
    // Dragged to the very edges a host delivers (a script can go past them).
    struct Case {
        const char* stage;
        const char* tool;
        kite::Vec2 letGoAt;
    };
    const Case cases[] = {
        {"first clamp", "clampOneOpen", {0, 500}},
        {"second clamp", "clampTwoOpen", {0, 0}},
        {"scissors", "scissorsOpen", {640, 960}},
        {"tape", "tape", {640, 0}},
        {"tape", "tape", {700, -40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tool) + " to " + point(c.letGoAt));
        const std::string tool = c.tool;
        ScriptRun s = play(upTo(c.stage) + "press " + tool + "\nmove " + point(c.letGoAt) + " steps 10\nrelease\n" +
                         "wait 0.3\ndump " + tool + "\n" + from(c.stage));
        expectClean(s);
        ASSERT_FALSE(s.dumps(tool).empty());
        const kite::Rect box = boxOf(s.dumps(tool).front(), sizeOf(tool));
        // Wholly on the screen, against the edge it was let go at (the dump prints the
        // scale to three decimals, so the box is known to a tenth of a point).
        constexpr float kSlack = 0.1f;
        EXPECT_GE(box.minX(), -kSlack);
        EXPECT_GE(box.minY(), -kSlack);
        EXPECT_LE(box.maxX(), 640 + kSlack);
        EXPECT_LE(box.maxY(), 960 + kSlack);
        if (c.letGoAt.x <= 0) { EXPECT_NEAR(box.minX(), 0, kSlack); }
        if (c.letGoAt.x >= 640) { EXPECT_NEAR(box.maxX(), 640, kSlack); }
        if (c.letGoAt.y <= 0) { EXPECT_NEAR(box.minY(), 0, kSlack); }
        if (c.letGoAt.y >= 960) { EXPECT_NEAR(box.maxY(), 960, kSlack); }
        // And it is taken again from there: the scene goes on to its end.
        EXPECT_TRUE(s.has(kFadeToSurgery)) << joined(s.events);
    }
}

TEST(CordCare, AToolInHandIsDrawnAboveTheOthersSoItIsNeverLeftUnderThem) {
    BuiltScene<NimboBabyScene> built;
    NimboBabyScene& scene = built.scene();
    // View points have y down; with no surface they are design points.
    auto at = [](kite::Vec2 p) { return std::vector<kite::Touch>{{0, {p.x, 960 - p.y}}}; };
    kite::Node* clamp = built.node("clampOneOpen");
    kite::Node* scissors = built.node("scissorsOpen");
    ASSERT_TRUE(clamp && scissors);
    // Carried along the tray and let go on the scissors, which it would otherwise hide under.
    const kite::Vec2 onScissors = scissors->position();
    scene.onTouchesBegan(at(clamp->position()));
    scene.onTouchesMoved(at(onScissors));
    scene.onTouchesEnded(at(onScissors));
    EXPECT_NEAR_POINT(clamp->position(), onScissors);
    EXPECT_GT(clamp->zOrder(), scissors->zOrder());
    EXPECT_GT(clamp->zOrder(), built.node("clampTwoOpen")->zOrder());
    EXPECT_LT(clamp->zOrder(), built.node("celebration")->zOrder());
    // Still the one a touch there takes.
    scene.onTouchesBegan(at(onScissors));
    scene.onTouchesMoved(at({100, 600}));
    EXPECT_NEAR_POINT(clamp->position(), (kite::Vec2{100, 600}));
    EXPECT_EQ(scissors->position(), onScissors);
}

}  // namespace
