// `plumora --headless`: runs the game at exactly 60 ticks per simulated second with no
// wall-clock waits, driven by a gesture script, and prints the event log.
// Exit codes: 0 done, 1 runtime failure, 2 usage or script syntax error, 3 an expect failed.
//
// A run starts from a fresh world (resetWorld()) with the scenes it was handed
// registered, a fresh director (recording audio, the recording host with its parents'
// gate seeded from --seed unless --no-gate, the null renderer unless --shots has a real
// one, the parents' settings of --data or the defaults), launches through
// rendererInit(640, 960) as a
// device would, so the title is built first, then sets the routing values (after the
// title, which resets them) and, with --scene, swaps to that scene directly; the swap
// takes one tick, so such a script starts at t = 0.017. Options and the whole script
// are checked before anything runs. With --monkey the monkey plays next, and the script
// (if any) after it.
//
// Frames are drawn only for a `shot` (nobody sees a headless frame), and `surface-lost`
// destroys the renderer's graphics context before the app reloads, as on a device.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/SceneRegistry.h"
#include "engine/base/JobRunner.h"
#include "engine/render/Renderer.h"

struct HeadlessOptions {
    // What the caller hands the run: the game's scenes (registered on the run's fresh
    // world; the monkey follows their chain) and, for --shots, a renderer that can read
    // pixels back (the desktop host hands an EGL one; without one, or when it gives
    // null, the null renderer draws and shots are skipped).
    SceneCatalogue scenes{};
    std::function<std::unique_ptr<kite::Renderer>()> shotRenderer{};

    std::string assets{}; // asset root; empty = the built placeholder pack
    std::string scene{};  // first scene's class name; empty = the title via launch
    std::string script{}; // gesture script; empty = launch, tick once, exit
    uint64_t seed = 1;
    std::string shots{};  // folder for `shot NAME` PNGs; empty = shots ignored
    std::string config{}; // key=value settings file
    std::string log{};    // a file that gets a copy of the event log; empty = none
    std::vector<std::pair<std::string, int>> routes{};  // --route KEY=VALUE
    // Host methods the recording bridge pretends not to have ("showExitDialog",
    // "openURL"): --host-missing NAME.
    std::vector<std::string> missingHostMethods{};
    // --no-gate: links and the parents' area open at once, without the parents' gate.
    bool noGate = false;
    // --data DIR: where the parents' settings are kept; empty = nothing is stored.
    std::string data{};
    // --monkey N: N random input events first (app/MonkeyRun.h), across the chain, or
    // in the first scene with --monkey-stay or a script to follow.
    long monkey = 0;
    bool monkeyStay = false;
    // Where the next scene's pictures are decoded ahead of time: null (the default for
    // runs made in-process) decodes each picture when a scene is built, as before; the
    // command line gives a worker thread. Either way the run logs the same.
    std::shared_ptr<kite::JobRunner> prefetchRunner{};
    // --timings: start-up phases, the tick count and the longest tick on `err` at the end.
    bool timings = false;
};

// Runs the game headless once; the event log goes to `out`, usage and syntax errors to `err`.
int runHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err);
// Parses the command line (`--headless` may be present or not) over `options` (what the
// caller hands the run: its scenes, its shot renderer) and runs.
int runHeadlessMain(int argc, char** argv, HeadlessOptions options, std::ostream& out, std::ostream& err);
