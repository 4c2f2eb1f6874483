// The baby's bath as the child plays it: gesture scripts run headless and read back from
// the event log (sounds, debug lines, node dumps, scene changes, in the order they
// happened). Focused cases replay the main script up to one of its "# == NAME" markers
// and go on from there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tests/scenes/SceneTestSupport.h"

namespace {

using namespace scenetest;

const std::string kMainScript = sceneScript("spa");
const std::string kShowerPickUp = "sfx sounds/shower2.wav loop=0";
const std::string kShowerLoop = "sfx sounds/shower2.wav loop=1";
const std::string kScrub = "sfx sounds/Brush Scrub.wav loop=1";
const std::string kCry = "sfx sounds/Baby Cry.wav loop=1";
const std::string kGiggle = "sfx sounds/Baby Giggle.wav loop=0";
const std::string kStopAll = "sfx-stop-all";
const std::string kSoapBack = "log avhlvaksfsajga";
const std::string kLetGo = "log dfshfgldsagfbas";
constexpr kite::Size kWin{640, 960};

// Runs start in the bath; the tests compare what is heard.
const SceneScript kBath{"BabySpaScene", kMainScript};

// The tail's events of the given kinds (all of them when `kinds` is empty).
std::vector<std::string> tailOf(const ScriptRun& s, const std::vector<std::string>& kinds = {}) {
    std::vector<std::string> tail(s.events.begin() + tailStart(s) + 1, s.events.end());
    return kinds.empty() ? tail : ofKinds(tail, kinds);
}

// Events strictly between the first dump of `from` (after `start`) and the next dump of `to`.
std::vector<std::string> between(const ScriptRun& s, const std::string& from, const std::string& to, int start = 0) {
    std::vector<std::string> kept;
    int i = start;
    while (i < int(s.events.size()) && !startsWith(s.events[i], "node " + from + " ")) ++i;
    for (++i; i < int(s.events.size()) && !startsWith(s.events[i], "node " + to + " "); ++i) kept.push_back(s.events[i]);
    return kept;
}

std::string seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", s);
    return text;
}

kite::Vec2 inWindow(double fx, double fy) { return {float(fx * kWin.width), float(fy * kWin.height)}; }

int opacityOf(const std::string& dump) { return std::stoi(fieldOf(dump, "opacity")); }

const std::vector<std::string> kSounds = {"sfx", "sfx-stop", "sfx-stop-all"};

// --- the whole bath ---------------------------------------------------------------------

TEST(SpaPlaythrough, SevenTasksInOrderThenNextTurnsThePageToTheClosingScene) {
    ScriptRun s = runScriptFile(kMainScript, startingIn("BabySpaScene")).withoutEffectIds();
    expectClean(s);
    ScriptRun bath = s.whileRunning("BabySpaScene");
    // What the child hears, task by task, in the order it comes.
    const std::vector<std::string> story = {
        kClickSound,        kClickSound,       kSparkleSound,                             // the bottle pours: rubbing opens
        kScrub,        kCry,         kStopAll,     kScrub,  kCry,          // two rubbing touches
        kStopAll,      kSparkleSound,                                           // foam done: the shower comes
        kShowerPickUp, kShowerLoop,  kCry,         kStopAll, kSparkleSound,     // rinsed: the soap opens
        kSoapBack,     kClickSound,       kScrub,       kCry,    kStopAll,      // soaping, let go
        kLetGo,        kSoapBack,    kStopAll,     kSparkleSound,               // ... soaped: the shower again
        kShowerPickUp, kShowerLoop,  kCry,         kStopAll, kSparkleSound,     // rinsed: the towel opens
        kClickSound,        kStopAll,     kSparkleSound,                             // dried: the toy opens
        kClickSound,        kGiggle,      kSparkleSound,                             // the laugh, then next shows
        kClickSound,        "replace LastScene pageturn 1",
    };
    int at = 0;
    for (const std::string& step : story) {
        at = bath.indexOf(step, at);
        ASSERT_GE(at, 0) << "missing or out of order: " << step << "\n" << bath.dump();
        ++at;
    }
    // A celebration at each of the six unlocks and one at the end.
    EXPECT_EQ(bath.count(kSparkleSound), 7);
    EXPECT_EQ(bath.count("replace LastScene pageturn 1"), 1);
    // The closing scene runs once the 1 s page turn is over.
    std::vector<LogLine> turn = s.startingWith("replace LastScene"), arrived = s.startingWith("scene LastScene");
    ASSERT_EQ(turn.size(), 1u);
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_NEAR(arrived[0].t - turn[0].t, 1.0, 0.02);
}

