// The parents' area over the game, as scripts play it: the way in through the gate, the
// log of every control, what the switches silence, free play with the chain's routing
// values, the rest screen once the play-time limit has passed, and a child mashing the
// parents' control.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/FreePlay.h"
#include "app/SceneRegistry.h"
#include "tests/scenes/SceneTestSupport.h"

namespace {

using namespace scenetest;

const std::string kTitleMusic = "music sounds/backgruondmusic.mp3 loop=1";

// The way into the area from the title, without the gate (--no-gate).
const std::string kIn = "wait 1.2\ntap parentsButton\n";

HeadlessOptions noGate() {
    HeadlessOptions options;
    options.noGate = true;
    return options;
}

// The area's own lines and the audio and scene lines they cause, in order.
std::vector<std::string> areaStory(const ScriptRun& run) {
    std::vector<std::string> kept;
    for (const std::string& e : run.events) {
        const std::string kind = kindOf(e);
        if (kind == "gate" || kind == "parents" || kind == "settings" || kind == "rest" || kind == "replace" ||
            kind == "scene" || startsWith(kind, "music"))
            kept.push_back(e);
    }
    return kept;
}

// Index of the first event at or after `from` that starts with `prefix`; -1 if none.
int firstStarting(const ScriptRun& run, const std::string& prefix, int from = 0) {
    for (int i = std::max(from, 0); i < int(run.events.size()); ++i)
        if (startsWith(run.events[i], prefix)) return i;
    return -1;
}

TEST(ParentsArea, EachControlLogsWhatItDoes) {
    ScriptRun run = runScriptFile(sceneScript("parents"));
    expectClean(run);
    std::vector<std::string> story = areaStory(run);
    // Up to the free-play pick's scene; the surgery's own story follows.
    story.resize(std::find(story.begin(), story.end(), "scene NimboSurgery") - story.begin() + 1);
    const std::vector<std::string> expected = {
        "music-stop", kTitleMusic, "music-volume 0.600", "scene MainScene",
        // A wrong numeral: back to the title.
        "gate shown", "gate refused",
        "gate shown", "gate passed", "parents shown",
        // Music off stops it on the mixer; on again, the title's music starts again.
        "settings music=off", "music-stop", "settings music=on", kTitleMusic, "music-volume 0.600",
        "settings sounds=off", "settings sounds=on",
        "settings time-limit=10", "settings time-limit=20", "settings time-limit=30", "settings time-limit=off",
        "parents closed",
        // The back key closes.
        "gate shown", "gate passed", "parents shown", "parents closed",
        // A pick closes the area and fades to its step.
        "gate shown", "gate passed", "parents shown", "parents closed", "replace NimboSurgery fade 1",
        "scene NimboSurgery",
    };
    EXPECT_EQ(story, expected) << joined(run.events);
    // Nothing of the title heard the taps on the gate or the area, and the surgery's
    // second visit led on along the chain.
    EXPECT_FALSE(run.has("host showExitDialog")) << joined(run.events);
    EXPECT_TRUE(run.has("scene NimboInjectionScene")) << joined(run.events);
}

TEST(ParentsArea, SwitchedOffNoMusicAndNoEffectReachTheMixerUntilSwitchedOnAgain) {
    // Music and sounds off, then the closing scene and home to the title, which both ask
    // for the title music and play effects; back in the area, music on starts the music
    // the title last asked for.
    ScriptRun run = runScript(kIn +
                                  "tap musicSwitch\ntap soundSwitch\ntap pick[8]\nwait-scene LastScene\n"
                                  "tap homeButton\nwait-scene MainScene\nwait 1.2\n"
                                  "tap parentsButton\ntap musicSwitch\ntap soundSwitch\ntap parentsClose\n"
                                  "tap playButton\n",
                              noGate());
    expectClean(run);
    const int off = run.indexOf("settings sounds=off");
    const int on = run.indexOf("settings music=on");
    ASSERT_GE(off, 0);
    ASSERT_GT(on, off);
    for (int i = off; i < on; ++i) {
        EXPECT_FALSE(startsWith(run.events[i], "music ")) << run.events[i];
        EXPECT_FALSE(startsWith(run.events[i], "sfx ")) << run.events[i];
    }
    // The title was built again while the music was off: nothing was heard of it.
    EXPECT_GE(run.indexOf("scene MainScene", off), 0);
    EXPECT_EQ(run.events[size_t(on) + 1], kTitleMusic) << joined(run.events);
    EXPECT_EQ(run.events[size_t(on) + 2], "music-volume 0.600");
    // Sounds on again: play clicks.
    EXPECT_GE(firstStarting(run, "sfx sounds/click.mp3", on), 0) << joined(run.events);
}

TEST(ParentsArea, ThePicksAreTheChainsStepsAfterTheTitleInOrder) {
    const std::vector<ChainVisit> chain = gameSceneChain();
    const auto& steps = freePlaySteps();
    ASSERT_EQ(chain.size(), steps.size() + 1);
    EXPECT_EQ(chain.front().className, "MainScene");
    for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(chain[i + 1].className, steps[i].className) << i;
    // The two surgery visits differ by the cord care's mark, as the chain routes them.
    EXPECT_EQ(steps[2].screen, 0);
    EXPECT_EQ(steps[5].screen, 1);
}

TEST(ParentsArea, EveryPickStartsItsStepAndTheChainGoesOnFromThere) {
    // Each step is played from the pick as the playthrough plays it (its scene's own
    // script; the interlude as the chain's round does, its popup having come during the
    // fade) and must lead on to the scene it leads to in the chain: the routing values
    // are the chain's.
    const auto script = [](const char* name) { return "include " + sceneScript(name) + "\n"; };
    const std::string plays[] = {
        script("mothercare"), script("checkup"), script("surgery-first"),
        "wait 1.1\ntap nextButton\nwait-scene NimboBabyScene\n",
        script("cordcare"), script("surgery-second"), script("injection"), script("spa"), script("closing"),
    };
    const auto& steps = freePlaySteps();
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("pick[" + std::to_string(i) + "] " + steps[i].className);
        ScriptRun run = runScript(kIn + "tap pick[" + std::to_string(i) + "]\nwait-scene " + steps[i].className +
                                      "\n" + plays[i],
                                  noGate());
        expectClean(run);
        EXPECT_TRUE(run.has("replace " + std::string(steps[i].className) + " fade 1")) << joined(run.events);
    }
}

