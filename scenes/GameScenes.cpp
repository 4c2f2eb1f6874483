// The list of every scene class in the tree, registered by name. Each scene adds its
// own line (and include) below; every scene of the chain that is not built yet gets a
// stand-in, so the scenes before it can already lead to it.
#include "app/DemoScene.h"
#include "app/SceneRegistry.h"
#include "app/StandInScene.h"
#include "scenes/ScenePictures.h"
#include "scenes/checkup/CheckUpScene.h"
#include "scenes/mothercare/MommyCare.h"
#include "scenes/title/LastScene.h"
#include "scenes/title/MainScene.h"

namespace {

// The chain of scenes a playthrough passes, in order.
constexpr const char* kChainScenes[] = {
    "MainScene",      "MommyCare",           "CheckUpScene", "NimboSurgery", "OperationScene1",
    "NimboBabyScene", "NimboInjectionScene", "BabySpaScene", "LastScene",
};

}  // namespace

void registerGameScenes() {
    SceneRegistry& registry = SceneRegistry::instance();
    registry.add(DemoScene::className, &DemoScene::scene);
    // Scenes of the game, one line each:
    registry.add(MommyCare::className, &MommyCare::scene);
    registry.add(CheckUpScene::className, &CheckUpScene::scene);
    registry.add(MainScene::className, &MainScene::scene);
    registry.add(LastScene::className, &LastScene::scene);

    for (const char* name : kChainScenes) registerStandIn(name);
    // What each scene leads to and loads, for decoding ahead (ScenePictures.cpp).
    registerScenePictures();
}
