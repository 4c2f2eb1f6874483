// Feeding the mother as the child plays it: gesture scripts run headless and are read
// back from the event log (sounds, node dumps, debug lines, the scene swap). Where a
// drag must stop a point short of the face, the path is worked out from the boxes of a
// freshly built scene, so the placeholder pictures may have any size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetRoot.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/automation/EventLog.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "scenes/mothercare/MommyCare.h"
#include "tests/scenes/SceneTestSupport.h"

namespace {

using namespace scenetest;

const std::string kPraise[] = {"sounds/delicious.wav", "sounds/Sweet.wav", "sounds/Tasty.wav", "sounds/Yummy.wav"};

const std::string kFeedApple = "drag appleItem faceSimple\nwait 2.1\n";
const std::string kFeedBanana = "drag bananaItem faceSimple\nwait 2.1\n";
const std::string kFeedStrawberries =
    "drag strawberryItem1 faceSimple\nwait 2.1\ndrag strawberryItem2 faceSimple\nwait 2.1\n";
const std::string kFeedCherries =
    "drag cherryItem1 faceSimple\nwait 2.1\ndrag cherryItem2 faceSimple\nwait 2.1\n"
    "drag cherryItem3 faceSimple\nwait 2.1\n";

using Event = LogLine;

// The lines from the moment MommyCare runs until the next scene does; `all` keeps the
// whole run for the clean-run checks.
struct FeedingRun : ScriptRun {
    std::vector<std::string> all;
};

FeedingRun playFile(const std::string& path) {
    ScriptRun whole = runScriptFile(path, startingIn( MommyCare::className));
    FeedingRun s;
    static_cast<ScriptRun&>(s) = whole.whileRunning(MommyCare::className);
    s.all = whole.events;
    return s;
}

FeedingRun play(const std::string& script) { return playFile(writeTempScript(script)); }

void expectClean(const FeedingRun& s) { expectCleanLog(s.exitCode, s.all, s.usage); }

// What the child hears and what leaves the scene: sounds by their role, and the swap.
std::vector<std::string> story(const ScriptRun& s) {
    std::vector<std::string> kept;
    for (const std::string& e : s.events) {
        if (kindOf(e) == "replace") kept.push_back(e);
        if (kindOf(e) != "sfx") continue;
        std::string path = e.substr(4, e.find(" loop=") - 4);
        if (std::find(std::begin(kPraise), std::end(kPraise), path) != std::end(kPraise)) path = "praise";
        if (path == "sounds/Eating.wav") path = "eat";
        if (path == "sounds/Drink.wav") path = "drink";
        if (path == "sounds/click.mp3") path = "click";
        kept.push_back(path);
    }
    return kept;
}

std::vector<LogLine> matching(const ScriptRun& s, const std::string& prefix) { return s.startingWith(prefix); }

std::vector<std::string> dumps(const ScriptRun& s, const std::string& name) { return s.dumps(name); }

using BuiltMommyCare = BuiltScene<MommyCare>;

// The tray's boxes at creation, in design points.
std::map<std::string, kite::Rect> layoutBoxes() {
    BuiltMommyCare built;
    std::map<std::string, kite::Rect> boxes;
    for (const char* name : {"appleItem", "bananaItem", "faceSimple", "strawberryItem1", "strawberryItem2",
                             "cherryItem1", "cherryItem2", "cherryItem3", "juiceBox1", "juiceBox2"})
        boxes[name] = built.box(name);
    return boxes;
}

TEST(MommyCare, MainScriptFeedsEverythingInOrderAndLeadsToTheCheckUp) {
    FeedingRun s = playFile(PLUMORA_SOURCE_DIR "/scripts/mothercare.play");
    expectClean(s);

    std::vector<std::string> heard = story(s);
    std::vector<std::string> expected;
    for (int food = 0; food < 7; ++food) expected.insert(expected.end(), {"eat", "praise"});
    for (int box = 0; box < 2; ++box) expected.insert(expected.end(), {"drink", "praise"});
    expected.push_back("click");
    ASSERT_EQ(heard.size(), expected.size() + 1) << joined(heard);
    EXPECT_EQ(std::vector<std::string>(heard.begin(), heard.end() - 1), expected) << joined(heard);
    // Straight on, without a transition.
    EXPECT_TRUE(startsWith(heard.back(), "replace CheckUpScene none")) << heard.back();

    // The hand tilts at the apple, reaches the mouth, jumps back and tilts again; the
    // hidden next control is already pulsing.
    const std::vector<std::string> guide = {
        "node handGuide pos=166.922,602.015 scale=1.000,1.000 rot=-10.000 opacity=255 visible=1 tag=-1 world=166.922,602.015",
        "node handGuide pos=352.948,722.195 scale=1.000,1.000 rot=-10.000 opacity=255 visible=1 tag=-1 world=352.948,722.195",
        "node handGuide pos=166.922,602.015 scale=1.000,1.000 rot=-5.000 opacity=255 visible=1 tag=-1 world=166.922,602.015",
    };
    EXPECT_EQ(dumps(s, "handGuide"), guide) << joined(s.all);
    std::vector<std::string> next = dumps(s, "nextButton");
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(fieldOf(next[0], "scale"), "0.900,0.900") << next[0];
    EXPECT_EQ(fieldOf(next[0], "visible"), "0") << next[0];

    EXPECT_EQ(matching(s, "log bnana->isVisible Began").size(), 1u);
    EXPECT_FALSE(matching(s, "log bnana->isVisible Moved").empty());
    EXPECT_EQ(matching(s, "log bananaanimvisible").size(), 1u);
    // The title music simply plays on.
    EXPECT_TRUE(matching(s, "music").empty()) << joined(s.all);
}

// Carries an item from the tray in small steps (the apple and banana must stay under the
// finger) until its box just reaches the face's, so that it is fed on the last move.
std::string feedOnLastMove(const kite::Rect& item, const kite::Rect& face) {
    const kite::Vec2 touching{face.minX() - item.size.width / 2 + 1, face.midY()};
    const float step = std::min(item.size.width, item.size.height) / 4;
    const int steps = int(std::ceil((touching - item.center()).length() / step)) + 1;
    return "press " + point(item.center()) + "\nmove " + point(touching) + " steps " + std::to_string(steps) + "\n";
}

TEST(MommyCare, EachCallBackComesTwoSecondsLaterCalmsTheFaceAndPointsTheHandAtTheNextItem) {
    struct Step {
        const char* item;
        // No hand after the last juice box.
        bool handShown;
        // Where the hand starts its mime afterwards, as window fractions.
        double fx, fy;
    };
    const Step steps[] = {
        {"appleItem", true, .230149, .513156},       {"bananaItem", true, .256816, .358733},
        {"strawberryItem1", true, .256816, .358733}, {"strawberryItem2", true, .151483, .348238},
        {"cherryItem1", true, .151483, .348238},     {"cherryItem2", true, .151483, .348238},
        {"cherryItem3", true, .146149, .24554},      {"juiceBox1", true, .226149, .24554},
        {"juiceBox2", false, 0, 0},
    };
    std::map<std::string, kite::Rect> boxes = layoutBoxes();
    std::string script;
    // Dumped just after each call-back, before the hand has begun to glide.
    for (const Step& step : steps)
        script += feedOnLastMove(boxes[step.item], boxes["faceSimple"]) +
                  "wait 2.05\ndump handGuide\ndump faceSimple\ndump faceSmile\nrelease\n";
    script += "wait 1\ndump juiceBox1\ndump juiceBox2\n";
    FeedingRun s = play(script);
    expectClean(s);

    std::vector<std::string> hand = dumps(s, "handGuide"), simple = dumps(s, "faceSimple"),
                             smile = dumps(s, "faceSmile");
    ASSERT_EQ(hand.size(), std::size(steps)) << joined(s.all);
    ASSERT_EQ(simple.size(), std::size(steps));
    ASSERT_EQ(smile.size(), std::size(steps));
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(steps[i].item);
        EXPECT_EQ(fieldOf(hand[i], "visible"), steps[i].handShown ? "1" : "0") << hand[i];
        if (steps[i].handShown)
            EXPECT_NEAR_POINT(posOf(hand[i]), (kite::Vec2{float(steps[i].fx * 640), float(steps[i].fy * 960)}));
        EXPECT_EQ(fieldOf(simple[i], "opacity"), "255") << simple[i];
        EXPECT_EQ(fieldOf(smile[i], "opacity"), "0") << smile[i];
    }

