// Placing a scene's sprites from layout tables. A row names the member it fills, the
// node name (the member's name), the picture, the window-fraction position, the z-order
// and the initial state; one call places a whole table in order.
#pragma once

#include <span>
#include <string>

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

// The point (fx * width, fy * height) of the window; fractions outside 0..1 are off-screen.
inline kite::Vec2 windowPoint(kite::Size win, double fx, double fy) {
    return {float(fx * win.width), float(fy * win.height)};
}

struct InitialState {
    bool visible = true;
    int opacity = 255;
    float scale = 1;
    bool flipX = false;
    int tag = -1;
    float rotation = 0;
};

// Where a row's picture comes from: a file path, a frame of the sprite-frame cache, or
// no image at all (an invisible zone of the given size).
struct ImageSource {
    enum Kind { File, Frame, None } kind = File;
    const char* name = "";
    kite::Size size{};  // for None
};
inline ImageSource imageFile(const char* path) { return {ImageSource::File, path, {}}; }
inline ImageSource sheetFrame(const char* name) { return {ImageSource::Frame, name, {}}; }
inline ImageSource noImage(kite::Size size = {1, 1}) { return {ImageSource::None, "", size}; }

// Makes one sprite from its image and initial state, named `name`, added to `parent`
// at `position` (already in the parent's space) with z-order `z`.
kite::Sprite* placeSprite(kite::Node& parent, const std::string& name, const ImageSource& image,
                          kite::Vec2 position, int z, const InitialState& state = {});

// A row of a layout table for scene class S whose positions are window fractions.
template <class S>
struct SpriteRow {
    kite::Sprite* S::*member;
    const char* name;
    ImageSource image;
    double fx, fy;
    int z = 0;
    InitialState state = {};
};

// Places the rows in order as children of `scene`, filling its members.
template <class S>
void placeRows(S& scene, kite::Size win, std::span<const SpriteRow<S>> rows) {
    for (const SpriteRow<S>& r : rows)
        scene.*(r.member) = placeSprite(scene, r.name, r.image, windowPoint(win, r.fx, r.fy), r.z, r.state);
}
