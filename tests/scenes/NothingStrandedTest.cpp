// Nothing is left where a child cannot see or reach it, and every hand that shows moves
// and shows where the action works: one script per place where a tool, a food or the
// hand used to be stranded or hidden.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scenes/SceneTestSupport.h"

namespace {

using namespace scenetest;

std::string upTo(const char* script, const char* marker) { return scriptUpTo(sceneScript(script), marker); }

// The surgery's script up to the cutter's marker, without the wait for the cutter's slide.
std::string beforeTheCutterArrives() {
    std::string s = upTo("surgery-first", "cutter");
    return s.substr(0, s.rfind("wait 2.2"));
}

TEST(NothingStranded, TheCottonPadPokedAtTheBottomEdgeWhileItRidesInComesFullyOntoTheScreen) {
    // 0.9 s into its 1 s ride only the pad's top shows above the bottom edge.
    ScriptRun s = playIn("NimboInjectionScene", upTo("injection", "cotton arriving") +
                                                    "wait 1.68\npress 315,5\ndump cotton\nrelease\nwait 0.5\n"
                                                    "dump cotton\nexpect visible cotton\n");
    expectClean(s);
    const std::vector<std::string> pad = s.dumps("cotton");
    ASSERT_EQ(pad.size(), 2u) << s.dump();
    // The poke stopped it below the edge; let go, it slides up until all of it shows
    // (96 points high at its scale, which the pulse left where it was).
    EXPECT_LT(posOf(pad[0]).y, 0) << pad[0];
    const float scale = std::stof(fieldOf(pad[1], "scale"));
    EXPECT_NEAR(posOf(pad[1]).y, 48 * scale, 0.05) << pad[1];
}

TEST(NothingStranded, ABloodRemoverLetGoOverADropStillToSuckMovesOffIt) {
    // The finger stops where the remover's body covers the fourth drop but its nozzle,
    // 12 points left of the finger and 66 below, is on none.
    ScriptRun s = playIn("NimboSurgery", upTo("surgery-first", "remover") +
                                             "press bloodRemover\nmove 190,300 steps 1\ndump bloodRemover\nrelease\n"
                                             "wait 0.5\ndump bloodRemover\ndump bloodDrops[3]\n"
                                             // A new drag takes it over at once.
                                             "press bloodRemover\nmove 300,400 steps 1\ndump bloodRemover\nrelease\n");
    expectClean(s);
    const std::vector<std::string> remover = s.dumps("bloodRemover");
    ASSERT_EQ(remover.size(), 3u) << s.dump();
    EXPECT_NEAR_POINT(posOf(remover[0]), (kite::Vec2{190, 300}));
    EXPECT_NEAR_POINT(posOf(remover[1]), (kite::Vec2{float(0.596875 * 640), float(0.477083 * 960)}));
    EXPECT_EQ(fieldOf(s.lastDump("bloodDrops[3]"), "scale"), "1.000,1.000") << "the drop is still to be sucked";
    EXPECT_NEAR_POINT(posOf(remover[2]), (kite::Vec2{300, 400}));
}

TEST(NothingStranded, TheCutterPickedUpWhileSlidingInFollowsAtOnce) {
    ScriptRun s = playIn("NimboSurgery", beforeTheCutterArrives() +
                                             "wait 1.9\npress cutter\nmove 320,400 steps 1\ndump cutter\nwait 0.5\n"
                                             "move 300,380 steps 1\ndump cutter\nrelease\n");
    expectClean(s);
    const std::vector<std::string> cutter = s.dumps("cutter");
    ASSERT_EQ(cutter.size(), 2u) << s.dump();
    EXPECT_NEAR_POINT(posOf(cutter[0]), (kite::Vec2{320, 400}));
    EXPECT_NEAR_POINT(posOf(cutter[1]), (kite::Vec2{300, 380}));
}

TEST(NothingStranded, TheCheckUpSyringeFollowsAFastDragOntoTheArm) {
    ScriptRun s = playIn("CheckUpScene", upTo("checkup", "injection") +
                                             "tap injectionButton\nwait 1.8\ntap syringe\nwait 1.1\n" + kTail +
                                             "drag syringe injectionTarget steps 2\n")
                      .withoutEffectIds();
    expectClean(s);
    EXPECT_GE(s.indexOf("sfx sounds/Ouch Small Boy.wav loop=0", tailStart(s)), 0) << s.dump();
}

TEST(NothingStranded, AFastStrokeOverTheNextStitchPointStitchesIt) {
    HeadlessOptions secondVisit = startingIn("NimboSurgery");
    secondVisit.routes.push_back({"screen", 1});
    // The needle hangs 52 points left of the finger: the second move carries it from 418
    // to 358 in one jump, over the first point at 394.
    ScriptRun s = runScript(upTo("surgery-second", "stitching") + kTail +
                                "press stitchingMachine\nmove 470,280 steps 1\nmove 410,280 steps 1\nrelease\n",
                            secondVisit);
    expectClean(s);
    EXPECT_EQ(s.count("log ssss....sssss", tailStart(s)), 1) << s.dump();
}

TEST(NothingStranded, TheBathToyNudgedAndLetGoBringsTheHandBackMoving) {
    const SceneScript bath{"BabySpaScene", sceneScript("spa")};
    ScriptRun s = bath.play(bath.upTo("toy") + "press toyButton\nmove toyButton+50,0 steps 1\nrelease\n"
                                                "wait 0.5\ndump handGuide\nwait 0.4\ndump handGuide\n"
                                                "expect visible handGuide\nwait 1\n"
                                                // Home again, the toy is taken and given as the hand shows.
                                                "drag toyButton toyTarget\nwait 0.1\n");
    expectClean(s);
    const std::vector<std::string> hand = s.dumps("handGuide");
    ASSERT_EQ(hand.size(), 2u) << s.dump();
    EXPECT_NE(posOf(hand[0]).y, posOf(hand[1]).y) << "the hand stands still";
    EXPECT_TRUE(s.has("sfx sounds/Baby Giggle.wav loop=0")) << s.dump();
}

TEST(NothingStranded, AfterAnEarlyTowelReleaseTheHandMovesAgain) {
    const SceneScript bath{"BabySpaScene", sceneScript("spa")};
    ScriptRun s = bath.play(bath.upTo("dry") + "wait 3\npress towelButton\nmove waterDrops-60,40\n"
                                               "move waterDrops+60,-40 steps 5\nrelease\n"
                                               "wait 0.6\ndump handGuide\nwait 0.4\ndump handGuide\n");
    expectClean(s);
    const std::vector<std::string> hand = s.dumps("handGuide");
    ASSERT_EQ(hand.size(), 2u) << s.dump();
    EXPECT_EQ(fieldOf(hand[1], "visible"), "1");
    EXPECT_NE(posOf(hand[0]).y, posOf(hand[1]).y) << "the hand is frozen";
}

TEST(NothingStranded, TheBathsRubHandRubsInsideTheHeadZoneAndRubbingThereMakesFoam) {
    const SceneScript bath{"BabySpaScene", sceneScript("spa")};
    // Over one to-and-fro of 0.5 s.
    std::string watch;
    for (int i = 0; i < 6; ++i) watch += "wait 0.1\ndump handGuide\n";
    ScriptRun s = bath.play(bath.upTo("rub") + "wait 0.5\n" + watch);
    expectClean(s);
    const std::vector<std::string> hand = s.dumps("handGuide");
    ASSERT_EQ(hand.size(), 6u) << s.dump();
    std::vector<kite::Vec2> at;
    for (const std::string& d : hand) {
        const kite::Vec2 p = posOf(d);
        EXPECT_GE(p.x, 237.9f);
        EXPECT_LE(p.x, 447.9f);
        EXPECT_GE(p.y, 697.7f);
        EXPECT_LE(p.y, 787.7f);
        at.push_back(p);
    }
    // Rubbing just where it goes makes foam, one bit a move.
    ScriptRun rubbed = bath.play(bath.upTo("rub") + "press " + point(at[0]) + "\nmove " + point(at[3]) +
                                 " steps 10\nrelease\ndump shampooFoam[9]\n");
    expectClean(rubbed);
}

}  // namespace
