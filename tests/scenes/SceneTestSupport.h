// Shared by the scene tests: running a gesture script headless on the placeholder pack
// and reading the event log back, plus the story of the controls the title menu and the
// closing scene share.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/HeadlessRunner.h"
#include "app/SceneServices.h"
#include "app/World.h"
#include "engine/assets/AssetRoot.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/automation/EventLog.h"
#include "engine/director/Director.h"
#include "scenes/GameScenes.h"

namespace scenetest {

// One event log line: its time stamp and the rest, "kind args".
struct LogLine {
    double t = 0;
    std::string text;
};

// Sounds many scenes play, as the log (without effect ids) reads them.
inline const std::string kClickSound = "sfx sounds/click.mp3 loop=0";
inline const std::string kSparkleSound = "sfx sounds/sparkle.wav loop=0";
inline const std::string kToolSound = "sfx sounds/ToolsComingGoing.mp3 loop=0";

inline std::string kindOf(const std::string& event) { return event.substr(0, event.find(' ')); }

inline bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

inline LogLine parseLogLine(const std::string& line) {
    auto space = line.find(' ');
    return {std::strtod(line.c_str(), nullptr), space == std::string::npos ? line : line.substr(space + 1)};
}

inline std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += "  " + l + "\n";
    return all;
}

// "sfx PATH loop=0 id=7" -> "sfx PATH loop=0": ids depend on everything played before.
inline std::string withoutEffectId(const std::string& event) {
    return startsWith(event, "sfx ") ? event.substr(0, event.rfind(" id=")) : event;
}

// One headless run as it was printed, with the look-ups the scene tests share.
struct ScriptRun {
    int exitCode = -1;
    std::vector<LogLine> lines;
    // The same lines without their time stamps.
    std::vector<std::string> events;
    // What the runner wrote to its error stream.
    std::string usage;

    bool has(const std::string& text) const { return indexOf(text) >= 0; }
    int indexOf(const std::string& text, int from = 0) const {
        for (int i = std::max(from, 0); i < int(events.size()); ++i)
            if (events[i] == text) return i;
        return -1;
    }
    int count(const std::string& text, int from = 0) const {
        return int(std::count(events.begin() + std::clamp(from, 0, int(events.size())), events.end(), text));
    }
    // Lines whose text starts with `prefix`, in order.
    std::vector<LogLine> startingWith(const std::string& prefix) const {
        std::vector<LogLine> kept;
        for (const LogLine& l : lines)
            if (startsWith(l.text, prefix)) kept.push_back(l);
        return kept;
    }
    // The `node NAME ...` dumps of one node, in order, and the last of them.
    std::vector<std::string> dumps(const std::string& name) const {
        std::vector<std::string> kept;
        for (const LogLine& l : startingWith("node " + name + " ")) kept.push_back(l.text);
        return kept;
    }
    std::string lastDump(const std::string& name) const {
        std::vector<std::string> all = dumps(name);
        return all.empty() ? "" : all.back();
    }
    // The same run with effect ids left out of its sfx lines, for tests on what is heard.
    ScriptRun withoutEffectIds() const {
        ScriptRun s = *this;
        for (std::string& e : s.events) e = withoutEffectId(e);
        for (LogLine& l : s.lines) l.text = withoutEffectId(l.text);
        return s;
    }
    // Only the lines from the moment `sceneClass` runs until another scene runs.
    ScriptRun whileRunning(const std::string& sceneClass) const {
        ScriptRun s;
        s.exitCode = exitCode;
        s.usage = usage;
        bool running = false;
        for (const LogLine& l : lines) {
            if (l.text == "scene " + sceneClass) running = true;
            else if (running && startsWith(l.text, "scene ")) running = false;
            if (!running) continue;
            s.lines.push_back(l);
            s.events.push_back(l.text);
        }
        return s;
    }
    // Everything, for failure messages.
    std::string dump() const {
        std::string all;
        for (const LogLine& l : lines) all += std::to_string(l.t) + " " + l.text + "\n";
        return all + usage;
    }
};

// Runs a script file on the placeholder pack with the other options as given.
inline ScriptRun runScriptFile(const std::string& path, HeadlessOptions options = {}) {
    options.assets = PLUMORA_ASSET_DIR;
    options.script = path;
    options.scenes = gameScenes();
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
    for (size_t i = ::testing::TempDir().size(); i < path.size(); ++i)
        if (path[i] == '/') path[i] = '_';
    std::ofstream(path) << text;
    return path;
}

inline ScriptRun runScript(const std::string& text, HeadlessOptions options = {}) {
    return runScriptFile(writeTempScript(text), std::move(options));
}

// Options of a run that starts in `sceneClass` (through --scene).
inline HeadlessOptions startingIn(const std::string& sceneClass) {
    HeadlessOptions options;
    options.scene = sceneClass;
    return options;
}

