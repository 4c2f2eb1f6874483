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
#include <utility>
#include <vector>

#include "app/SceneRegistry.h"
#include "scenes/GameScenes.h"

namespace {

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

void registerScenePictures(const char* className, std::vector<std::string> pictures) {
    SceneRegistry& registry = SceneRegistry::instance();
    registry.setNextScenes(className, leadsTo(gameSceneChain(), className));
    registry.setPictures(className, sortedOnce(std::move(pictures)));
}