TEST(SpaPlaythrough, TheBottleLeavesAtItsOwnHeightForGoodAndTheDropRestsOnTheHead) {
    ScriptRun s = kBath.play(kBath.upTo("rub") + "wait 2\ndump shampooBottle\ndump shampooDrop\n");
    expectClean(s);
    const std::string bottle = s.lastDump("shampooBottle");
    EXPECT_NEAR_POINT(posOf(bottle), inWindow(1.888888, .813343));
    EXPECT_EQ(fieldOf(bottle, "rot"), "0.000");
    EXPECT_EQ(fieldOf(bottle, "tag"), "0");
    EXPECT_NEAR_POINT(posOf(s.lastDump("shampooDrop")), inWindow(.552, .728636));
    // Far past the right edge, whatever its width.
    EXPECT_GT(posOf(bottle).x, kWin.width + 200);
}

TEST(SpaPlaythrough, TheBabyBlinksAndTheWaterBobsThroughTheWholeBath) {
    // A look at the eyes and the water after every wait of the main script.
    std::istringstream in(kBath.upTo("next"));
    std::string script;
    for (std::string line; std::getline(in, line);) {
        script += line + "\n";
        if (startsWith(line, "wait ")) script += "dump eyesClosed\ndump bathWater1\ndump bathWater2\n";
    }
    ScriptRun s = kBath.play(script);
    expectClean(s);
    const kite::Vec2 water1 = inWindow(.390489, .379669), water1Low = inWindow(.390489, .354018);
    const kite::Vec2 water2 = inWindow(.624719, .484526), water2Low = inWindow(.624719, .458771);
    // The loops take their first step in the tick after the scene starts running.
    const std::vector<LogLine> started = s.startingWith("scene BabySpaScene");
    ASSERT_EQ(started.size(), 1u);
    int looked = 0;
    for (const LogLine& l : s.lines) {
        const double ran = l.t - started[0].t, blink = std::fmod(ran, 3.45), bob = std::fmod(ran, 4.0);
        if (startsWith(l.text, "node eyesClosed ")) {
            // A blink from 1 s to 1.25 s of every 3.45 s; the instants next to an edge are skipped.
            if (std::fabs(blink - 1) < 0.05 || std::fabs(blink - 1.25) < 0.05) continue;
            EXPECT_EQ(opacityOf(l.text), blink > 1 && blink < 1.25 ? 255 : 0) << l.t;
            ++looked;
        } else if (startsWith(l.text, "node bathWater1 ")) {
            // Up for 2 s, down for 2 s; in the first lap it is up already and stays still.
            const double up = ran < 4 ? water1.y : water1Low.y + (water1.y - water1Low.y) * bob / 2;
            const double y = bob < 2 ? up : water1.y + (water1Low.y - water1.y) * (bob - 2) / 2;
            EXPECT_NEAR(posOf(l.text).y, y, 1.0) << l.t;
        } else if (startsWith(l.text, "node bathWater2 ")) {
            const double y = bob < 2 ? water2.y + (water2Low.y - water2.y) * bob / 2
                                     : water2Low.y + (water2.y - water2Low.y) * (bob - 2) / 2;
            EXPECT_NEAR(posOf(l.text).y, y, 1.0) << l.t;
        }
    }
    EXPECT_GT(looked, 8);
}

// --- gates --------------------------------------------------------------------------------