// A run that starts in `sceneClass`, with any further options.
inline ScriptRun playIn(const std::string& sceneClass, const std::string& text, HeadlessOptions options = {}) {
    options.scene = sceneClass;
    return runScript(text, std::move(options));
}

// The scene scripts under scripts/.
inline std::string sceneScript(const std::string& name) {
    return std::string(PLUMORA_SOURCE_DIR) + "/scripts/" + name + ".play";
}

// A script's lines before the marker line "# == NAME": the state that marker names, for
// focused cases that replay a scene script up to a stage and go on from there.
inline std::string scriptUpTo(const std::string& path, const std::string& marker) {
    std::ifstream in(path);
    std::string text;
    for (std::string line; std::getline(in, line);) {
        if (line == "# == " + marker) return text;
        text += line + "\n";
    }
    ADD_FAILURE() << "no marker \"" << marker << "\" in " << path;
    return text;
}

// --- focused cases on a scene's own script ----------------------------------------------

// A scene's script under scripts/, and runs that start in the scene with their sfx lines
// stripped of ids (which depend on everything played before). `onlyWhileRunning` keeps
// only what happens while the scene runs.
struct SceneScript {
    std::string sceneClass;
    std::string path;
    bool onlyWhileRunning = false;

    ScriptRun play(const std::string& text) const {
        ScriptRun run = playIn(sceneClass, text).withoutEffectIds();
        return onlyWhileRunning ? run.whileRunning(sceneClass) : run;
    }
    // The script up to its marker line "# == NAME".
    std::string upTo(const std::string& marker) const { return scriptUpTo(path, marker); }
};

// Tails of focused scripts start with a dump of a node (the room's background unless the
// scene says otherwise), so the events of the replayed prefix can be told from the ones
// the tail caused.
inline std::string tailMarker(const std::string& node = "background") { return "dump " + node + "\n"; }
inline const std::string kTail = tailMarker();
// Where the `nth` tail (0: the first) starts.
inline int tailStart(const ScriptRun& s, const std::string& node = "background", int nth = 0) {
    for (int i = 0; i < int(s.lines.size()); ++i)
        if (startsWith(s.lines[i].text, "node " + node + " ") && nth-- == 0) return i;
    ADD_FAILURE() << "no tail marker\n" << s.dump();
    return int(s.lines.size());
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

// --- node dumps --------------------------------------------------------------------------

// One field of a `node ...` line ("pos", "scale", "opacity", ...), as printed.
inline std::string fieldOf(const std::string& nodeLine, const std::string& key) {
    auto at = nodeLine.find(" " + key + "=");
    if (at == std::string::npos) return "";
    at += key.size() + 2;
    return nodeLine.substr(at, nodeLine.find(' ', at) - at);
}

inline kite::Vec2 posOf(const std::string& nodeLine) {
    kite::Vec2 p;
    std::sscanf(fieldOf(nodeLine, "pos").c_str(), "%f,%f", &p.x, &p.y);
    return p;
}

// "%.3f,%.3f", as the log prints points.
inline std::string point(kite::Vec2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f,%.3f", p.x, p.y);
    return text;
}

#define EXPECT_NEAR_POINT(actual, expected)                 \
    do {                                                    \
        EXPECT_NEAR((actual).x, (expected).x, 0.01) << "x"; \
        EXPECT_NEAR((actual).y, (expected).y, 0.01) << "y"; \
    } while (0)

// --- a scene built outside any run --------------------------------------------------------

// A scene layer of class T made by its `create`, in a fresh world on recording audio and
// the placeholder pack, with the event log captured; its boxes are what the scene's
// layout gives, so tests can aim at them whatever size the placeholder pictures have.
// `beforeCreation` runs in the fresh world just before `create` (to set routing values).
template <class T>
class BuiltScene {
public:
    explicit BuiltScene(const std::function<void()>& beforeCreation = {}) {
        resetWorld();
        kite::assets().setRoot(PLUMORA_ASSET_DIR);
        kite::eventLog().setCapture(true);
        if (beforeCreation) beforeCreation();
        layer_ = T::create();
        EXPECT_TRUE(layer_) << "creating the scene failed";
    }
    ~BuiltScene() {
        layer_.reset();
        resetWorld();
    }
    BuiltScene(const BuiltScene&) = delete;
    BuiltScene& operator=(const BuiltScene&) = delete;

    T& scene() { return *layer_; }
    kite::RecordingAudio& audio() { return static_cast<kite::RecordingAudio&>(kite::director().audio()); }
    kite::Node* node(const std::string& name) {
        kite::Node* n = layer_ ? layer_->findByName(name) : nullptr;
        EXPECT_NE(n, nullptr) << "no node " << name;
        return n;
    }
    kite::Rect box(const std::string& name) {
        kite::Node* n = node(name);
        return n ? n->boundingBox() : kite::Rect{};
    }

private:
    std::unique_ptr<T> layer_;
};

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