    // Each praise follows its crunch or slurp by exactly 2 s.
    std::vector<const Event*> fed, praised;
    for (const Event& e : s.lines) {
        if (startsWith(e.text, "sfx sounds/Eating.wav") || startsWith(e.text, "sfx sounds/Drink.wav"))
            fed.push_back(&e);
        for (const std::string& praise : kPraise)
            if (startsWith(e.text, "sfx " + praise + " ")) praised.push_back(&e);
    }
    ASSERT_EQ(fed.size(), std::size(steps)) << joined(story(s));
    ASSERT_EQ(praised.size(), std::size(steps)) << joined(story(s));
    for (size_t i = 0; i < fed.size(); ++i) EXPECT_NEAR(praised[i]->t - fed[i]->t, 2.0, 0.002) << steps[i].item;

    // Both boxes are taken away off the left of the screen.
    const kite::Vec2 away{float(-2.381314 * 640), float(.547902 * 960)};
    for (const char* box : {"juiceBox1", "juiceBox2"}) {
        std::vector<std::string> dumped = dumps(s, box);
        ASSERT_EQ(dumped.size(), 1u) << box;
        EXPECT_NEAR_POINT(posOf(dumped[0]), away);
    }
}

TEST(MommyCare, ItemsWaitForTheirStage) {
    struct Case {
        const char* what;
        std::string before;
        std::string item;
        bool smiles;
    };
    const Case cases[] = {
        {"the banana before the apple only makes her smile", "", "bananaItem", true},
        {"a strawberry before the banana is eaten", "", "strawberryItem1", false},
        {"a strawberry while the banana is out", kFeedApple, "strawberryItem2", false},
        {"a cherry before the banana is eaten", "", "cherryItem1", false},
        {"a juice box before its stage only makes her smile", "", "juiceBox1", true},
        {"the second juice box before the first", "", "juiceBox2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FeedingRun s = play(c.before + "dump " + c.item + "\ndrag " + c.item + " faceSimple\nwait 2.1\ndump " + c.item +
                         "\ndump faceSmile\nexpect visible " + c.item + "\n");
        expectClean(s);
        std::vector<std::string> item = dumps(s, c.item);
        ASSERT_EQ(item.size(), 2u) << joined(s.all);
        EXPECT_EQ(item[0], item[1]);
        std::vector<std::string> smile = dumps(s, "faceSmile");
        ASSERT_EQ(smile.size(), 1u);
        EXPECT_EQ(fieldOf(smile[0], "opacity"), c.smiles ? "255" : "0") << smile[0];
        const size_t fedBefore = c.before.empty() ? 0 : 1;
        EXPECT_EQ(matching(s, "sfx sounds/Eating.wav").size(), fedBefore) << joined(story(s));
        EXPECT_TRUE(matching(s, "sfx sounds/Drink.wav").empty()) << joined(story(s));
        if (c.item == "bananaItem") {
            EXPECT_EQ(matching(s, "log bnana->isVisible Began").size(), 1u);
            EXPECT_TRUE(matching(s, "log bnana->isVisible Moved").empty());
        }
    }
}

