// The game's world as a freshly loaded library has it, for the programs that measure
// whole scenes (allocation and picture tests, the scene benchmark): resetWorld(), every
// scene registered, and the asset root at `assets`. The caller then installs a renderer
// and launches with rendererInit, as a device would.
#pragma once

#include <string>

#include "app/SceneRegistry.h"
#include "scenes/GameScenes.h"
#include "app/GameApplication.h"
#include "app/Routing.h"
#include "app/World.h"
#include "engine/assets/AssetRoot.h"

namespace gameworld {

inline void reset(const std::string& assets) {
    resetWorld();
    registerGameScenes();
    kite::assets().setRoot(assets);
}

}  // namespace gameworld
