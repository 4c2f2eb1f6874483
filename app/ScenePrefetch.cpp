// Prefetching by scene class, through the registry's picture lists.
#include "app/ScenePrefetch.h"

#include "app/SceneRegistry.h"
#include "engine/assets/Texture.h"

void prefetchScenePictures(const std::string& className) {
    kite::textureCache().prefetch(SceneRegistry::instance().pictures(className));
}

namespace {

void prefetchNextOf(const std::string& className) {
    for (const std::string& next : SceneRegistry::instance().nextScenes(className)) prefetchScenePictures(next);
}

}  // namespace

void prefetchNextScenes(const kite::Scene& settled) {
    // The settled scene's own list again: what it loads later in play is kept (or, if
    // it was not decoded yet, decoded now); what its build took is cached and skipped.
    prefetchScenePictures(settled.className());
    prefetchNextOf(settled.className());
}

void prefetchSceneAndNext(const std::string& className) {
    prefetchScenePictures(className);
    prefetchNextOf(className);
}
