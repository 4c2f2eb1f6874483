// The operation-room interlude as the child meets it: the door, the popup and the next
// control one second later, the back key. Gesture scripts run headless and are read back
// from the event log; the layout's fixed places are checked on a freshly built scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Touch.h"
#include "scenes/surgery/OperationScene1.h"
#include "tests/scenes/SceneTestSupport.h"

namespace {

using namespace scenetest;

const std::string kMainScript = sceneScript("interlude");
const std::string kDoor = "sfx sounds/OperationScene.wav loop=0";
// The door sound ends as the popup comes with its own two sounds.
const std::string kPopupSounds[] = {"sfx-stop-all", "sfx sounds/sparkle.wav loop=0",
                                    "sfx sounds/pop_sounds.wav loop=0"};
const std::string kClick = "sfx sounds/btn_click.wav loop=0";
const std::string kToCordCare = "replace NimboBabyScene none 0";
const std::string kDialog = "host showExitDialog";

ScriptRun play(const std::string& text, HeadlessOptions options = {}) {
    return playIn(OperationScene1::className, text, options).withoutEffectIds();
}

// What the child hears and what leaves the interlude: from its creation (the title the
// run starts from is left out) to the swap into the cord care, whose own sounds follow.
std::vector<std::string> story(const ScriptRun& s) {
    std::vector<std::string> kept;
    for (int i = s.indexOf("scene MainScene") + 1; i > 0 && i < int(s.events.size()); ++i) {
        const std::string& e = s.events[i];
        if (e == "scene NimboBabyScene") break;
        std::string kind = kindOf(e);
        // The runner's own swap into the interlude, and the cord care's crying, are not its story.
        if (startsWith(e, "replace OperationScene1 ") || e == "sfx sounds/Baby Cry-1.wav loop=1") continue;
        if (kind == "sfx" || kind == "sfx-stop-all" || kind == "host" || kind == "host-missing" || kind == "replace")
            kept.push_back(e);
    }
    return kept;
}

// The story of a run in which next is touched once it shows (or never, when `leaves` is false).
std::vector<std::string> popupStory(std::vector<std::string> between, bool leaves) {
    std::vector<std::string> expected = {kDoor};
    expected.insert(expected.end(), std::begin(kPopupSounds), std::end(kPopupSounds));
    expected.insert(expected.end(), between.begin(), between.end());
    if (leaves) expected.insert(expected.end(), {kClick, kToCordCare});
    return expected;
}

// When `text` is first logged after the interlude starts running.
double timeOf(const ScriptRun& s, const std::string& text) {
    int i = s.indexOf(text, s.indexOf("scene OperationScene1"));
    return i < 0 ? -1 : s.lines[i].t;
}

TEST(Interlude, MainScriptShowsTheDoorThenThePopupAndLeadsStraightIntoTheCordCare) {
    ScriptRun s = runScriptFile(kMainScript, startingIn(OperationScene1::className)).withoutEffectIds();
    expectClean(s);
    EXPECT_EQ(story(s), popupStory({}, true)) << joined(s.events);
    // The popup comes exactly one second after the interlude starts running.
    EXPECT_NEAR(timeOf(s, "sfx-stop-all") - timeOf(s, "scene OperationScene1"), 1.0, 1e-6) << joined(s.events);
    EXPECT_TRUE(s.has("scene NimboBabyScene"));
}

TEST(Interlude, ThePopupPulsesFromFullSizeUpToOneAndAFifth) {
    // It holds its size for the first second, grows for one, shrinks for one.
    ScriptRun s = play("wait 1\nwait 1\ndump popup\nwait 1\ndump popup\nwait 1\ndump popup\n");
    expectClean(s);
    std::vector<std::string> scales;
    for (const std::string& d : s.dumps("popup")) scales.push_back(fieldOf(d, "scale"));
    EXPECT_EQ(scales, (std::vector<std::string>{"1.000,1.000", "1.200,1.200", "1.000,1.000"})) << joined(s.events);
}

TEST(Interlude, OnlyTheShownNextControlLeadsOnAndForAsLongAsTheSceneRuns) {
    struct Case {
        const char* what;
        std::string script;
        bool leaves;
    };
    const Case cases[] = {
        // The popup shows at 1.017 s: these touches all come before it.
        {"next's place right away and just before the popup", "tap 560,820\nwait 0.9\ntap 560,820\nwait 1\n", false},
        {"the popup itself", "wait 1.1\ntap popup\ntap 150,400\nwait 1\n", false},
        {"the door beside next", "wait 1.1\ntap 100,820\ntap 500,700\nwait 1\n", false},
        {"a touch that slides onto next", "wait 1.1\ndrag 100,820 nextButton\nwait 1\n", false},
        {"next once shown", "wait 1.1\ntap nextButton\n", true},
        {"next a long while later", "wait 90\ntap nextButton\n", true},
        {"next after touching the popup", "wait 1.1\ntap popup\ntap nextButton\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptRun s = play(c.script + "expect scene " + (c.leaves ? "NimboBabyScene" : "OperationScene1") + "\n");
        expectClean(s);
        EXPECT_EQ(story(s), popupStory({}, c.leaves)) << joined(s.events);
    }
}

TEST(Interlude, BackKeyShowsTheDialogAndTheInterludeGoesOn) {
    const std::string script = "back\nwait 1.1\nback\ntap nextButton\nexpect scene NimboBabyScene\n";
    ScriptRun s = play(script);
    expectClean(s);
    // Once during the door, once with the popup up; the popup still came, next still works.
    std::vector<std::string> expected = {kDoor, kDialog};
    expected.insert(expected.end(), std::begin(kPopupSounds), std::end(kPopupSounds));
    expected.insert(expected.end(), {kDialog, kClick, kToCordCare});
    EXPECT_EQ(story(s), expected) << joined(s.events);

    // A host without the dialog: nothing is called and the interlude still goes on.
    HeadlessOptions noDialog;
    noDialog.missingHostMethods = {"showExitDialog"};
    ScriptRun quiet = play(script, noDialog);
    expectClean(quiet);
    EXPECT_EQ(quiet.count("host-missing com/tarnwell/plumora/Plumora.showExitDialog"), 2) << joined(quiet.events);
    EXPECT_FALSE(quiet.has(kDialog));
    EXPECT_TRUE(quiet.has(kToCordCare));
}

TEST(Interlude, NextSitsAtItsFixedDesignPointOnScreenAndClearOfThePopup) {
    BuiltScene<OperationScene1> built;
    kite::Node* next = built.node("nextButton");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->position(), kite::Vec2(560, 820));
    EXPECT_FALSE(next->isVisible());
    EXPECT_FALSE(built.node("popup")->isVisible());
    // Drawn above the door and the popup, wholly on the screen, and never under the
    // popup even at the top of its pulse.
    EXPECT_GT(next->zOrder(), built.node("door")->zOrder());
    EXPECT_GT(next->zOrder(), built.node("popup")->zOrder());
    const kite::Rect box = next->boundingBox();
    EXPECT_TRUE(kite::Rect(0, 0, 640, 960).containsPoint(box.origin));
    EXPECT_TRUE(kite::Rect(0, 0, 640, 960).containsPoint({box.maxX(), box.maxY()}));
    kite::Node* popup = built.node("popup");
    popup->setScale(1.2f);
    EXPECT_FALSE(overlaps(popup, next));
}

}  // namespace