TEST(MommyCare, FoodIsEatenTheMomentItsBoxTouchesTheFaceWithoutLiftingTheFinger) {
    std::map<std::string, kite::Rect> boxes = layoutBoxes();
    const kite::Rect apple = boxes["appleItem"], face = boxes["faceSimple"];
    // Level with the face, the apple's right edge one point short of the face's left edge,
    // then two points on: touching counts.
    const kite::Vec2 short_{face.minX() - apple.size.width / 2 - 1, face.midY()};
    const kite::Vec2 touching{short_.x + 2, short_.y};
    // Small steps so the finger never slips off the apple on its way.
    const float step = std::min(apple.size.width, apple.size.height) / 4;
    const int steps = int(std::ceil((short_ - apple.center()).length() / step)) + 1;
    FeedingRun s = play("press appleItem\nmove " + point(short_) + " steps " + std::to_string(steps) +
                     "\nexpect visible appleItem\nexpect hidden appleEating\n"
                     "move " + point(touching) + " steps 1\nexpect hidden appleItem\nexpect visible appleEating\n"
                     "dump appleItem\nmove faceSimple steps 4\nwait 2.1\nexpect visible bananaStage\nrelease\n");
    expectClean(s);
    EXPECT_EQ(story(s), (std::vector<std::string>{"eat", "praise"}));
    std::vector<std::string> eaten = dumps(s, "appleItem");
    ASSERT_EQ(eaten.size(), 1u);
    // Eaten where it first touched; the rest of the drag left it there.
    EXPECT_NEAR_POINT(posOf(eaten[0]), touching);
}

