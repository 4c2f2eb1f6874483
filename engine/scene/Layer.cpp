// Layer and Scene: full-window nodes whose position names their bottom-left corner.
#include "engine/scene/Layer.h"

#include "engine/assets/Texture.h"
#include "engine/director/Director.h"

namespace kite {

Layer::Layer() {
    setContentSize(Director::instance().winSize());
    positionIsCorner_ = true;
}

bool Layer::init() { return true; }

Scene::Scene() : useMark_(textureCache().useMark()) {
    setContentSize(Director::instance().winSize());
    positionIsCorner_ = true;
}

}  // namespace kite
