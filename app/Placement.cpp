// Turns a layout row into a sprite: image, name, place, z-order and
// initial state.
#include "app/Placement.h"

#include <algorithm>
#include <memory>

namespace {

// `size` is read only for None, which leaves the switch and ends in the plain rectangle; File and
// Frame use `name` instead.
std::unique_ptr<kite::Sprite> makeSprite(const ImageSource& image) {
    switch (image.kind) {
    case ImageSource::File: return kite::Sprite::create(image.name);
    case ImageSource::Frame: return kite::Sprite::createWithSpriteFrameName(image.name);
    case ImageSource::None: break;
    }
    return kite::Sprite::createWithRect(image.size);
}

}  // namespace

// The sprite is fully set up before it joins the parent, which then owns it; the caller gets a
// plain pointer.
kite::Sprite* placeSprite(kite::Node& parent, const std::string& name, const ImageSource& image,
                          kite::Vec2 position, int z, const InitialState& state) {
    std::unique_ptr<kite::Sprite> sprite = makeSprite(image);
    sprite->setName(name);
    sprite->setPosition(position);
    sprite->setVisible(state.visible);
    // Clamped before narrowing, as a bare cast would wrap: 300 would become 44 instead of 255, and
    // -1 would become 255 instead of 0.
    sprite->setOpacity(uint8_t(std::clamp(state.opacity, 0, 255)));
    sprite->setScale(state.scale);
    sprite->setFlippedX(state.flipX);
    sprite->setTag(state.tag);
    sprite->setRotation(state.rotation);
    return parent.addChild(std::move(sprite), z);
}