TEST(MommyCare, FoodFollowsItsFingerHoweverFastAndGoesBackToTheTrayWhenLetGoAway) {
    const kite::Vec2 start = layoutBoxes()["appleItem"].center();
    // The finger races off in one move: the apple comes along; let go there, it slides
    // back to its place on the tray, where the hand shows it and a press takes it again.
    FeedingRun s = play("press appleItem\nmove 600,100 steps 1\ndump appleItem\nrelease\n"
                     "wait 1\ndump appleItem\nexpect visible appleItem\n"
                     "drag appleItem faceSimple steps 2\nexpect hidden appleItem\n");
    expectClean(s);
    std::vector<std::string> apple = dumps(s, "appleItem");
    ASSERT_EQ(apple.size(), 2u);
    EXPECT_NEAR_POINT(posOf(apple[0]), (kite::Vec2{600, 100}));
    EXPECT_NEAR_POINT(posOf(apple[1]), start);
    EXPECT_EQ(story(s), (std::vector<std::string>{"eat"}));
}

TEST(MommyCare, FastDragsFeedTheAppleAndTheBanana) {
    // Two moves from the tray to her face, and the banana in 25-point steps upwards.
    const kite::Rect banana = layoutBoxes()["bananaItem"];
    std::string upwards = "press bananaItem\n";
    for (float y = banana.midY() + 25; y < 760; y += 25) upwards += "move " + point({banana.midX(), y}) + " steps 1\n";
    FeedingRun s = play("drag appleItem faceSimple steps 2\nwait 2.1\nexpect visible bananaStage\n" + upwards +
                     "move faceSimple steps 1\nrelease\nexpect hidden bananaItem\n");
    expectClean(s);
    EXPECT_EQ(matching(s, "sfx sounds/Eating.wav").size(), 2u) << joined(story(s));
}

