// Turns a layout row into a sprite: picture, name, place, z-order and initial state.
#include "app/Layout.h"

#include <algorithm>
#include <memory>

#include "engine/base/Log.h"

namespace {

// A row without a picture still gets a sprite, made from `image.size` alone, so it can be placed
// and named like the others.
std::unique_ptr<kite::Sprite> makeSprite(const ImageSource& image) {
    switch (image.kind) {
    case ImageSource::File: return kite::Sprite::create(image.name);
    case ImageSource::Frame: return kite::Sprite::createWithSpriteFrameName(image.name);
    case ImageSource::None: break;
    }
    return kite::Sprite::createWithRect(image.size);
}

// Needs the finished sprite, because CornerAtOrigin uses half its unscaled size: a 100 by 60
// picture goes to (50, 30). ParentSize takes fractions: (0.5, 0.25) in a 200 by 100 parent gives
// (100, 25).
kite::Vec2 resolve(Place place, kite::Size win, const kite::Node& parent, const kite::Sprite& sprite) {
    switch (place.units) {
    case Units::Window: return windowPoint(win, {place.x, place.y});
    case Units::Points: return {float(place.x), float(place.y)};
    case Units::CornerAtOrigin: return {sprite.contentSize().width / 2, sprite.contentSize().height / 2};
    case Units::ParentSize:
        return {float(place.x * parent.contentSize().width), float(place.y * parent.contentSize().height)};
    }
    return {};
}

}  // namespace

kite::Sprite* placeSprite(kite::Node& parent, kite::Size win, const std::string& name, const ImageSource& image,
                          Place place, int z, const RowState& state) {
    std::unique_ptr<kite::Sprite> sprite = makeSprite(image);
    sprite->setName(name);
    sprite->setPosition(resolve(place, win, parent, *sprite));
    sprite->setVisible(state.visible);
    // Clamped before the cast, which would otherwise wrap 300 round to 44.
    sprite->setOpacity(uint8_t(std::clamp(state.opacity, 0, 255)));
    sprite->setScale(state.scaleX.value_or(state.scale), state.scaleY.value_or(state.scale));
    sprite->setFlippedX(state.flipX);
    sprite->setFlippedY(state.flipY);
    sprite->setRotation(state.rotation);
    sprite->setAnchorPoint(state.anchor);
    sprite->setTag(state.tag);
    // The parent owns the sprite from here on; `added` is a plain pointer, valid while the sprite
    // lives.
    kite::Sprite* added = parent.addChild(std::move(sprite), z);
    if (state.loop) added->runAction(state.loop.action());
    return added;
}

// A custom maker wins over the pulses. With neither the result is null, so placeSprite tests the
// loop first.
kite::ActionPtr RowLoop::action() const {
    if (make) return make();
    if (!pulses) return nullptr;
    return kite::repeatForever(kite::sequence(kite::scaleTo(secondsA, scaleA), kite::scaleTo(secondsB, scaleB)));
}

// Only logs; putting the row on the layer is up to the caller.
void reportMissingParent(const std::string& name) {
    kite::logError("layout: the parent of %s is not placed; it goes to the layer", name.c_str());
}
