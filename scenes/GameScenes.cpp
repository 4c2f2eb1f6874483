// The table of every scene class of the game, registered by name, and the chain of scenes
// a playthrough passes. The scenes reach one another only through this registry.
#include "scenes/GameScenes.h"

#include <memory>
#include <string>
#include <vector>

#include "scenes/PictureSizes.h"
#include "scenes/ScenePictures.h"
#include "scenes/checkup/CheckUpScene.h"
#include "scenes/mothercare/MommyCare.h"
#include "scenes/newborn/BabySpaScene.h"
#include "scenes/newborn/NimboInjectionScene.h"
#include "scenes/surgery/NimboBabyScene.h"
#include "scenes/surgery/NimboSurgery.h"
#include "scenes/surgery/OperationScene1.h"
#include "scenes/title/LastScene.h"
#include "scenes/title/MainScene.h"

namespace {

// Every scene class of the game, once, in the order a playthrough passes them: its name,
// how it is built and the pictures its build loads.
struct GameScene {
    const char* className;
    std::unique_ptr<kite::Scene> (*make)();
    std::vector<std::string> (*pictures)();
};
template <class S>
constexpr GameScene sceneRow() {
    return {S::className, &S::scene, &S::pictures};
}
constexpr GameScene kScenes[] = {
    sceneRow<MainScene>(),
    sceneRow<MommyCare>(),
    sceneRow<CheckUpScene>(),
    sceneRow<NimboSurgery>(),
    sceneRow<OperationScene1>(),
    sceneRow<NimboBabyScene>(),
    sceneRow<NimboInjectionScene>(),
    sceneRow<BabySpaScene>(),
    sceneRow<LastScene>(),
};

// The surgery is visited twice: first with the routing value `screen` at 0, and again
// right after the cord care, which sets it to 1.
constexpr const char* kSurgery = "NimboSurgery";
constexpr const char* kSecondSurgeryVisitAfter = "NimboBabyScene";

}  // namespace

std::vector<ChainVisit> gameSceneChain() {
    std::vector<ChainVisit> chain;
    for (const GameScene& scene : kScenes) {
        const std::string className = scene.className;
        chain.push_back({className, {}});
        if (className == kSurgery) chain.back().routes = {{"screen", 0}};
        if (className == kSecondSurgeryVisitAfter) chain.push_back({kSurgery, {{"screen", 1}}});
    }
    return chain;
}

void registerGameScenes() {
    SceneRegistry& registry = SceneRegistry::instance();
    for (const GameScene& scene : kScenes) {
        registry.add(scene.className, scene.make);
        // What it leads to and loads, for decoding ahead (ScenePictures.cpp).
        registerScenePictures(scene.className, scene.pictures());
    }
    // The launch builds the title first.
    registry.setFirstScene(MainScene::className);
    // A picture that cannot be read stands in at its own size.
    registry.setPictureSizes(pictureSizes());
}
