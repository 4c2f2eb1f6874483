// The game's scenes as the app shell is handed them: the hosts' mains, the headless
// programs and the tests pass gameScenes() to whatever starts a world.
#pragma once

#include <vector>

#include "app/SceneRegistry.h"

// Registers every scene of the game and names the title as the one the launch builds
// (calling it again changes nothing).
void registerGameScenes();

// The whole chain in playthrough order, from the scene list (scenes/GameScenes.cpp):
// every scene joins it by its line there.
std::vector<ChainVisit> gameSceneChain();

inline SceneCatalogue gameScenes() { return {registerGameScenes, gameSceneChain()}; }
