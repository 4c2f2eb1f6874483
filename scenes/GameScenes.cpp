// The list of every scene class of the game, registered by name, and the chain of scenes
// a playthrough passes. The scenes reach one another only through this registry.
#include "scenes/GameScenes.h"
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

// The chain of scenes a playthrough passes, in order.
constexpr const char* kChainScenes[] = {
    "MainScene",      "MommyCare",           "CheckUpScene", "NimboSurgery", "OperationScene1",
    "NimboBabyScene", "NimboInjectionScene", "BabySpaScene", "LastScene",
};

// The surgery is visited twice: first with the routing value `screen` at 0, and again
// right after the cord care, which sets it to 1.
constexpr const char* kSurgery = "NimboSurgery";
constexpr const char* kSecondSurgeryVisitAfter = "NimboBabyScene";

}  // namespace

std::vector<ChainVisit> gameSceneChain() {
    std::vector<ChainVisit> chain;
    for (const char* name : kChainScenes) {
        const std::string className = name;
        chain.push_back({className, {}});
        if (className == kSurgery) chain.back().routes = {{"screen", 0}};
        if (className == kSecondSurgeryVisitAfter) chain.push_back({kSurgery, {{"screen", 1}}});
    }
    return chain;
}

void registerGameScenes() {
    SceneRegistry& registry = SceneRegistry::instance();
    // The scenes of the game, one line each, in the order of the chain.
    registry.add(MainScene::className, &MainScene::scene);
    registry.add(MommyCare::className, &MommyCare::scene);
    registry.add(CheckUpScene::className, &CheckUpScene::scene);
    registry.add(NimboSurgery::className, &NimboSurgery::scene);
    registry.add(OperationScene1::className, &OperationScene1::scene);
    registry.add(NimboBabyScene::className, &NimboBabyScene::scene);
    registry.add(NimboInjectionScene::className, &NimboInjectionScene::scene);
    registry.add(BabySpaScene::className, &BabySpaScene::scene);
    registry.add(LastScene::className, &LastScene::scene);
    // The launch builds the title first.
    registry.setFirstScene(MainScene::className);
    // A picture that cannot be read stands in at its own size.
    registry.setPictureSizes(pictureSizes());
    // What each scene leads to and loads, for decoding ahead (ScenePictures.cpp).
    registerScenePictures();
}