TEST(ParentsArea, TheRestScreenComesAfterTheLimitAndLeavesNothingOfTheGameReachable) {
    const std::string script = kIn +
                               // 10 minutes, counted from now.
                               "tap timeLimit\ntap parentsClose\n"
                               // Time in the background does not count.
                               "background\nwait 900\nforeground\n"
                               // 9:59 of play: nothing yet.
                               "wait 599\nexpect scene MainScene\n"
                               // The limit passes in the title; 60 s later at the latest, the rest screen.
                               "wait 61\nexpect visible restPicture\nwait 3\nshot rest\n"
                               // Nothing of the game answers: play, rate us, privacy, the back key, a drag.
                               "tap playButton\ntap rateButton\ntap privacyButton\nback\ndrag 100,100 500,800\n"
                               "tap 320,480\nwait 2\nexpect visible restPicture\n"
                               // Time goes by but does not bring anything back.
                               "wait 300\nexpect visible restPicture\n"
                               // The grown-ups' control: the area, a new limit, and the game goes on.
                               "tap parentsButton\ntap timeLimit\ntap parentsClose\n"
                               "tap playButton\nwait-scene MommyCare\n";
    ScriptRun run = runScript(script, noGate());
    expectClean(run);
    const int rest = run.indexOf("rest shown");
    ASSERT_GE(rest, 0) << joined(run.events);
    // Ten minutes of play and the minute's grace after the limit, none of the 900 s in
    // the background, from the moment the limit was set (at about 1.2 s).
    const LogLine& shown = run.lines[size_t(rest)];
    EXPECT_NEAR(shown.t, 1.25 + 900 + 660, 0.1);
    EXPECT_EQ(run.count("rest shown"), 1);
    // The music fades out in steps over two seconds, then pauses; the effects pause.
    std::vector<std::string> volumes;
    for (int i = rest; i < int(run.events.size()) && volumes.size() < 8; ++i)
        if (startsWith(run.events[i], "music-volume")) volumes.push_back(run.events[i]);
    ASSERT_EQ(volumes.size(), 8u);
    EXPECT_EQ(volumes.front(), "music-volume 0.525");
    EXPECT_EQ(volumes.back(), "music-volume 0.000");
    EXPECT_GE(run.indexOf("music-pause", rest), 0);
    EXPECT_GE(run.indexOf("sfx-pause-all", rest), 0);
    // Until the grown-up came, nothing of the game happened.
    const int area = run.indexOf("parents shown", rest);
    ASSERT_GT(area, rest);
    for (int i = rest; i < area; ++i) {
        const std::string kind = kindOf(run.events[i]);
        EXPECT_TRUE(kind == "rest" || kind == "sfx-pause-all" || startsWith(kind, "music")) << run.events[i];
    }
    // Closing the area with the limit set anew lets the game go on, with its sound.
    const int closed = run.indexOf("parents closed", area);
    ASSERT_GT(closed, area);
    EXPECT_EQ(run.events[size_t(closed) + 1], "music-volume 0.600");
    EXPECT_EQ(run.events[size_t(closed) + 2], "music-resume");
    EXPECT_EQ(run.events[size_t(closed) + 3], "sfx-resume-all");
    EXPECT_TRUE(run.has("scene MommyCare"));
}

