// The newborn's injection and cleaning as the child plays it: gesture scripts run headless
// and are read back from the event log (sounds, node dumps, scene changes, in order).
// Focused cases replay the scene script up to one of its "# == NAME" markers and go on
// from there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/newborn/NimboInjectionScene.h"
#include "tests/scenes/SceneTestSupport.h"

namespace {

using namespace scenetest;

const std::string kMainScript = sceneScript("injection");
const std::string kScene = "NimboInjectionScene";
const std::string kPush = "sfx sounds/inj_push.wav loop=0";
const std::string kWail = "sfx sounds/Eeeeeh !!!.mp3 loop=0";
const std::string kCry = "sfx sounds/Baby Cry-1.wav loop=1";
const std::string kLaugh = "sfx sounds/Baby laugh.wav loop=0";
const std::string kToSpa = "replace BabySpaScene fade 1";

// Runs start in the injection scene; only what happens while it runs is kept.
const SceneScript kInjection{kScene, kMainScript, true};

std::string field(const std::string& dump, const std::string& key) { return fieldOf(dump, key); }

// The dumps of `name` from the tail on, in order.
std::vector<std::string> tailDumps(const ScriptRun& s, const std::string& name) {
    std::vector<std::string> kept;
    for (int i = tailStart(s); i < int(s.events.size()); ++i)
        if (startsWith(s.events[i], "node " + name + " ")) kept.push_back(s.events[i]);
    return kept;
}

// Where in the log the dump of `name` of the given round (from the tail on) stands.
int dumpIndex(const ScriptRun& s, const std::string& name, int round) {
    for (int i = tailStart(s), seen = 0; i < int(s.events.size()); ++i)
        if (startsWith(s.events[i], "node " + name + " ") && seen++ == round) return i;
    ADD_FAILURE() << "no dump " << round << " of " << name << "\n" << s.dump();
    return -1;
}

// Opacities of the dirt, the clean pad and the soiled pad, and of the three faces
// (crying, laughing, gentle smile), as one dump round prints them.
const std::string kDumpProgress =
    "dump dirtPatch\ndump cotton\ndump usedCotton\ndump faceSad\ndump faceSmile1\ndump faceSmile2\n";
struct Progress {
    std::string dirt, clean, soiled, sad, laugh, smile;
    bool operator==(const Progress&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Progress& p) {
    return os << "dirt " << p.dirt << ", clean " << p.clean << ", soiled " << p.soiled << "; faces sad " << p.sad
              << ", laugh " << p.laugh << ", smile " << p.smile;
}
Progress progressAt(const ScriptRun& s, int round) {
    auto op = [&](const std::string& name) {
        std::vector<std::string> d = tailDumps(s, name);
        return round < int(d.size()) ? field(d[round], "opacity") : "?";
    };
    return {op("dirtPatch"), op("cotton"), op("usedCotton"), op("faceSad"), op("faceSmile1"), op("faceSmile2")};
}

const Progress kUntouched{"255", "255", "0", "255", "0", "0"};

// Where the syringe's centre must be for its needle tip to sit on the marker beside the
// vial, whatever size the placeholder pictures have.
kite::Vec2 syringeCentreForMarker() {
    BuiltScene<NimboInjectionScene> built;
    kite::Node* syringe = built.node("syringe");
    kite::Node* tip = built.node("needleTip");
    kite::Node* marker = built.node("ledMarker");
    if (!syringe || !tip || !marker) return {};
    kite::Vec2 tipOffset = syringe->convertToWorldSpace(tip->position()) - syringe->position();
    return marker->position() - tipOffset;
}

// --- the whole scene -----------------------------------------------------------------

TEST(Injection, ScriptPlaysCleanToTheSpaWithTheLullaby) {
    ScriptRun all = runScriptFile(kMainScript, startingIn(kScene)).withoutEffectIds();
    expectClean(all);
    EXPECT_TRUE(all.has("scene BabySpaScene")) << all.dump();
    // Creation: the crying loops, the music gives way to the lullaby, volume untouched.
    int created = all.indexOf(kCry);
    ASSERT_GE(created, 0) << all.dump();
    EXPECT_EQ(all.events[created + 1], "music-stop");
    EXPECT_EQ(all.events[created + 2], "music sounds/kid.wav loop=1");
    ScriptRun s = all.whileRunning(kScene);
    EXPECT_EQ(ofKinds(s, {"music", "music-stop", "music-volume"}), std::vector<std::string>{}) << s.dump();
    // Each sound of the story once, in story order; the crying starts over at the prick.
    EXPECT_EQ(ofKinds(s, {"sfx", "sfx-stop-all", "replace"}),
              (std::vector<std::string>{kClickSound, kPush, kClickSound, "sfx-stop-all", kCry, kPush, kWail, "sfx-stop-all",
                                        kSparkleSound, kToolSound, kSparkleSound, kLaugh, kToSpa}))
        << s.dump();
}

TEST(Injection, TheSpaFadesInOneSecondAfterTheSoiledPadLeft) {
    ScriptRun s = runScriptFile(kMainScript, startingIn(kScene)).withoutEffectIds();
    std::vector<LogLine> laugh = s.startingWith(kLaugh), fade = s.startingWith(kToSpa),
                         spa = s.startingWith("scene BabySpaScene");
    ASSERT_EQ(laugh.size(), 1u) << s.dump();
    ASSERT_EQ(fade.size(), 1u) << s.dump();
    ASSERT_EQ(spa.size(), 1u) << s.dump();
    EXPECT_NEAR(fade[0].t - laugh[0].t, 1.0, 0.02);
    EXPECT_NEAR(spa[0].t - fade[0].t, 1.0, 0.02);
}

TEST(Injection, TheBackKeyDoesNothing) {
    ScriptRun s = kInjection.play(kInjection.upTo("ready to fill") + kTail + "back\nwait 0.5\nback\nexpect scene NimboInjectionScene\n");
    expectClean(s);
    EXPECT_EQ(ofKinds(std::vector<std::string>(s.events.begin() + tailStart(s), s.events.end()),
                      {"host", "host-missing", "replace", "sfx", "sfx-stop-all"}),
              std::vector<std::string>{})
        << s.dump();
}

// --- the syringe -----------------------------------------------------------------------

TEST(Injection, SyringeIsUntouchableWhileItFliesInAndWhileItFills) {
    ScriptRun s = kInjection.play(kInjection.upTo("syringe arriving") + kTail +
                     // Flying in: taps and a drag on it do nothing.
                     "tap injectionButton\nwait 0.5\ntap syringe\ndrag syringe syringe-60,0 steps 4\nwait 1.3\n"
                     "dump syringe\n"
                     // Ready: the tap fills it; during the fill taps and drags do nothing.
                     "tap syringe\nwait 0.5\ntap syringe\ndrag syringe syringe-60,0 steps 4\ntap syringe\nwait 1.1\n"
                     "dump syringe\n"
                     // Full: now a tap picks it up.
                     "tap syringe\ndump syringe\n");
    expectClean(s);
    std::vector<std::string> d = tailDumps(s, "syringe");
    ASSERT_EQ(d.size(), 3u) << s.dump();
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(field(d[i], "pos"), "553.695,570.455");
        EXPECT_EQ(field(d[i], "tag"), "-1");
    }
    EXPECT_EQ(field(d[2], "tag"), "1");
    // One click for the button, one for the pick-up; the fill ran once.
    EXPECT_EQ(s.count(kClickSound, tailStart(s)), 2) << s.dump();
    EXPECT_EQ(s.count(kPush, tailStart(s)), 1) << s.dump();
}

TEST(Injection, ReleasedEarlyTheSyringeStaysAndCanBeDraggedOn) {
    ScriptRun s = kInjection.play(kInjection.upTo("dragging") + kTail +
                     // The touch that took it carries it, even where the finger outruns it ...
                     "press syringe\nmove syringe-100,0 steps 2\ndump syringe\n"
                     // ... wherever it goes; let go half way.
                     "move 420,520 steps 1\nrelease\nwait 1\ndump syringe\n"
                     // It is still held by its tag: carried on to the arm.
                     "press syringe\nmove injectionTarget\nrelease\ndump syringe\n");
    expectClean(s);
    std::vector<std::string> d = tailDumps(s, "syringe");
    ASSERT_EQ(d.size(), 3u) << s.dump();
    EXPECT_EQ(field(d[0], "pos"), "453.695,570.455");
    EXPECT_EQ(field(d[1], "pos"), "420.000,520.000");
    EXPECT_EQ(field(d[1], "tag"), "1");
    EXPECT_EQ(s.count(kWail, tailStart(s)), 1) << s.dump();
    EXPECT_EQ(field(d[2], "tag"), "2");
    EXPECT_EQ(field(d[2], "rot"), "45.000");
}

TEST(Injection, AfterTheInjectionTheSyringeCanNeverBeTakenAgain) {
    ScriptRun s = kInjection.play(kInjection.upTo("injecting") + kTail + "dump syringe\n" +
                     // While it empties, taps and drags find nothing; then it leaves.
                     "tap syringe\npress syringe\nmove 400,300 steps 3\nrelease\ndump syringe\nwait 2\n"
                     "dump syringe\n");
    expectClean(s);
    std::vector<std::string> d = tailDumps(s, "syringe");
    ASSERT_EQ(d.size(), 3u) << s.dump();
    EXPECT_EQ(field(d[0], "tag"), "2");
    EXPECT_EQ(field(d[0], "pos"), "192.000,478.000");
    EXPECT_EQ(field(d[1], "pos"), "192.000,478.000");
    EXPECT_EQ(field(d[2], "pos"), "-111.000,478.000");
    EXPECT_EQ(field(d[2], "tag"), "2");
    EXPECT_EQ(s.count(kClickSound, tailStart(s)), 0) << s.dump();
    // The syringe left: the crying stopped, the tray brings the cotton.
    EXPECT_GE(s.indexOf(kToolSound, tailStart(s)), 0) << s.dump();
}

// From the fill to the injection the scene's bobbing pointer shows the way (the syringe,
// then the spot on the arm): a child who waits there sees one guide, never the hand
// beside it as well, however long the wait, even with the syringe let go short of the arm.
TEST(Injection, FillPickUpAndDragShowThePointerAndNeverTheHandBesideIt) {
    const std::string waitLong = "wait 6\nexpect visible pointerHint\nexpect hidden handGuide\n";
    ScriptRun s = kInjection.play(kInjection.upTo("ready to fill") + waitLong + "tap syringe\nwait 1.6\n" + waitLong +
                                  "press syringe\nmove syringe-60,0 steps 2\nrelease\n" + waitLong +
                                  "press syringe\nmove injectionTarget\nrelease\nexpect hidden pointerHint\n"
                                  // The hand is back for the cotton, once the tray has brought it.
                                  "wait 9\nexpect hidden pointerHint\nexpect visible handGuide\n");
    expectClean(s);
    EXPECT_EQ(s.count(kWail), 1) << s.dump();
}

TEST(Injection, TheNeedleInTheMarkerBesideTheVialLeadsToTheSameCleaningAndTheSpa) {
    const kite::Vec2 aim = syringeCentreForMarker();
    ScriptRun s = kInjection.play(kInjection.upTo("dragging") + kTail + "press syringe\nmove " + point(aim) +
                     "\nrelease\ndump syringe\nwait 4\ndump syringe\nwait 2.1\n"
                     "press cotton\nmove dirtPatch\nrelease\nrub dirtPatch 260\nwait-scene BabySpaScene\n");
    expectClean(s);
    const int tail = tailStart(s);
    std::vector<std::string> d = tailDumps(s, "syringe");
    ASSERT_EQ(d.size(), 2u) << s.dump();
    EXPECT_EQ(field(d[0], "tag"), "2");
    EXPECT_EQ(field(d[0], "pos"), "446.000,336.000");
    EXPECT_EQ(field(d[0], "rot"), "-45.000");
    EXPECT_EQ(field(d[1], "pos"), "-59.759,761.084");
    // The prick without the crying's restart, then the same way on as after the arm.
    EXPECT_EQ(ofKinds(std::vector<std::string>(s.events.begin() + tail, s.events.end()),
                      {"sfx", "sfx-stop-all", "replace"}),
              (std::vector<std::string>{kClickSound, "sfx-stop-all", kPush, kWail, "sfx-stop-all", kSparkleSound, kToolSound,
                                        kSparkleSound, kLaugh, kToSpa}))
        << s.dump();
    EXPECT_EQ(s.count(kCry, tail), 0);
}

// --- the cotton ----------------------------------------------------------------------

TEST(Injection, RubbingBesideTheDirtMovesThePadsAndChangesNothingElse) {
    ScriptRun s = kInjection.play(kInjection.upTo("cleaning") + kTail +
                     "press cotton\nmove 150,250\nmove 500,250\nmove 560,700\nmove 100,800\n" + kDumpProgress +
                     "release\nwait 1.5\ndump cotton\n");
    expectClean(s);
    EXPECT_EQ(progressAt(s, 0), kUntouched);
    std::vector<std::string> clean = tailDumps(s, "cotton"), soiled = tailDumps(s, "usedCotton");
    ASSERT_EQ(clean.size(), 2u) << s.dump();
    ASSERT_EQ(soiled.size(), 1u) << s.dump();
    EXPECT_EQ(field(clean[0], "pos"), "100.000,800.000");
    EXPECT_EQ(field(soiled[0], "pos"), "100.000,800.000");
    // The pulse ended with the grab and does not come back.
    EXPECT_EQ(field(clean[1], "scale"), field(clean[0], "scale"));
    EXPECT_EQ(field(clean[1], "pos"), "100.000,800.000");
}

TEST(Injection, AFlungPadComesBackOnTheScreenAndASecondFingerTakesNothingFromTheFirst) {
    ScriptRun s = kInjection.play(kInjection.upTo("cleaning") + kTail +
                     // Flung down to the screen's bottom edge and let go: it slides back up.
                     "press cotton\nmove 320,0 steps 1\nrelease\nwait 1\ndump cotton\n"
                     // While one finger holds it, a second finger moves and lets go of nothing.
                     "press cotton\nmove 300,300 steps 1\npress dirtPatch finger 2\nmove 100,800 finger 2\n"
                     "release finger 2\ndump cotton\n"
                     // The first finger carries on and cleans the baby.
                     "move dirtPatch steps 1\nrelease\nrub dirtPatch 260\nwait-scene BabySpaScene\n");
    expectClean(s);
    std::vector<std::string> d = tailDumps(s, "cotton");
    ASSERT_EQ(d.size(), 2u) << s.dump();
    const kite::Vec2 back = posOf(d[0]);
    EXPECT_FLOAT_EQ(back.x, 320);
    EXPECT_GT(back.y, 0) << d[0];
    EXPECT_EQ(field(d[1], "pos"), "300.000,300.000");
    EXPECT_EQ(s.count(kToSpa, tailStart(s)), 1) << s.dump();
}

TEST(Injection, CleaningTakes255StepsOverAnyNumberOfGrabsAndEndsOnce) {
    ScriptRun s = kInjection.play(kInjection.upTo("cleaning") + kTail +
                     // One step, let go; 253 more in a second grab: one step short.
                     "press cotton\nmove dirtPatch steps 1\nrelease\n" + kDumpProgress +
                     "rub dirtPatch 253\n" + kDumpProgress +
                     // A third grab: the 255th step completes in its own event.
                     "press cotton\nmove cotton+4,4 steps 1\n" + kDumpProgress +
                     // Nothing answers any more: the pad neither follows nor rubs.
                     "move dirtPatch+20,20 steps 3\nrelease\npress cotton\nmove dirtPatch-20,-20 steps 3\n"
                     "release\n" + kDumpProgress + "wait 3\n");
    expectClean(s);
    EXPECT_EQ(progressAt(s, 0), (Progress{"254", "254", "1", "0", "0", "255"}));
    EXPECT_EQ(progressAt(s, 1), (Progress{"1", "1", "254", "0", "0", "255"}));
    EXPECT_EQ(progressAt(s, 2), (Progress{"0", "0", "255", "0", "255", "0"}));
    EXPECT_EQ(progressAt(s, 3), progressAt(s, 2));
    std::vector<std::string> clean = tailDumps(s, "cotton");
    ASSERT_EQ(clean.size(), 4u) << s.dump();
    EXPECT_EQ(field(clean[3], "pos"), field(clean[2], "pos"));
    // The completing step's sounds come in the event of the third grab's one move.
    const int tail = tailStart(s);
    int completed = s.indexOf(kLaugh, tail);
    EXPECT_GT(completed, dumpIndex(s, "faceSmile2", 1)) << s.dump();
    EXPECT_LT(completed, dumpIndex(s, "dirtPatch", 2)) << s.dump();
    EXPECT_EQ(s.count(kLaugh, tail), 1);
    EXPECT_EQ(s.count(kToSpa, tail), 1) << s.dump();
}

}  // namespace
