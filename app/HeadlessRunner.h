// `plumora --headless`: runs the game at exactly 60 ticks per simulated second with no
// wall-clock waits, driven by a gesture script, and prints the event log.
// Exit codes: 0 done, 1 runtime failure, 2 usage or script syntax error, 3 an expect failed.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

struct HeadlessOptions {
    std::string assets;   // asset root; empty = the built placeholder pack
    std::string scene;    // first scene's class name; empty = the title via launch
    std::string script;   // gesture script; empty = launch, tick once, exit
    uint64_t seed = 1;
    std::string shots;    // folder for `shot NAME` PNGs; empty = shots ignored
    std::string config;   // key=value settings file
    std::vector<std::pair<std::string, int>> routes;  // --route KEY=VALUE
    // Host methods the recording bridge pretends not to have ("showExitDialog",
    // "openURL"): --host-missing NAME.
    std::vector<std::string> missingHostMethods;
};

// Runs one headless session; the event log goes to `out`, usage and syntax errors to `err`.
int runHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err);
// Parses the command line (`--headless` may be present or not) and runs.
int runHeadlessMain(int argc, char** argv, std::ostream& out, std::ostream& err);
