// What the registry knows of each scene class ahead of its build: the scenes it may
// lead to, and the pictures its creation loads. While a scene plays, the pictures of
// the scenes it may lead to are decoded in the background (app/ScenePrefetch.h), so the
// tick that builds the next scene does not stall on decoding.
//
// Both come from where they are typed once: the scenes a class leads to are the ones
// after it in the chain (gameSceneChain(), wrapping round, so the surgery leads to the
// interlude on its first visit and to the injection on its second), and its pictures
// come from its own layout rows and the list it keeps beside them (`pictures()`). The
// scene-pictures test builds every registered scene and names any picture missing.
#include "scenes/ScenePictures.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/SceneRegistry.h"
#include "scenes/GameScenes.h"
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

struct ScenePictureList {
    const char* className;
    std::vector<std::string> (*pictures)();
};

constexpr ScenePictureList kScenes[] = {
    {MainScene::className, &MainScene::pictures},
    {MommyCare::className, &MommyCare::pictures},
    {CheckUpScene::className, &CheckUpScene::pictures},
    {NimboSurgery::className, &NimboSurgery::pictures},
    {OperationScene1::className, &OperationScene1::pictures},
    {NimboBabyScene::className, &NimboBabyScene::pictures},
    {NimboInjectionScene::className, &NimboInjectionScene::pictures},
    {BabySpaScene::className, &BabySpaScene::pictures},
    {LastScene::className, &LastScene::pictures},
};

// The classes that follow `className` in the chain, in chain order, each once.
std::vector<std::string> leadsTo(const std::vector<ChainVisit>& chain, const std::string& className) {
    std::vector<std::string> next;
    for (size_t i = 0; i < chain.size(); ++i) {
        if (chain[i].className != className) continue;
        const std::string& after = chain[(i + 1) % chain.size()].className;
        if (std::find(next.begin(), next.end(), after) == next.end()) next.push_back(after);
    }
    return next;
}

std::vector<std::string> sortedOnce(std::vector<std::string> paths) {
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}

}  // namespace

void registerScenePictures() {
    SceneRegistry& registry = SceneRegistry::instance();
    const std::vector<ChainVisit> chain = gameSceneChain();
    for (const ScenePictureList& scene : kScenes) {
        registry.setNextScenes(scene.className, leadsTo(chain, scene.className));
        registry.setPictures(scene.className, sortedOnce(scene.pictures()));
    }
}
