// The surgery hub as the child plays it: both visits run headless from their gesture
// scripts and are read back from the event log (sounds, debug lines, node dumps, scene
// changes). Focused cases replay a script up to one of its "# == NAME" markers and go on
// from there; the frame animations are checked on a scene built in-process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Routing.h"
#include "engine/actions/Action.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/automation/EventLog.h"
#include "engine/scene/Sprite.h"
#include "scenes/surgery/NimboSurgery.h"
#include "tests/scenes/SceneTestSupport.h"

namespace {

using namespace scenetest;

const std::string kFirst = sceneScript("surgery-first");
const std::string kSecond = sceneScript("surgery-second");

const std::string kRub = "sfx sounds/towelrub.wav loop=1";
const std::string kCut = "sfx sounds/cutsound.mp3 loop=1";
const std::string kSucking = "sfx sounds/Sucking Sound.wav loop=0";
const std::string kStitch = "sfx sounds/stitch.wav loop=0";
const std::string kOuch = "sfx sounds/ouch.wav loop=0";
const std::string kStitchLog = "log ssss....sssss";
const std::string kRunningLog = "log runnign stiches.......";
const std::string kLeavingLog = "log stiching machine goes outof screen............";
constexpr double kTick = 1.0 / 60;

HeadlessOptions secondVisit() {
    HeadlessOptions options = startingIn("NimboSurgery");
    options.routes = {{"screen", 1}};
    return options;
}

ScriptRun first(const std::string& text) { return playIn("NimboSurgery", text); }
ScriptRun second(const std::string& text) { return runScript(text, secondVisit()); }
std::string firstUpTo(const std::string& marker) { return scriptUpTo(kFirst, marker); }
std::string secondUpTo(const std::string& marker) { return scriptUpTo(kSecond, marker); }

// What is heard and logged from `from` on: sounds without ids, stops, scene changes and
// debug lines, leaving out the line written at every move of the machine.
std::vector<std::string> story(const ScriptRun& s, int from = 0) {
    std::vector<std::string> kept;
    for (int i = std::max(from, 0); i < int(s.events.size()); ++i) {
        const std::string& e = s.events[i];
        const std::string kind = kindOf(e);
        if (e == "log ssss" || startsWith(e, "log stand-in ") || e == "replace NimboSurgery none 0") continue;
        if (kind == "sfx") kept.push_back(withoutEffectId(e));
        else if (kind == "sfx-stop") kept.push_back("sfx-stop");
        else if (kind == "sfx-stop-all" || kind == "log" || kind == "replace") kept.push_back(e);
    }
    return kept;
}

// The effect id of an "sfx ... id=N" line.
std::string idOf(const std::string& sfxLine) { return sfxLine.substr(sfxLine.rfind("id=") + 3); }

// How often `text` was heard or logged from `from` on (sounds compared without their id).
int countOf(const ScriptRun& s, const std::string& text, int from = 0) { return s.withoutEffectIds().count(text, from); }

// The time of the first event equal to `text` (sounds without their id) at or after
// `from`; -1 if there is none.
double timeOf(const ScriptRun& s, const std::string& text, int from = 0) {
    int at = s.withoutEffectIds().indexOf(text, from);
    return at < 0 ? -1 : s.lines[size_t(at)].t;
}

std::vector<double> timesOf(const ScriptRun& s, const std::string& text, int from = 0) {
    std::vector<double> times;
    for (int i = std::max(from, 0); i < int(s.events.size()); ++i)
        if (withoutEffectId(s.events[i]) == text) times.push_back(s.lines[size_t(i)].t);
    return times;
}

float floatField(const std::string& dump, const std::string& key) { return std::stof(fieldOf(dump, key)); }

// --- both visits to their exits --------------------------------------------------------

TEST(SurgeryVisits, FirstVisitPlaysFromTheMarkerToTheFadeIntoTheOperationRoom) {
    ScriptRun s = runScriptFile(kFirst, startingIn("NimboSurgery"));
    expectClean(s);
    std::vector<std::string> heard = story(s, s.indexOf("scene MainScene") + 1);
    const std::vector<std::string> expected = {
        "sfx-stop-all", kToolSound,
        // The marker: taken, drawn, celebrated; the disinfecting tools come.
        kClickSound, kClickSound, kSparkleSound, kToolSound,
        // The tongs: picked up, the cotton taken, dipped, rubbed; let go with the patch full.
        kClickSound, "sfx sounds/cottonpicksound.mp3 loop=0", "sfx sounds/dipsound.mp3 loop=0", kRub, kToolSound, kSparkleSound,
        "sfx-stop",
        // The cutter: picked up, cutting, let go with every line cut.
        kClickSound, kCut, kSparkleSound, "sfx-stop",
        // The remover: picked up, sucking, let go with every drop gone.
        kClickSound, kSucking, "sfx-stop-all", kSparkleSound,
        // The picker buttons come; two buttons, two pickers; the zoom and the opening.
        "sfx-stop-all", kToolSound, kClickSound, kClickSound, kClickSound, kClickSound, kToolSound, "log ass323123",
    };
    ASSERT_GE(heard.size(), expected.size()) << joined(heard);
    EXPECT_EQ(std::vector<std::string>(heard.begin(), heard.begin() + long(expected.size())), expected)
        << joined(heard);
    // The belly opens 2.5 s after the second picker has arrived; the fade starts 4.5 s later.
    const double opened = timeOf(s, "log ass323123");
    EXPECT_NEAR(timeOf(s, "replace OperationScene1 fade 1"), opened + 4.5, 2 * kTick) << s.dump();
    EXPECT_EQ(s.startingWith("replace ").size(), 2u) << "the runner's swap in and the fade out";
    EXPECT_TRUE(s.has("scene OperationScene1"));
    EXPECT_EQ(routing::surgeryOperation, 1);
    EXPECT_EQ(routing::surgeryGame, 0);
}

TEST(SurgeryVisits, SecondVisitClosesStitchesTenTimesAndTurnsThePage) {
    ScriptRun s = runScriptFile(kSecond, secondVisit());
    expectClean(s);
    std::vector<std::string> expected = {"sfx-stop-all", "log dsadasdasdasdasd", kToolSound, kToolSound};
    for (int i = 0; i < 10; ++i) expected.insert(expected.end(), {kStitchLog, kRunningLog, kStitch, kOuch});
    // The injection scene's crying starts as it is built, just before the page turns.
    expected.insert(expected.end(),
                    {kSparkleSound, kLeavingLog, "sfx sounds/Baby Cry-1.wav loop=1", "replace NimboInjectionScene pageturn 1"});
    std::vector<std::string> heard = story(s, s.indexOf("scene MainScene") + 1);
    // Only the stand-in of the next scene may have spoken in between.
    EXPECT_EQ(heard, expected) << joined(heard);
    // The closing starts at once; the machine comes 1.5 s later; the page turns 2 s after
    // the last stitch.
    EXPECT_NEAR(timeOf(s, kToolSound), timeOf(s, "log dsadasdasdasdasd") + 1.5, kTick);
    EXPECT_NEAR(timeOf(s, "replace NimboInjectionScene pageturn 1"), timeOf(s, kLeavingLog) + 2, 2 * kTick);
    EXPECT_TRUE(s.has("scene NimboInjectionScene"));
    EXPECT_EQ(routing::surgeryOperation, 1);
    EXPECT_EQ(routing::surgeryGame, 1);
}

TEST(SurgeryVisits, AChildWhoTapsTheWrongToolsLetsGoEarlyAndFlingsThemStillReachesEachExit) {
    // Each step is played wrong first (the wrong tool, twice, let go at once, flung off
    // the screen), then right; every step's burst comes once and each visit leaves.
    const std::string firstVisit =
        "wait 0.3\ntap tongs\ntap cutter\ntap bloodRemover\ntap lowerPickerButton\n"
        "tap markerButton\ntap markerButton\ntap marker\ntap marker\ntap markerButton\nwait 3.6\n"
        "press tongs\nrelease\npress tongs\nmove 700,-100 steps 2\nrelease\nwait 1\ntap cutter\n"
        "press tongs\nmove trayCotton+73,33\nmove disinfectant+73,33\nmove liquidSpread-60,33 steps 1\n"
        "move liquidSpread+160,33 steps 30\nrelease\n"
        "press tongs\nmove liquidSpread-60,33 steps 1\nmove liquidSpread+160,33 steps 60\nrelease\nwait 2.2\n"
        "press cutter\nmove cutLines[0]+30,6\nrelease\npress 100,100\nmove cutLines[1]+30,6 steps 3\nrelease\n"
        "press cutter\nmove cutLines[0]+30,6\nmove cutLines[3]-30,6 steps 40\nrelease\nwait 0.6\n"
        "tap 10,10\nwait 1.1\n"
        "press bloodRemover\nmove 900,-200 steps 2\nrelease\npress bloodRemover\nmove bloodDrops[0]+12,66\n"
        "move bloodDrops[5]+12,66\nrelease\ntap tongs\npress bloodRemover\nmove bloodDrops[6]+12,66\n"
        "move bloodDrops[1]+12,66\nmove bloodDrops[2]+12,66\nmove bloodDrops[7]+12,66\n"
        "move bloodDrops[3]+12,66\nmove bloodDrops[4]+12,66\nwait 1.1\nrelease\nwait 0.5\n"
        "tap lowerPickerButton\nwait 2\ntap lowerPickerButton\ntap lowerPickerButton\ntap lowerPicker\n"
        "tap lowerPicker\ntap upperPicker\ntap upperPickerButton\ntap upperPicker\ntap upperPicker\n"
        "wait-scene OperationScene1 10\n";
    ScriptRun one = first(firstVisit);
    expectClean(one);
    // Four bursts in the hub, before the fade (the operation room sparkles as it comes in).
    const int fade = one.indexOf("replace OperationScene1 fade 1");
    ASSERT_GT(fade, 0) << one.dump();
    EXPECT_EQ(countOf(one, kSparkleSound) - countOf(one, kSparkleSound, fade), 4) << one.dump();

    const std::string secondVisitPlay =
        "tap stitchingMachine\npress 320,300\nmove 100,100 steps 3\nrelease\nwait 2.6\n"
        "press 100,900\nmove 600,50 steps 3\nrelease\npress stitchingMachine\nmove 900,-300 steps 1\nrelease\n"
        "press stitchingMachine\nmove 322,280\nmove 446,280\nrelease\npress stitchingMachine\nmove 446,280\n"
        "wait 1.1\nmove 432,280\nwait 1.1\nmove 422,280\nwait 1.1\nmove 410,280\nwait 1.1\nmove 400,280\n"
        "wait 1.1\nmove 382,280\nwait 1.1\nmove 368,280\nwait 1.1\nmove 348,280\nwait 1.1\nmove 322,280\n"
        "release\npress stitchingMachine\nmove 320,280\nmove 323,281\nrelease\n"
        "wait-scene NimboInjectionScene 4\n";
    ScriptRun two = second(secondVisitPlay);
    expectClean(two);
    EXPECT_EQ(countOf(two, kStitch), 10) << two.dump();
    EXPECT_EQ(countOf(two, kSparkleSound), 1) << two.dump();
}

TEST(SurgeryVisits, OperationIsOneAfterEveryCreationAndGameIsSetOnlyOnTheSecondVisit) {
    struct Case {
        int screen, game, operation;
        const char* onlyInThisVisit;
        int gameAfter;
    };
    for (const Case& c : {Case{0, 0, 0, "bowl", 0}, Case{0, 3, 7, "bowl", 3}, Case{1, 0, 0, "needle", 1},
                          Case{1, 5, -2, "needle", 1}}) {
        SCOPED_TRACE("screen " + std::to_string(c.screen) + ", game " + std::to_string(c.game) + ", operation " +
                     std::to_string(c.operation));
        HeadlessOptions options = startingIn("NimboSurgery");
        options.routes = {{"screen", c.screen}, {"game", c.game}, {"operation", c.operation}};
        // The back key does nothing on either visit.
        ScriptRun s =
            runScript(std::string("back\nexpect scene NimboSurgery\ndump ") + c.onlyInThisVisit + "\n", options);
        expectClean(s);
        EXPECT_EQ(routing::surgeryOperation, 1);
        EXPECT_EQ(routing::surgeryGame, c.gameAfter);
        EXPECT_EQ(s.startingWith("host").size(), 0u) << s.dump();
    }
}

TEST(SurgeryVisits, TheBellyFramesRunUpOnTheFirstVisitAndDownOnTheSecond) {
    struct Case {
        int screen, count;
        double delay;
        std::vector<std::string> frames;
        bool logged;
    };
    for (const Case& c : {Case{0, 5, 0.3, {"1.png", "2.png", "3.png", "4.png", "5.png"}, true},
                          Case{1, 2, 0.25, {"5.png", "4.png", "3.png", "2.png"}, false}}) {
        SCOPED_TRACE("screen " + std::to_string(c.screen));
        BuiltScene<NimboSurgery> built([&] { routing::babyScreen = c.screen; });
        auto* belly = static_cast<kite::Sprite*>(built.node("bellyOpening"));
        ASSERT_NE(belly, nullptr);
        kite::eventLog().clear();
        kite::ActionPtr frames = built.scene().Animation("%d.png", c.count, c.delay);
        EXPECT_EQ(!kite::eventLog().linesOfKind("log").empty(), c.logged);
        EXPECT_NEAR(frames->duration(), c.delay * double(c.frames.size()), 1e-9);
        // Sampled in the middle of each frame's time.
        std::vector<std::string> shown;
        frames->start(belly);
        frames->step(c.delay / 2);
        for (size_t i = 0; i < c.frames.size(); ++i) {
            shown.push_back(belly->spriteFrame() ? belly->spriteFrame()->name : "(none)");
            frames->step(c.delay);
        }
        EXPECT_EQ(shown, c.frames);
        EXPECT_TRUE(frames->isDone());
        EXPECT_EQ(belly->spriteFrame()->name, c.frames.back()) << "the last frame stays";
    }
}

// --- disinfecting ----------------------------------------------------------------------------

TEST(SurgeryTongs, CannotBeTakenWhileFadingInAndStopWhereTheyAreTakenWhileSliding) {
    const std::string start = firstUpTo("stroke") + "tap marker\nwait 1.5\n";
    // Fading in (below the edge, where a script can still reach them): no pick-up.
    ScriptRun fading = first(start + "wait 0.9\n" + kTail + "press tongs\nmove tongs+0,40\nrelease\ndump tongs\n");
    expectClean(fading);
    EXPECT_EQ(story(fading, tailStart(fading)), std::vector<std::string>{});
    EXPECT_EQ(fieldOf(fading.lastDump("tongs"), "tag"), "-1");
    // Faded in and sliding onto the tray: taken, they stop where they are.
    ScriptRun sliding = first(start + "wait 1.9\n" + kTail + "press tongs\ndump tongs\nrelease\nwait 1\ndump tongs\n");
    expectClean(sliding);
    EXPECT_EQ(story(sliding, tailStart(sliding)), std::vector<std::string>{kClickSound});
    std::vector<std::string> dumps = sliding.dumps("tongs");
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(fieldOf(dumps[0], "tag"), "1");
    EXPECT_EQ(fieldOf(dumps[0], "rot"), "-110.000");
    EXPECT_EQ(fieldOf(dumps[0], "scale"), "1.000,1.000");
    EXPECT_EQ(fieldOf(dumps[1], "pos"), fieldOf(dumps[0], "pos")) << "neither slid on nor pulsed";
    EXPECT_LT(posOf(dumps[1]).y, 0.246876f * 960 - 50);
    EXPECT_EQ(fieldOf(dumps[1], "scale"), "1.000,1.000");
}

TEST(SurgeryTongs, TakenBelowTheEdgeAndLetGoAtOnceTheyGoBackOntoTheTray) {
    // Their centre still below the edge, their tips already showing: a touch at the very
    // bottom takes them. Let go before any drag they would stay where no touch reaches.
    ScriptRun s = first(firstUpTo("stroke") + "tap marker\nwait 1.5\nwait 1.8\ndump tongs\n" + kTail +
                      "press 465,5\nrelease\nwait 0.6\ndump tongs\n"
                      "press tongs\nmove trayCotton+73,33\nexpect visible tongsCotton\nrelease\n");
    expectClean(s);
    std::vector<std::string> dumps = s.dumps("tongs");
    ASSERT_EQ(dumps.size(), 2u);
    ASSERT_LT(posOf(dumps[0]).y, -5) << "the case needs the tongs' centre below the edge";
    ASSERT_GT(posOf(dumps[0]).y, -80);
    EXPECT_EQ(fieldOf(dumps[1], "pos"), "491.000,237.001") << "back on their place on the tray";
    EXPECT_EQ(fieldOf(dumps[1], "tag"), "0");
    EXPECT_EQ(countOf(s, kClickSound, tailStart(s)), 2) << "taken below the edge, and again on the tray";
    EXPECT_EQ(countOf(s, kSparkleSound, tailStart(s)), 0);
}

TEST(SurgeryTongs, CleanCottonRubsNothingAndOnlyTheCleanCottonCanBeDipped) {
    ScriptRun s = first(firstUpTo("tongs") + kTail +
                      // Straight to the bowl with empty tongs: nothing to dip.
                      "press tongs\nmove disinfectant+73,33\nexpect hidden dippedCotton\n"
                      // The clean cotton over the belly rubs nothing in.
                      "move trayCotton+73,33\nmove liquidSpread-60,33 steps 1\nmove liquidSpread+160,33 steps 30\n"
                      "dump liquidSpread\nrelease\nwait 0.5\nexpect visible tongsCotton\nexpect hidden dippedCotton\n");
    expectClean(s);
    EXPECT_EQ(story(s, tailStart(s)), (std::vector<std::string>{kClickSound, "sfx sounds/cottonpicksound.mp3 loop=0"}));
    EXPECT_EQ(fieldOf(s.lastDump("liquidSpread"), "opacity"), "0");
}

TEST(SurgeryTongs, EightyFiveStepsFillThePatchNeverPast255AndEachPickUpRubsWithItsOwnSound) {
    ScriptRun s = first(firstUpTo("rubbing") + kTail +
                      // 84 steps: 252, not complete; let go, the tongs stay and nothing ends.
                      "move liquidSpread-60,33 steps 1\nmove liquidSpread+160,33 steps 83\ndump liquidSpread\n"
                      "release\nwait 0.5\ndump tongs\n"
                      // Taken again: one more step completes it, further steps keep it at 255.
                      "press tongs\nmove liquidSpread+100,33 steps 1\ndump liquidSpread\n"
                      "move liquidSpread+60,33 steps 10\ndump liquidSpread\nrelease\n");
    expectClean(s);
    std::vector<std::string> patch = s.dumps("liquidSpread");
    ASSERT_EQ(patch.size(), 3u);
    EXPECT_EQ(fieldOf(patch[0], "opacity"), "252");
    EXPECT_EQ(fieldOf(patch[1], "opacity"), "255");
    EXPECT_EQ(fieldOf(patch[2], "opacity"), "255");
    EXPECT_EQ(fieldOf(s.lastDump("tongs"), "visible"), "1");
    // A rub sound per pick-up, each stopped at its release; the stage ends at the second.
    const int tail = tailStart(s);
    std::vector<std::string> rubs, stops;
    for (int i = tail; i < int(s.events.size()); ++i) {
        if (startsWith(s.events[i], kRub + " ")) rubs.push_back(idOf(s.events[i]));
        if (startsWith(s.events[i], "sfx-stop ")) stops.push_back(s.events[i].substr(9));
    }
    EXPECT_EQ(stops, rubs);
    EXPECT_EQ(rubs.size(), 2u);
    EXPECT_EQ(story(s.withoutEffectIds(), tail),
              (std::vector<std::string>{kRub, "sfx-stop", kClickSound, kRub, kToolSound, kSparkleSound, "sfx-stop"}));
}

// --- incisions -------------------------------------------------------------------------------

TEST(SurgeryCutter, EachLineIsCutOnceAndItsTwoDropsGrowAndSlideApart) {
    // Back and forth over the first line only.
    // Below the lines to the first one, then back and forth over it only.
    ScriptRun s = first(firstUpTo("cutter") + kTail + "press cutter\nmove cutLines[0]+30,-60\nmove cutLines[0]+30,6\n"
                      "move cutLines[0]-30,6\nmove cutLines[0]+30,6\nmove cutLines[0]-30,6\nwait 0.6\n"
                      // Once it shows completely, passing over it again does not start it anew.
                      "move cutLines[0]+30,6\n"
                      "dump cutLines[0]\ndump cutLines[1]\n"
                      "dump bloodDrops[0]\ndump bloodDrops[5]\ndump bloodDrops[1]\n");
    expectClean(s);
    EXPECT_EQ(story(s, tailStart(s)), (std::vector<std::string>{kClickSound, kCut})) << "one cut, one sound";
    EXPECT_EQ(fieldOf(s.lastDump("cutLines[0]"), "opacity"), "255");
    EXPECT_EQ(fieldOf(s.lastDump("cutLines[0]"), "tag"), "11");
    EXPECT_EQ(fieldOf(s.lastDump("cutLines[1]"), "opacity"), "0");
    EXPECT_EQ(fieldOf(s.lastDump("cutLines[1]"), "tag"), "2");
    // 2.5 % of the width apart from where they were made: the mirrored one to the left.
    EXPECT_NEAR_POINT(posOf(s.lastDump("bloodDrops[0]")), (kite::Vec2{0.711874f * 640 + 16, 0.287084f * 960}));
    EXPECT_NEAR_POINT(posOf(s.lastDump("bloodDrops[5]")), (kite::Vec2{0.679999f * 640 - 16, 0.313751f * 960}));
    EXPECT_EQ(fieldOf(s.lastDump("bloodDrops[0]"), "scale"), "1.000,1.000");
    EXPECT_EQ(fieldOf(s.lastDump("bloodDrops[1]"), "scale"), "0.000,0.000");
}

TEST(SurgeryCutter, KeepsFollowingAfterAnEarlyReleaseAndEveryReleaseAsksAgain) {
    ScriptRun s = first(firstUpTo("cutter") + kTail +
                      // Two lines cut, let go: the stage stays open and the cut sound stops.
                      "press cutter\nmove cutLines[0]+30,6\nmove cutLines[1]-30,6\nrelease\n"
                      // A drag that begins far away still carries the cutter.
                      "press 100,700\nmove 120,700 steps 1\ndump cutter\n"
                      "move cutLines[2]+30,6\nmove cutLines[3]-30,6\nrelease\n"
                      // Let go before the last line has faded in: still open; the next release ends it.
                      "wait 0.6\ntap 100,700\nwait 1.1\ndump cutter\n");
    expectClean(s);
    const int tail = tailStart(s);
    EXPECT_EQ(fieldOf(s.dumps("cutter").at(0), "pos"), "120.000,700.000");
    EXPECT_EQ(fieldOf(s.dumps("cutter").at(0), "tag"), "1");
    // The cut sound starts at the first cut after the pick-up and stops at the release;
    // the drag that did not begin on the cutter cuts silently.
    EXPECT_EQ(story(s, tail), (std::vector<std::string>{kClickSound, kCut, "sfx-stop", kSparkleSound}));
    EXPECT_EQ(fieldOf(s.lastDump("cutter"), "tag"), "0");
    EXPECT_LT(posOf(s.lastDump("cutter")).y, -400) << "it has left with the tray";
}

// --- blood removal -----------------------------------------------------------------------------

// Over drop `i`, where the remover's nozzle sucks it up.
std::string overDrop(int i) { return "move bloodDrops[" + std::to_string(i) + "]+12,66\n"; }

TEST(SurgeryRemover, SucksOnlyFullyGrownDropsAndTheSuctionSoundAlwaysOpensAgain) {
    ScriptRun s = first(firstUpTo("remover") + kTail + "press bloodRemover\n" + overDrop(0) + overDrop(5) +
                      // Back over the shrinking drop 0: it is not taken again.
                      overDrop(0) + "dump bloodDrops[0]\nwait 3.1\n" +
                      // The sound gate is open again: a drop already gone still sounds.
                      overDrop(0) + "wait 0.1\n" + overDrop(5) + "wait 3.1\n" +
                      // Closed by a drop that was already gone, it opens again all the same.
                      overDrop(6) + "dump bloodDrops[6]\n");
    expectClean(s);
    const int tail = tailStart(s);
    EXPECT_EQ(story(s, tail), (std::vector<std::string>{kClickSound, kSucking, kSucking, kSucking}));
    const float shrinking = floatField(s.dumps("bloodDrops[0]").at(0), "scale");
    // Taken again it would be back at 0.9; the detour took more than 0.1 s of its shrinking.
    EXPECT_LT(shrinking, 0.8f) << "still shrinking from its first suck";
    EXPECT_GT(shrinking, 0.0f);
    const float taken = floatField(s.lastDump("bloodDrops[6]"), "scale");
    EXPECT_LE(taken, 0.9f) << "taken at full size, and shrinking";
    EXPECT_GT(taken, 0.8f);
}

TEST(SurgeryRemover, OnlyAReleaseOfADragBegunOnItAfterEveryDropIsGoneEndsTheStage) {
    std::string sucking = "press bloodRemover\n";
    for (int i : {0, 5, 6, 1, 2, 7, 3, 4}) sucking += overDrop(i);
    ScriptRun s = first(firstUpTo("remover") + kTail + sucking +
                      // Let go while the last drop still shrinks: nothing ends.
                      "release\nwait 1.1\n"
                      // A drag begun elsewhere carries the remover, clamped, but its release asks nothing.
                      "press 600,900\nmove 20,20 steps 1\ndump bloodRemover\nmove 640,960 steps 1\n"
                      "dump bloodRemover\nrelease\nwait 0.5\n"
                      // A touch that begins on it (its edge on the screen), let go: the stage ends.
                      "dump background\npress 620,590\nrelease\nwait 1.05\ndump bloodRemover\n");
    expectClean(s);
    std::vector<std::string> remover = s.dumps("bloodRemover");
    ASSERT_EQ(remover.size(), 3u);
    // The rectangle: 0.20625 .. 0.99375 of the width, 0.26875 .. 0.610416 of the height.
    EXPECT_EQ(fieldOf(remover[0], "pos"), "132.000,258.000");
    EXPECT_EQ(fieldOf(remover[1], "pos"), "636.000,585.999");
    EXPECT_EQ(countOf(s, kSparkleSound, tailStart(s)), 1);
    EXPECT_EQ(story(s, tailStart(s, "background", 1)),
              (std::vector<std::string>{kClickSound, "sfx-stop-all", kSparkleSound, "sfx-stop-all", kToolSound}))
        << "the end of the stage, then the picker buttons a second later";
    EXPECT_EQ(posOf(remover[2]).x, 1111) << "it has left to the right";
}

// --- pickers and zoom --------------------------------------------------------------------------

TEST(SurgeryPickers, OnlyTheSecondPickerToArriveStartsTheZoom) {
    struct Case {
        const char* firstPicker;
        const char* secondPicker;
    };
    for (const Case& c : {Case{"lowerPicker", "upperPicker"}, Case{"upperPicker", "lowerPicker"}}) {
        SCOPED_TRACE(std::string(c.firstPicker) + " first");
        const std::string a = c.firstPicker, b = c.secondPicker;
        ScriptRun s = first(firstUpTo("pickers") + kTail + "tap " + a + "Button\ntap " + a +
                          "\nwait 1.5\ndump NimboSurgery\ndump " + a + "\ntap " + b + "Button\ntap " + b +
                          "\nwait 1.1\ndump NimboSurgery\nwait 2\ndump NimboSurgery\n");
        expectClean(s);
        std::vector<std::string> layer = s.dumps("NimboSurgery");
        ASSERT_EQ(layer.size(), 3u);
        EXPECT_EQ(fieldOf(layer[0], "scale"), "1.000,1.000") << "one picker in place: no zoom";
        EXPECT_EQ(fieldOf(layer[0], "pos"), "0.000,0.000");
        const kite::Vec2 spot = a == "lowerPicker" ? kite::Vec2{0.515417f * 640, 0.222f * 960}
                                                   : kite::Vec2{0.515417f * 640, 0.385f * 960};
        EXPECT_NEAR_POINT(posOf(s.lastDump(a)), spot);
        EXPECT_EQ(story(s, tailStart(s)), (std::vector<std::string>{kClickSound, kClickSound, kClickSound, kClickSound, kToolSound}))
            << "the tray leaves once, at the second arrival";
        EXPECT_EQ(fieldOf(layer[2], "scale"), "2.000,2.000");
        EXPECT_EQ(fieldOf(layer[2], "pos"), "3.200,288.000");
    }
}

// --- stitching ---------------------------------------------------------------------------------

TEST(SurgeryStitching, PointsAreTakenStrictlyInOrderAndNeverTwoInOneMove) {
    // Up off the wound, along it to the sixth point and down onto it: that point is not
    // the next one. Then to the right over the first: from there on, in order.
    ScriptRun s = second(secondUpTo("stitching") + kTail + "press stitchingMachine\nmove 500,300\nmove 382,300\n"
                       "move 382,280\ndump stitchingMachine\nwait 0.1\n" + kTail +
                       "move 446,280\nwait 1.1\nmove 300,280 steps 60\n");
    expectClean(s);
    EXPECT_EQ(fieldOf(s.dumps("stitchingMachine").at(0), "pos"), "382.000,280.000");
    EXPECT_EQ(s.count(kStitchLog, tailStart(s)), s.count(kStitchLog, tailStart(s, "background", 1))) << "no stitch on a later point";
    std::vector<double> stitches = timesOf(s, kStitch, tailStart(s, "background", 1));
    ASSERT_GE(stitches.size(), 3u) << s.dump();
    for (size_t i = 1; i < stitches.size(); ++i) EXPECT_GT(stitches[i], stitches[i - 1] + kTick / 2) << "one per move";
}

TEST(SurgeryStitching, TheLastTwoComeOnTwoSuccessiveMovesAndThenOnlyThePageTurns) {
    ScriptRun s = second(secondUpTo("last stitch") + kTail + "move 335,280 steps 1\ndump needle\nmove 334,280 steps 1\n"
                       // Further drags and touches change nothing.
                       "move 300,280 steps 4\nrelease\npress stitchingMachine\nmove stitchingMachine+5,0\nrelease\n"
                       "wait 2.5\n");
    expectClean(s);
    const int tail = tailStart(s);
    EXPECT_EQ(s.count(kStitchLog, 0), 10);
    std::vector<double> stitches = timesOf(s, kStitch, tail);
    ASSERT_EQ(stitches.size(), 2u) << s.dump();
    EXPECT_NEAR(stitches[1] - stitches[0], kTick, 1e-3) << "successive ticks";
    EXPECT_EQ(fieldOf(s.lastDump("needle"), "visible"), "1");
    EXPECT_EQ(story(s, tail),
              (std::vector<std::string>{kStitchLog, kRunningLog, kStitch, kOuch,  // the ninth
                                        kStitchLog, kRunningLog, kStitch, kOuch,  // the tenth
                                        kSparkleSound, kLeavingLog, "sfx sounds/Baby Cry-1.wav loop=1",
                                        "replace NimboInjectionScene pageturn 1"}));
    EXPECT_NEAR(timeOf(s, "replace NimboInjectionScene pageturn 1"), stitches[1] + 2, 2 * kTick);
    // After the tenth stitch no move reaches the machine any more.
    EXPECT_EQ(s.count("log ssss", s.indexOf(kLeavingLog)), 0);
}

TEST(SurgeryStitching, TheMachineFollowsOnlyWhileTheFingerStaysOnItAndTheTrayLeavesOnce) {
    ScriptRun s = second(
        // While the pickers close, touches of every phase change nothing.
        "wait 0.3\ntap 330,266\ndrag 100,100 500,500 steps 3\ndrag 329,100 329,431 steps 3\nwait 2.3\n" + kTail +
        // The first drag of the stage, far from the machine: it stays, the tray leaves.
        "press 100,800\nmove 120,800 steps 2\nrelease\ndump stitchingMachine\nwait 1.1\ndump tray\n"
        // A fast drag leaves the machine's box in one move: dropped where it was.
        "press stitchingMachine\nmove stitchingMachine-20,40 steps 2\nmove 100,700 steps 1\nmove 90,700 steps 1\n"
        "release\ndump stitchingMachine\n");
    expectClean(s);
    const int tail = tailStart(s);
    EXPECT_EQ(story(s, s.indexOf("scene MainScene") + 1),
              (std::vector<std::string>{"sfx-stop-all", "log dsadasdasdasdasd", kToolSound, kToolSound}))
        << "the closing, the machine's arrival and the tray's one departure";
    EXPECT_GT(timeOf(s, kToolSound, tail), 0) << "the tray left at the first drag";
    std::vector<std::string> machine = s.dumps("stitchingMachine");
    ASSERT_EQ(machine.size(), 2u);
    EXPECT_EQ(fieldOf(machine[0], "pos"), "500.000,220.000");
    EXPECT_EQ(posOf(s.lastDump("tray")).y, -211);
    EXPECT_NEAR_POINT(posOf(machine[1]), (kite::Vec2{480, 260}));
}

TEST(SurgeryStitching, EachStitchShowsTheFrameOfItsCountTheFirstOneAsBefore) {
    BuiltScene<NimboSurgery> built([] { routing::babyScreen = 1; });
    NimboSurgery& scene = built.scene();
    auto* machine = built.node("stitchingMachine");
    auto* frames = static_cast<kite::Sprite*>(built.node("stitchFrames"));
    ASSERT_TRUE(machine && frames);
    scene.stich();
    // Built outside a run, nothing moves by itself: the machine is put where the finger
    // starts, and each call is one move step, the needle 52 points left of it.
    const float xs[] = {394.4782f, 380.4782f, 370.4782f, 358.4782f, 348.4782f,
                        330.4782f, 316.4782f, 296.47818f, 270.47818f, 270.47818f};
    machine->setPosition({xs[0] + 52, 280});
    std::vector<std::string> shown;
    for (float x : xs) {
        scene.stichingmachineistouched({x + 52, 280});
        shown.push_back(frames->spriteFrame()->name);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"f1.png", "f2.png", "f3.png", "f4.png", "f5.png", "f6.png", "f7.png",
                                               "f8.png", "f9.png", "f10.png"}));
    // Done: a further step changes nothing.
    scene.stichingmachineistouched({xs[9] + 52, 280});
    EXPECT_EQ(frames->spriteFrame()->name, "f10.png");
    // Three lines a stitch ("ssss" at the move, two at the stitch), one as the machine leaves.
    EXPECT_EQ(kite::eventLog().linesOfKind("log").size(), 3u * 10 + 1);
}

}  // namespace