TEST(SpaGates, OnlyTheArmedTaskReacts) {
    struct Case {
        const char* stage;  // marker, or "" for the start
        std::string deadTouches;
        std::string armedButton;
        std::string pickUpSound;
    };
    const std::string rubs = "rub headZone 5\nrub bodyZone 5\n";
    const Case cases[] = {
        {"", "tap soapButton\ntap showerButton\ntap towelButton\ntap toyButton\n" + rubs + "back\n", "shampooButton",
         kClickSound},
        {"soap", "tap shampooButton\ntap showerButton\ntap towelButton\ntap toyButton\nrub headZone 5\n", "soapButton",
         kClickSound},
        {"rinse soap", "tap shampooButton\ntap soapButton\ntap towelButton\ntap toyButton\n" + rubs, "showerButton",
         kShowerPickUp},
        {"dry", "tap shampooButton\ntap soapButton\ntap showerButton\ntap toyButton\n" + rubs, "towelButton", kClickSound},
        {"toy", "tap shampooButton\ntap soapButton\ntap showerButton\ntap towelButton\n" + rubs, "toyButton", kClickSound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.stage ? c.stage : "start");
        const std::string prefix = *c.stage ? kBath.upTo(c.stage) : "wait 0.2\n";
        ScriptRun s = kBath.play(prefix + kTail + c.deadTouches + "dump headZone\npress " + c.armedButton + "\n");
        expectClean(s);
        // Nothing at all answers the other buttons, the head, the body or the back key.
        EXPECT_EQ(between(s, "background", "headZone", tailStart(s)), std::vector<std::string>{}) << s.dump();
        EXPECT_EQ(tailOf(s, {"sfx"}), std::vector<std::string>{c.pickUpSound});
    }
}

TEST(SpaGates, AToolLetGoGoesHomeOverItsTripTimeWithItsButtonDeadAndIsReArmedOnArrival) {
    struct Case {
        const char* tool;
        const char* stage;  // marker, or "" for the start
        const char* button;
        kite::Vec2 letGo;   // away from every target
        kite::Vec2 home;
        std::string pickUpSound;
        bool guideComesBack;
    };
    const Case cases[] = {
        {"shampooBottle", "", "shampooButton", {300, 500}, inWindow(.11225, .090633), kClickSound, true},
        {"shower", "rinse shampoo", "showerButton", {100, 500}, inWindow(.516927, .095703), kShowerPickUp, true},
        {"soap", "soap", "soapButton", {150, 600}, inWindow(.299843, .066219), kClickSound, true},
        {"shower", "rinse soap", "showerButton", {100, 500}, inWindow(.516927, .095703), kShowerPickUp, true},
        {"towel", "dry", "towelButton", {100, 300}, inWindow(.696697, .033992), kClickSound, true},
        // A toy dropped short brings the hand back too, or the child is left with nothing.
        {"toy", "toy", "toyButton", {450, 300}, inWindow(.871458, .082821), kClickSound, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tool) + " at " + (*c.stage ? c.stage : "start"));
        const double trip = (c.letGo.x + c.letGo.y) / 3300;
        const std::string tool = c.tool, button = c.button;
        ScriptRun s = kBath.play((*c.stage ? kBath.upTo(c.stage) : "wait 0.2\n") + kTail + "press " + button + "\nmove " +
                         point(c.letGo) + " steps 1\nrelease\n" + "expect " +
                         (c.guideComesBack ? "visible" : "hidden") + " handGuide\n" + "wait " + seconds(trip - 0.1) +
                         "\ndump " + tool + "\ntap " + button + "\nwait 0.2\ndump " + tool + "\npress " + button +
                         "\nexpect visible " + tool + "\n");
        expectClean(s);
        const std::vector<std::string> dumps = s.dumps(tool);
        ASSERT_GE(dumps.size(), 2u);
        const std::string onTheWay = dumps[dumps.size() - 2], back = dumps.back();
        // On its way: shown, let go, as far along as its trip time says.
        EXPECT_EQ(fieldOf(onTheWay, "visible"), "1");
        EXPECT_EQ(fieldOf(onTheWay, "tag"), "0");
        const double along = std::lround((trip - 0.1) * 60) / 60.0 / trip;
        const kite::Vec2 expected = c.letGo + (c.home - c.letGo) * float(along);
        EXPECT_NEAR(posOf(onTheWay).x, expected.x, 1.0);
        EXPECT_NEAR(posOf(onTheWay).y, expected.y, 1.0);
        // Its button did nothing meanwhile; home it hides, and the button gives it again.
        EXPECT_EQ(ofKinds(between(s, tool, tool, tailStart(s)), {"sfx"}), std::vector<std::string>{});
        EXPECT_EQ(fieldOf(back, "visible"), "0");
        EXPECT_NEAR_POINT(posOf(back), c.home);
        EXPECT_EQ(s.count(c.pickUpSound, tailStart(s)), 2);
        EXPECT_EQ(s.count(kSparkleSound, tailStart(s)), 0) << "nothing was finished";
    }
}

