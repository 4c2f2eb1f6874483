// Shared by the scene tests: running a gesture script headless on the placeholder pack
// and reading the event log back, plus the story of the controls the title menu and the
// closing scene share.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/HeadlessRunner.h"
#include "app/SceneServices.h"

namespace scenetest {

// One event log line: its time stamp and the rest, "kind args".
struct LogLine {
    double t = 0;
    std::string text;
};

// One headless run as it was printed.
struct ScriptRun {
    int exitCode = -1;
    std::vector<LogLine> lines;
    // The same lines without their time stamps.
    std::vector<std::string> events;
    // What the runner wrote to its error stream.
    std::string usage;
};

inline std::string kindOf(const std::string& event) { return event.substr(0, event.find(' ')); }

inline bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

inline LogLine parseLogLine(const std::string& line) {
    auto space = line.find(' ');
    return {std::strtod(line.c_str(), nullptr), space == std::string::npos ? line : line.substr(space + 1)};
}

// Runs a script file on the placeholder pack with the other options as given.
inline ScriptRun runScriptFile(const std::string& path, HeadlessOptions options = {}) {
    options.assets = PLUMORA_ASSET_DIR;
    options.script = path;
    std::ostringstream out, err;
    ScriptRun run;
    run.exitCode = runHeadless(options, out, err);
    run.usage = err.str();
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        run.lines.push_back(parseLogLine(line));
        run.events.push_back(run.lines.back().text);
    }
    return run;
}

// Writes a script to a fresh temp file and returns its path. Named after the running
// test: ctest runs the cases side by side in separate processes.
inline std::string writeTempScript(const std::string& text) {
    static int serial = 0;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string path = ::testing::TempDir() + test->test_suite_name() + "_" + test->name() + "_" +
                       std::to_string(++serial) + ".play";
    std::ofstream(path) << text;
    return path;
}

inline ScriptRun runScript(const std::string& text, HeadlessOptions options = {}) {
    return runScriptFile(writeTempScript(text), std::move(options));
}

inline std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += "  " + l + "\n";
    return all;
}

inline std::vector<std::string> ofKinds(const std::vector<std::string>& events, const std::vector<std::string>& kinds) {
    std::vector<std::string> kept;
    for (const std::string& e : events)
        if (std::find(kinds.begin(), kinds.end(), kindOf(e)) != kinds.end()) kept.push_back(e);
    return kept;
}

inline std::vector<std::string> ofKinds(const ScriptRun& run, const std::vector<std::string>& kinds) {
    return ofKinds(run.events, kinds);
}

// Every run must end cleanly: exit 0, no failed expect and no error line (a missing
// picture, sheet frame, particle file or sound would show up here).
inline void expectCleanLog(int exitCode, const std::vector<std::string>& events, const std::string& usage) {
    EXPECT_EQ(exitCode, 0) << usage << joined(events);
    EXPECT_EQ(ofKinds(events, {"error", "expect-failed"}), std::vector<std::string>{}) << joined(events);
}

inline void expectClean(const ScriptRun& run) { expectCleanLog(run.exitCode, run.events, run.usage); }

// --- the title menu's and the closing scene's controls ---------------------------------

namespace controls {

inline const std::string kSparkle = "sfx sound/sparkle.wav loop=0";
inline const std::string kClick = "sfx sounds/click.mp3 loop=0";
inline const std::string kMoved = "log TouchesMoved.....";
inline const std::string kEnded = "log TouchesEnded.....";

// What the child sees and hears of the controls once `sceneClass` runs: sounds (without
// their id), host calls, page turns, node dumps and the touch debug lines.
inline std::vector<std::string> story(const ScriptRun& run, const std::string& sceneClass) {
    auto e = std::find(run.events.begin(), run.events.end(), "scene " + sceneClass);
    if (e != run.events.end()) ++e;
    std::vector<std::string> kept;
    for (; e != run.events.end(); ++e) {
        std::string kind = kindOf(*e);
        if (kind == "sfx") {
            kept.push_back(e->substr(0, e->rfind(" id=")));
        } else if (kind == "host" || kind == "host-missing" || kind == "replace" || kind == "node" ||
                   *e == kMoved || *e == kEnded) {
            kept.push_back(*e);
        }
    }
    return kept;
}

// The story up to and including the first scene change; what the next scene does is its own.
inline std::vector<std::string> upToPageTurn(std::vector<std::string> events) {
    auto turn = std::find_if(events.begin(), events.end(), [](const std::string& e) { return kindOf(e) == "replace"; });
    if (turn != events.end()) events.erase(turn + 1, events.end());
    return events;
}

inline std::string opened(const std::string& url) { return "host openURL " + url; }

// A script on the controls, the host methods the run pretends not to have, and the
// story it should tell.
struct Case {
    const char* what;
    std::string script;
    std::vector<std::string> missingHost;
    std::vector<std::string> story;
};

// What rate us, more fun, a touch elsewhere and the back key do in both scenes.
inline std::vector<Case> sharedCases() {
    const std::string app = opened(appStoreUrl()), maker = opened(makerStoreUrl());
    return {
        {"away from every control only sparkles", "tap 100,100", {}, {kSparkle, kEnded}},
        {"rate us opens at touch down", "tap rateButton", {}, {kSparkle, kClick, app, kEnded}},
        {"more fun opens at touch up", "tap moreFunButton", {}, {kSparkle, kClick, kEnded, maker}},
        {"more fun opens wherever the touch ends", "press moreFunButton\nmove 100,100 steps 1\nrelease", {},
         {kSparkle, kClick, kMoved, kEnded, maker}},
        {"more fun is idle again once it acted", "tap moreFunButton\ntap 100,100", {},
         {kSparkle, kClick, kEnded, maker, kSparkle, kEnded}},
        {"back key shows the exit dialog", "back", {}, {"host showExitDialog"}},
        {"back key with no exit dialog does nothing", "back", {"showExitDialog"},
         {"host-missing com/tarnwell/plumora/Plumora.showExitDialog"}},
    };
}

// Plays each case in `sceneClass`, reached the way `options` says, and compares stories.
// The cases look at when a control asks for its link, so the parents' gate is off.
inline void expectStories(const std::vector<Case>& cases, const std::string& sceneClass, HeadlessOptions options) {
    options.noGate = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        options.missingHostMethods = c.missingHost;
        ScriptRun s = runScript(c.script + "\nexpect scene " + sceneClass + "\n", options);
        expectClean(s);
        EXPECT_EQ(story(s, sceneClass), c.story) << joined(s.events);
    }
}

}  // namespace controls

}  // namespace scenetest
