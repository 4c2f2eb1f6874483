// A node that shows an image: a whole picture, a frame of a sheet, or nothing at all
// (an image-less sprite with a rectangle, used as an invisible zone or a flag).
// A frame's trimmed image is drawn centred in its original size, moved by its offset;
// flips mirror the whole original-size picture (offset included) within that rectangle.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Node.h"

namespace kite {

struct SpriteFrame;
struct Texture;

class Sprite : public Node {
public:
    // From a picture under the asset root ("main/bg.png"). A missing or broken file
    // gives the 64 x 64 "missing" checker and one `error` line.
    static std::unique_ptr<Sprite> create(const std::string& imagePath);
    // From a frame already loaded into the sprite-frame cache; an unknown name gives
    // the checker and an `error` line.
    static std::unique_ptr<Sprite> createWithSpriteFrameName(const std::string& frameName);
    // No image: content size = `size`, draws nothing.
    static std::unique_ptr<Sprite> createWithRect(Size size);

    // Shows another frame; the content size follows the frame's original size.
    void setSpriteFrame(const SpriteFrame* frame);
    const SpriteFrame* spriteFrame() const { return frame_; }
    const Texture* texture() const { return texture_; }
    // Texture pixels shown (y down from the texture's top-left); empty for no image.
    Rect textureRect() const { return textureRect_; }
    bool hasImage() const { return texture_ != nullptr; }

    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    void setFlippedX(bool f) { flipX_ = f; }
    void setFlippedY(bool f) { flipY_ = f; }

protected:
    void draw(DrawList& out, const AffineTransform& nodeToWorld) const override;

private:
    void setTexture(const Texture* texture);

    const Texture* texture_ = nullptr;
    const SpriteFrame* frame_ = nullptr;
    Rect textureRect_;
    bool textureRotated_ = false;
    bool flipX_ = false, flipY_ = false;
};

}  // namespace kite