TEST(ParentsArea, OnceTheLimitHasPassedTheNextSceneChangeShowsTheRestScreen) {
    ScriptRun run = runScript(kIn + "tap timeLimit\ntap parentsClose\nwait 601\ntap playButton\nwait-scene MommyCare\n"
                                     "expect visible restPicture\n",
                              noGate());
    expectClean(run);
    const int scene = run.indexOf("scene MommyCare");
    ASSERT_GE(scene, 0);
    EXPECT_EQ(run.indexOf("rest shown"), scene + 1) << joined(run.events);
}

TEST(ParentsArea, TheRestScreensControlLeadsThroughTheGateAndARefusalKeepsTheRest) {
    ScriptRun run = runScript("wait 1.2\ntap parentsButton\ntap gateAnswer\ntap gateAnswer\ntap gateAnswer\n"
                              "tap timeLimit\ntap parentsClose\nwait 661\nexpect visible restPicture\n"
                              // A refused gate: the rest screen again.
                              "tap parentsButton\ntap gateClose\nexpect visible restPicture\n"
                              // Passed: the area; the limit switched off lets the game go on.
                              "tap parentsButton\ntap gateAnswer\ntap gateAnswer\ntap gateAnswer\n"
                              "tap timeLimit\ntap timeLimit\ntap timeLimit\ntap parentsClose\n"
                              "tap playButton\nwait-scene MommyCare\n");
    expectClean(run);
    const std::vector<std::string> story = areaStory(run);
    const auto rest = std::find(story.begin(), story.end(), "rest shown");
    ASSERT_NE(rest, story.end());
    std::vector<std::string> after(rest, story.end());
    std::erase_if(after, [](const std::string& e) { return startsWith(e, "music"); });
    const std::vector<std::string> expected = {
        "rest shown",
        "gate shown", "gate refused",
        "gate shown", "gate passed", "parents shown",
        "settings time-limit=20", "settings time-limit=30", "settings time-limit=off", "parents closed",
        "replace MommyCare pageturn 1", "scene MommyCare",
    };
    EXPECT_EQ(after, expected) << joined(run.events);
}

TEST(ParentsArea, AChildMashingTheParentsControlOpensNothing) {
    // The control itself, again and again, with a second hand besides: each tap shows
    // the gate or refuses it (a tap in the corner is beside the gate's panel).
    std::string script = "wait 1.2\n";
    for (int i = 0; i < 150; ++i) {
        script += "tap parentsButton\n";
        if (i % 3 == 0) script += "tap parentsButton+10,-10 finger 2\n";
    }
    ScriptRun run = runScript(script);
    expectClean(run);
    EXPECT_FALSE(run.has("parents shown")) << joined(run.events);
    EXPECT_GE(run.count("gate shown"), 50);
    EXPECT_EQ(run.count("gate shown"), run.count("gate refused"));

    // Mashing the whole title, the gate's numerals included, as a child does: the gate
    // lets through at most (1/6)^3 of its showings, about one in 216.
    HeadlessOptions monkey;
    monkey.monkey = 20000;
    monkey.monkeyStay = true;
    monkey.seed = 11;
    ScriptRun mashed = runScript("wait 0.1\n", monkey);
    const int gates = mashed.count("gate shown");
    EXPECT_GE(gates, 50);
    EXPECT_LE(mashed.count("parents shown") * 100, gates) << gates << " gates";
}

}  // namespace
