// The parents' gate over the title and the closing scene, as their gate scripts play it:
// every link waits for the gate, the scene hears nothing of the taps on the gate, and
// only three right answers open a page.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/SceneServices.h"
#include "tests/scenes/SceneTestSupport.h"

namespace {

using namespace scenetest;
using namespace scenetest::controls;

// Sounds (without their id), the gate's lines, host calls, page turns and lifted touches,
// once `sceneClass` runs.
std::vector<std::string> gateStory(const ScriptRun& run, const std::string& sceneClass) {
    auto e = std::find(run.events.begin(), run.events.end(), "scene " + sceneClass);
    if (e != run.events.end()) ++e;
    std::vector<std::string> kept;
    for (; e != run.events.end(); ++e) {
        std::string kind = kindOf(*e);
        if (kind == "sfx")
            kept.push_back(e->substr(0, e->rfind(" id=")));
        else if (kind == "gate" || kind == "host" || kind == "replace" || *e == kEnded)
            kept.push_back(*e);
    }
    return kept;
}

TEST(ParentalGateOverScenes, OverTheTitleOnlyThreeRightAnswersOpenAPage) {
    ScriptRun run = runScriptFile(PLUMORA_SOURCE_DIR "/scripts/gate.play", {});
    expectClean(run);
    const std::vector<std::string> expected = {
        // The title's text lands.
        "sfx sounds/ToolsComingGoing.mp3 loop=0",
        // Rate us; one right answer, then a wrong one.
        kSparkle, kClick, "gate shown", "gate refused",
        // More fun asks as the finger is lifted; close.
        kSparkle, kClick, kEnded, "gate shown", "gate refused",
        // Privacy; the back key goes to the gate, not to the exit dialog.
        "gate shown", "gate refused",
        // Rate us; a tap beside the panel.
        kSparkle, kClick, "gate shown", "gate refused",
        // Rate us; three right answers.
        kSparkle, kClick, "gate shown", "gate passed", opened(appStoreUrl()),
    };
    EXPECT_EQ(gateStory(run, "MainScene"), expected) << joined(run.events);
}

TEST(ParentalGateOverScenes, OverTheClosingSceneThePageOpensAndTheSceneGoesOn) {
    HeadlessOptions options;
    options.scene = "LastScene";
    ScriptRun run = runScriptFile(PLUMORA_SOURCE_DIR "/scripts/gate-closing.play", options);
    expectClean(run);
    const std::vector<std::string> expected = {
        kSparkle, kClick, "gate shown", "gate passed", opened(appStoreUrl()),
        kSparkle, kClick, kEnded, "gate shown", "gate refused",
        kClick, kEnded, "replace MainScene pageturn 1",
    };
    std::vector<std::string> story = gateStory(run, "LastScene");
    story.erase(std::find(story.begin(), story.end(), "replace MainScene pageturn 1") + 1, story.end());
    EXPECT_EQ(story, expected) << joined(run.events);
}

}  // namespace