// --- rubbing counts ---------------------------------------------------------------------------

TEST(SpaRubbing, TheHeadTakesExactlyAHundredMovesInsideItsZoneOverSeveralTouches) {
    ScriptRun s = kBath.play(kBath.upTo("rub") + kTail +
                     "rub headZone 60\n"
                     "press headZone\nmove headZone+60,0 steps 39\n"
                     // Rubbing beside the head and over the body adds nothing.
                     "move headZone+130,0 steps 1\nmove headZone+130,-300 steps 30\nrelease\n"
                     "wait 0.5\nexpect visible shampooFoam[98]\ndump headZone\n"
                     "press headZone-130,0\nmove headZone-100,0 steps 1\nwait 0.1\ndump bodyZone\n"
                     "expect visible shampooFoam[99]\nexpect hidden shower\n");
    expectClean(s);
    const int tail = tailStart(s);
    EXPECT_EQ(s.count(kSparkleSound, tail), 1);
    // Only the hundredth move inside the zone finishes the foam and opens the shower.
    EXPECT_EQ(ofKinds(between(s, "headZone", "bodyZone", tail), {"sfx", "sfx-stop-all"}),
              (std::vector<std::string>{kScrub, kCry, kStopAll, kSparkleSound}));
}

TEST(SpaRubbing, TheBodyTakesExactlyTwoHundredSoapMovesOverSeveralTouches) {
    ScriptRun s = kBath.play(kBath.upTo("soap") + kTail +
                     "press soapButton\nmove bodyZone steps 1\nmove bodyZone+40,0 steps 100\n"
                     "move bodyZone-40,0 steps 49\nrelease\nwait 0.5\n"
                     // Moves with the soap away from the body add nothing.
                     "press soapButton\nmove 150,600 steps 1\nmove 150,700 steps 29\n"
                     "move bodyZone steps 1\nmove bodyZone+40,0 steps 48\nwait 1\n"
                     "expect visible soapFoam[198]\ndump headZone\n"
                     "move bodyZone steps 1\nrelease\nwait 0.5\ndump bodyZone\n"
                     "expect visible soapFoam[199]\ndump soap\n");
    expectClean(s);
    const int tail = tailStart(s);
    // Let go after 150: the soap went home and came back armed, with nothing finished.
    EXPECT_EQ(s.count(kLetGo, tail), 1);
    std::vector<std::string> before = tailOf(s);
    before.resize(std::find_if(before.begin(), before.end(),
                               [](const std::string& e) { return startsWith(e, "node headZone "); }) -
                  before.begin());
    EXPECT_EQ(ofKinds(before, {"sfx"}), (std::vector<std::string>{kClickSound, kScrub, kCry, kClickSound, kScrub, kCry}));
    // The two hundredth finishes: quiet, and once the soap is home the shower is next.
    const std::vector<std::string> last = ofKinds(between(s, "headZone", "bodyZone", tail), {"sfx", "sfx-stop-all"});
    EXPECT_EQ(last, (std::vector<std::string>{kStopAll, kSparkleSound}));
    // It stays in sight on its button from then on.
    EXPECT_EQ(fieldOf(s.lastDump("soap"), "visible"), "1");
    EXPECT_NEAR_POINT(posOf(s.lastDump("soap")), inWindow(.299843, .066219));
}

