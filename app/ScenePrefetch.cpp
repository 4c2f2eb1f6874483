// Prefetching by scene class, through the registry's picture lists.
#include "app/ScenePrefetch.h"

#include "app/SceneRegistry.h"
#include "engine/assets/Texture.h"

void prefetchScenePictures(const std::string& className) {
    kite::textureCache().prefetch(SceneRegistry::instance().pictures(className));
}

void prefetchNextScenes(const kite::Scene& settled) {
    for (const std::string& next : SceneRegistry::instance().nextScenes(settled.className()))
        prefetchScenePictures(next);
}