TEST(MommyCare, BusyHoldsOneSmallFoodAtATimeAndNeverStalls) {
    std::map<std::string, kite::Rect> boxes = layoutBoxes();
    // A point on the third cherry that no strawberry covers.
    const kite::Rect cherry = boxes["cherryItem3"];
    const kite::Vec2 onCherry{std::max(cherry.minX(), 0.f) + 1, cherry.midY()};
    for (const char* strawberry : {"strawberryItem1", "strawberryItem2"})
        ASSERT_FALSE(boxes[strawberry].containsPoint(onCherry)) << strawberry << " covers " << point(onCherry);

    FeedingRun s = play(kFeedApple + kFeedBanana +
                     // A cherry touched while the strawberries are out is not taken.
                     "dump cherryItem3\ndrag " + point(onCherry) + " faceSimple\ndump cherryItem3\n" +
                     // While one strawberry is held the other cannot be taken ...
                     "press strawberryItem1\nmove 400,300 steps 1\npress strawberryItem2 finger 2\n"
                     "move 500,200 finger 2\nrelease finger 2\ndump strawberryItem2\n"
                     // ... and a tap only takes it while the finger is down: let go, it is
                     // back on the tray and no longer held, so the next press takes the other.
                     "release\nwait 0.5\ndump strawberryItem1\n"
                     "tap strawberryItem1\nwait 0.5\npress 500,200\nmove 450,250 steps 1\nrelease\nwait 0.5\n"
                     "dump strawberryItem1\n"
                     "drag strawberryItem1 faceSimple\nwait 2.1\n"
                     "drag strawberryItem2 faceSimple\nwait 2.1\n"
                     "expect visible cherryStage\n" +
                     kFeedCherries + "expect visible juice1Stage\n");
    expectClean(s);
    std::vector<std::string> cherry3 = dumps(s, "cherryItem3");
    ASSERT_EQ(cherry3.size(), 2u);
    EXPECT_EQ(cherry3[0], cherry3[1]);
    std::vector<std::string> other = dumps(s, "strawberryItem2");
    ASSERT_EQ(other.size(), 1u);
    EXPECT_NEAR_POINT(posOf(other[0]), boxes["strawberryItem2"].center());
    std::vector<std::string> held = dumps(s, "strawberryItem1");
    ASSERT_EQ(held.size(), 2u);
    for (const std::string& d : held) {
        EXPECT_NEAR_POINT(posOf(d), boxes["strawberryItem1"].center());
        EXPECT_EQ(fieldOf(d, "tag"), "0");
    }
    EXPECT_EQ(matching(s, "sfx sounds/Eating.wav").size(), 7u) << joined(story(s));
}

TEST(MommyCare, TwoStrawberriesFedWithinTwoSecondsBothOpenTheCherries) {
    FeedingRun s = play(kFeedApple + kFeedBanana +
                     "drag strawberryItem1 faceSimple\ndrag strawberryItem2 faceSimple\nwait 2.1\n"
                     "expect visible cherryStage\nexpect hidden strawberryStage\nexpect visible handGuide\n" +
                     kFeedCherries + "expect visible juice1Stage\n");
    expectClean(s);
    std::vector<Event> eaten = matching(s, "sfx sounds/Eating.wav");
    ASSERT_EQ(eaten.size(), 7u) << joined(story(s));
    // The apple and banana come first; the strawberries' crunches are less than 2 s apart.
    EXPECT_LT(eaten[3].t - eaten[2].t, 2.0);
    std::vector<std::string> heard = story(s);
    const std::vector<std::string> strawberries = {"eat", "eat", "praise", "praise"};
    ASSERT_GE(heard.size(), 8u) << joined(heard);
    EXPECT_EQ(std::vector<std::string>(heard.begin() + 4, heard.begin() + 8), strawberries) << joined(heard);
}

TEST(MommyCare, ALateCherryCallBackLeavesTheHandAloneWhileJuiceBoxOneIsAtHerMouth) {
    // The last two cherries go in half a second apart: the first of their call-backs
    // opens juice box 1, which the child gives at once, so the second call-back comes
    // while that box is at her mouth.
    FeedingRun s = play(kFeedApple + kFeedBanana + kFeedStrawberries +
                            "drag cherryItem1 faceSimple\nwait 2.1\ndrag cherryItem2 faceSimple steps 3\nwait 0.5\n"
                            "drag cherryItem3 faceSimple steps 3\nwait 1.6\ndrag juiceBox1 faceSimple steps 3\n"
                            "dump handGuide\n"
                            "wait 0.5\ndump handGuide\nwait 2\ndump handGuide\n");
    expectClean(s);
    std::vector<std::string> hand = dumps(s, "handGuide");
    ASSERT_EQ(hand.size(), 3u) << joined(s.all);
    EXPECT_EQ(fieldOf(hand[0], "visible"), "0") << hand[0];
    // After the late call-back: still hidden, not back at juice box 1.
    EXPECT_EQ(fieldOf(hand[1], "visible"), "0") << hand[1];
    // Once juice box 1 is drunk, the hand shows juice box 2.
    EXPECT_EQ(fieldOf(hand[2], "visible"), "1") << hand[2];
}