TEST(SpaRubbing, LiftingTheFingerStopsTheScrubAndTheCryingUntilTheNextStep) {
    struct Case {
        const char* what;
        const char* stage;
        std::string touches;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"rubbing the head", "rub", "rub headZone 10\nrub headZone 10\n",
         {kScrub, kCry, kStopAll, kScrub, kCry, kStopAll}},
        {"soaping the body", "soap",
         "press soapButton\nmove bodyZone steps 5\nrelease\nwait 0.5\npress soapButton\nmove bodyZone steps 5\nrelease\n",
         {kClickSound, kScrub, kCry, kStopAll, kClickSound, kScrub, kCry, kStopAll}},
        {"rinsing", "rinse shampoo",
         "press showerButton\nmove 100,500 steps 3\nrelease\nwait 0.6\npress showerButton\nmove 100,500 steps 3\n"
         "release\n",
         {kShowerPickUp, kShowerLoop, kCry, kStopAll, kShowerPickUp, kShowerLoop, kCry, kStopAll}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptRun s = kBath.play(kBath.upTo(c.stage) + kTail + c.touches);
        expectClean(s);
        EXPECT_EQ(tailOf(s, kSounds), c.heard);
    }
}

// --- rinsing -------------------------------------------------------------------------------

TEST(SpaRinse, EndsOnlyOnTheFirstMoveAfterTheLastFoamHasFadedWithTheShowerHeld) {
    // A hundred rubs at two spots, so one move of the shower hits all the foam at once.
    const std::string spray = "move headZone+0,20 steps 1\n";
    ScriptRun s = kBath.play(kBath.upTo("rub") + "rub headZone 100\nwait 0.2\n" + kTail +
                     // Still crying from the rubbing, before the shower is even taken.
                     "dump faceSad\npress showerButton\n" + spray +
                     // Half faded; spraying it again does not start it over.
                     "wait 0.35\ndump shampooFoam[0]\n" + spray + "wait 0.35\ndump shampooFoam[0]\n" +
                     // 1.65 s after the hit the foam is still in its list: this move ends nothing.
                     "wait 0.95\n" + spray + "wait 0.05\n" +
                     // Gone now, but holding still ends nothing either.
                     "wait 1\ndump faceSad\ndump headZone\n" + spray +
                     "dump faceSad\ndump faceSmile2\ndump shower\nwait 0.5\ndump bodyZone\ndump shower\n");
    expectClean(s);
    const int tail = tailStart(s);
    const std::vector<std::string> foam = s.dumps("shampooFoam[0]");
    ASSERT_EQ(foam.size(), 2u);
    EXPECT_EQ(opacityOf(foam[0]), 127) << "halfway through its 0.7 s fade";
    EXPECT_EQ(opacityOf(foam[1]), 0) << "its first fade ended; it was not hit again";
    // Nothing finished before the last move; the crying face held all along.
    EXPECT_EQ(ofKinds(between(s, "background", "headZone", tail), {"sfx", "sfx-stop", "sfx-stop-all"}),
              (std::vector<std::string>{kShowerPickUp, kShowerLoop, kCry}));
    const std::vector<std::string> sad = s.dumps("faceSad");
    ASSERT_EQ(sad.size(), 3u);
    EXPECT_EQ(opacityOf(sad[0]), 255);
    EXPECT_EQ(opacityOf(sad[1]), 255);
    // The next move finishes: quiet, the resting face, the shower home in 0.4 s, the soap next.
    const std::vector<std::string> done = ofKinds(between(s, "headZone", "bodyZone", tail), {"sfx", "sfx-stop", "sfx-stop-all"});
    ASSERT_EQ(done.size(), 3u);
    EXPECT_TRUE(startsWith(done[0], "sfx-stop ")) << "the shower loop by its id";
    EXPECT_EQ(done[1], kStopAll);
    EXPECT_EQ(done[2], kSparkleSound);
    EXPECT_EQ(opacityOf(sad[2]), 0);
    EXPECT_EQ(opacityOf(s.lastDump("faceSmile2")), 255);
    const std::vector<std::string> shower = s.dumps("shower");
    ASSERT_EQ(shower.size(), 2u);
    EXPECT_EQ(fieldOf(shower[0], "tag"), "0");
    EXPECT_EQ(fieldOf(shower[1], "visible"), "0");
    EXPECT_NEAR_POINT(posOf(shower[1]), inWindow(.516927, .095703));
    EXPECT_EQ(s.count(kSoapBack, tail), 1);
}

