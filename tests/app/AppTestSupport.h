// Shared support of the app tests: a fresh world per test, a temporary folder, log lines
// without their time stamps, and in-process headless runs.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "app/HeadlessRunner.h"
#include "app/HostBridge.h"
#include "app/RecordingHostBridge.h"
#include "app/Routing.h"
#include "app/SceneRegistry.h"
#include "scenes/GameScenes.h"
#include "app/Settings.h"
#include "app/World.h"
#include "tests/support/DemoScene.h"
#include "engine/assets/AssetRoot.h"
#include "engine/automation/EventLog.h"
#include "engine/director/Director.h"

namespace apptest {

// A folder of its own under the system's temporary folder, removed afterwards.
class TempDir {
public:
    TempDir() {
        static int counter = 0;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("plumora-app-") + (info ? info->name() : "x") + "-" +
                           std::to_string(::getpid()) + "-" + std::to_string(++counter);
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& relative) const { return (path_ / relative).string(); }
    // Writes `text` to `relative` (folders made as needed) and returns the full path.
    std::string write(const std::string& relative, const std::string& text) const {
        std::filesystem::path p = path_ / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }

private:
    std::filesystem::path path_;
};

// "0.017 host openURL x" -> "host openURL x".
inline std::string withoutTime(const std::string& line) {
    size_t space = line.find(' ');
    return space == std::string::npos ? line : line.substr(space + 1);
}

inline std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Captured event-log lines without time stamps.
inline std::vector<std::string> loggedLines() {
    std::vector<std::string> out;
    for (const std::string& l : kite::eventLog().lines()) out.push_back(withoutTime(l));
    return out;
}

// Lines (without time) that start with `prefix`.
inline std::vector<std::string> linesStarting(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& l : lines)
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

inline bool contains(const std::vector<std::string>& lines, const std::string& line) {
    for (const std::string& l : lines)
        if (l == line) return true;
    return false;
}

// The game's scenes and the tests' demo scene, as the e2e runner has them.
inline SceneCatalogue gameAndDemoScenes() {
    SceneCatalogue scenes = gameScenes();
    scenes.registerScenes = [] {
        registerGameScenes();
        registerDemoScene();
    };
    return scenes;
}

// Every test starts from a just-loaded library: no view, no application, routing 0,
// default settings, a recording host, and a captured event log.
class FreshWorld : public ::testing::Test {
protected:
    void SetUp() override {
        resetWorld();
        // A launch builds the game's title from the placeholder pack.
        gameAndDemoScenes().registerScenes();
        kite::assets().setRoot(PLUMORA_ASSET_DIR);
        // Captured lines are what the tests read; the game's asset errors need not
        // reach the terminal as well.
        static std::ostream discard(nullptr);
        kite::eventLog().setOutput(&discard);
        kite::eventLog().setCapture(true);
        kite::eventLog().clear();
    }
    void TearDown() override { resetWorld(); }
};

struct RunResult {
    int code = -1;
    std::string out, err;
    std::vector<std::string> lines() const {
        std::vector<std::string> v;
        for (const std::string& l : splitLines(out)) v.push_back(withoutTime(l));
        return v;
    }
};

// One headless run in this process, its log and messages kept; with the game's and the
// demo scene unless the options hand it others.
inline RunResult runWith(HeadlessOptions options) {
    if (!options.scenes.registerScenes) options.scenes = gameAndDemoScenes();
    std::ostringstream out, err;
    RunResult r;
    r.code = runHeadless(options, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// Runs `scriptText` (written to a temporary file named after `scriptName`) headless.
inline RunResult runScript(const TempDir& dir, const std::string& scriptText, HeadlessOptions options = {},
                           const std::string& scriptName = "test.play") {
    options.script = dir.write(scriptName, scriptText);
    // The demo scene needs no pictures: an empty asset folder keeps runs self-contained.
    if (options.assets.empty()) options.assets = dir.path().string();
    return runWith(options);
}

}  // namespace apptest