TEST(MommyCare, AJuiceBoxFollowsOnlyATouchThatBeganOnItOnceItsStageOpens) {
    const std::map<std::string, kite::Rect> boxes = layoutBoxes();
    FeedingRun s = play(
        // Before its stage a drag on it leaves it on the tray.
        "drag juiceBox1 480,140 steps 1\ndump juiceBox1\n" + kFeedApple + kFeedBanana +
        kFeedStrawberries + kFeedCherries +
        // A drag elsewhere leaves it too; one that begins on it takes it along.
        "press 500,150\nmove 480,140 steps 1\nrelease\ndump juiceBox1\n"
        "press juiceBox1\nmove 480,140 steps 1\ndump juiceBox1\ndump juiceBox2\n"
        "move faceSimple steps 1\nmove 480,140 steps 1\nwait 0.6\ndump juiceBox1\nrelease\n"
        "wait 1.5\nexpect visible juice2Stage\nexpect hidden juice1Stage\n");
    expectClean(s);
    std::vector<std::string> box1 = dumps(s, "juiceBox1");
    ASSERT_EQ(box1.size(), 4u) << joined(s.all);
    EXPECT_NEAR_POINT(posOf(box1[0]), boxes.at("juiceBox1").center());
    EXPECT_EQ(fieldOf(box1[0], "tag"), "1");
    EXPECT_NEAR_POINT(posOf(box1[1]), boxes.at("juiceBox1").center());
    EXPECT_NEAR_POINT(posOf(box1[2]), (kite::Vec2{480, 140}));
    // Given: it no longer follows and sits at her mouth.
    EXPECT_NEAR_POINT(posOf(box1[3]), (kite::Vec2{float(.423981 * 640), float(.740556 * 960)}));
    EXPECT_EQ(fieldOf(box1[3], "tag"), "0");
    std::vector<std::string> box2 = dumps(s, "juiceBox2");
    ASSERT_EQ(box2.size(), 1u);
    EXPECT_NEAR_POINT(posOf(box2[0]), boxes.at("juiceBox2").center());
    EXPECT_EQ(matching(s, "sfx sounds/Drink.wav").size(), 1u);
}

TEST(MommyCare, BackKeyAsksForTheExitDialogAndTheSceneGoesOn) {
    FeedingRun s = play("back\nexpect scene MommyCare\n");
    expectClean(s);
    EXPECT_EQ(matching(s, "host ").size(), 1u) << joined(s.all);
    EXPECT_EQ(matching(s, "host showExitDialog").size(), 1u) << joined(s.all);
}

TEST(MommyCare, PraiseSoundsFavourYummyTwoToOne) {
    BuiltMommyCare built;
    kite::random().seed(7);
    constexpr int kDraws = 2000;
    for (int i = 0; i < kDraws; ++i) built.scene().createEffect();
    std::map<std::string, int> count;
    for (const auto& [id, effect] : built.audio().effects()) ++count[effect.path];
    ASSERT_EQ(count.size(), 4u);
    // Expected 800 Yummy and 400 of each other sound; each band is about 3.4 standard
    // deviations wide on either side.
    EXPECT_NEAR(count["sounds/Yummy.wav"], 2 * kDraws / 5, 75);
    for (const char* other : {"sounds/delicious.wav", "sounds/Sweet.wav", "sounds/Tasty.wav"})
        EXPECT_NEAR(count[other], kDraws / 5, 60) << other;
    EXPECT_EQ(kite::eventLog().linesOfKind("error"), std::vector<std::string>{});
}

}  // namespace
