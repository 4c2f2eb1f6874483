// `--monkey N`: the monkey (engine/automation/Monkey.h) let loose on the game.
//
// Across the chain (the default): it mashes whatever scene runs; after each share of
// N / (visits in the chain) events it moves on to the next visit of the chain it was
// handed (the game's, in playthrough order, wrapping round), built through the scene
// registry under that visit's routing values and swapped in directly. Fingers still
// down stay down across the swap, as they can on a device.
//
// Staying (`--monkey-stay`, and always before a `--script`): every event goes to the
// scene the run started in. When the mashing leaves it (its own next or home control,
// say), a fresh one is built under the routing values the run started with. At the end
// every finger is lifted, the app is in the foreground, what the mashing did in the
// parents' area is undone (its switches and time limit back as they were, the area or the
// rest screen taken away), three simulated seconds pass so what the mashing started can
// finish, and the scene runs again if it was left.
#pragma once

#include <cstdint>
#include <vector>

#include "app/SceneRegistry.h"
#include "engine/automation/Monkey.h"

struct MonkeyPlan {
    // The visits to go through; with none the monkey mashes the running scene only.
    std::vector<ChainVisit> chain{};
    long events = 0;
    uint64_t seed = 1;
    bool stay = false;
};

// Plays the plan on the running game; writes `log monkey: …` lines where it changes
// scene and when it is done. False (with an `error` line) when a scene it needs cannot
// be built.
bool playMonkey(const MonkeyPlan& plan, kite::MonkeyHooks hooks);
