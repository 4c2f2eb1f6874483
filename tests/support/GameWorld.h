// The game's world as a freshly loaded library has it, for the programs that measure
// whole scenes (allocation and picture tests, the scene benchmark): every scene
// registered, the director reset, no application yet, routing values 0, default
// settings, a recording host, and the asset root at `assets`. The caller then installs
// a renderer and launches with rendererInit, as a device would.
#pragma once

#include <memory>
#include <string>

#include "app/GameApplication.h"
#include "app/RecordingHostBridge.h"
#include "app/Routing.h"
#include "app/SceneRegistry.h"
#include "app/Settings.h"
#include "engine/assets/AssetRoot.h"
#include "engine/director/Director.h"

namespace gameworld {

inline void reset(const std::string& assets) {
    registerGameScenes();
    kite::director().reset();
    GameApplication::destroyForTests();
    resetRoutingValues();
    resetSettings();
    setHostBridge(std::make_unique<RecordingHostBridge>());
    kite::assets().setRoot(assets);
}

}  // namespace gameworld