// --- drying and the toy ------------------------------------------------------------------------

TEST(SpaDrying, TheTowelCannotFinishWhileTheDropsFadeInThenTakes85MovesAndOneMore) {
    ScriptRun s = kBath.play(kBath.upTo("dry") + kTail +
                     "dump waterDrops\npress towelButton\nmove waterDrops steps 1\nmove waterDrops+40,0 steps 59\n"
                     "dump waterDrops\nrelease\nwait 3\ndump waterDrops\n"
                     "press towelButton\nmove waterDrops steps 1\nmove waterDrops+40,0 steps 84\n"
                     "dump waterDrops\ndump headZone\nmove waterDrops steps 1\nrelease\nwait 0.6\ndump bodyZone\n");
    expectClean(s);
    const int tail = tailStart(s);
    const std::vector<std::string> drops = s.dumps("waterDrops");
    ASSERT_EQ(drops.size(), 4u);
    // Still gathering after the rinse; sixty towel moves meanwhile only watch them grow.
    EXPECT_GT(opacityOf(drops[0]), 0);
    EXPECT_LT(opacityOf(drops[0]), 255);
    EXPECT_GT(opacityOf(drops[1]), opacityOf(drops[0]));
    // All there: 85 moves of 3 take them away; the towel was let go once in between.
    EXPECT_EQ(opacityOf(drops[2]), 255);
    EXPECT_EQ(opacityOf(drops[3]), 0);
    EXPECT_EQ(s.count(kLetGo, tail), 1);
    EXPECT_EQ(ofKinds(between(s, "background", "headZone", tail), {"sfx"}), (std::vector<std::string>{kClickSound, kClickSound}));
    // The next move finishes the drying; the toy is unlocked once the towel is home.
    EXPECT_EQ(ofKinds(between(s, "headZone", "bodyZone", tail), {"sfx", "sfx-stop-all"}),
              (std::vector<std::string>{kStopAll, kSparkleSound}));
}

TEST(SpaToy, OnceTheToyIsInTheBathOnlyNextReacts) {
    ScriptRun s = kBath.play(kBath.upTo("next") + kTail +
                     "tap shampooButton\ntap soapButton\ntap showerButton\ntap towelButton\ntap toyButton\n"
                     "rub headZone 5\nrub bodyZone 5\ndrag toyTarget waterDrops\nback\nwait 2\n"
                     "expect hidden handGuide\ndump toy\ndump faceSmile2\ndump faceSmile1\n"
                     "tap nextButton\nwait-scene LastScene\n");
    expectClean(s);
    std::vector<std::string> quiet = tailOf(s);
    quiet.resize(std::find_if(quiet.begin(), quiet.end(), [](const std::string& e) { return e == kClickSound; }) -
                 quiet.begin());
    EXPECT_EQ(ofKinds(quiet, {"sfx", "sfx-stop", "sfx-stop-all", "log", "host", "replace"}), std::vector<std::string>{});
    // The toy stays in the bath; the gentle smile is back after the laugh.
    EXPECT_NEAR_POINT(posOf(s.lastDump("toy")), inWindow(.22077, .522936));
    EXPECT_EQ(opacityOf(s.lastDump("faceSmile2")), 255);
    EXPECT_EQ(opacityOf(s.lastDump("faceSmile1")), 0);
    // Next clicks and turns the page; the closing scene runs once the turn is over.
    const std::vector<std::string> leaving = ofKinds(tailOf(s), {"sfx", "replace", "scene"});
    ASSERT_GE(leaving.size(), 3u);
    EXPECT_EQ(leaving[0], kClickSound);
    EXPECT_EQ(leaving[1], "replace LastScene pageturn 1");
    EXPECT_EQ(leaving.back(), "scene LastScene");
}

}  // namespace
