// Sprites: a picture, a frame of a sheet (trimmed, possibly stored rotated) or no image.
#include "engine/scene/Sprite.h"

#include <utility>

#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/Texture.h"
#include "engine/render/DrawList.h"

namespace kite {

std::unique_ptr<Sprite> Sprite::create(const std::string& imagePath) {
    auto sprite = std::make_unique<Sprite>();
    sprite->setTexture(textureCache().get(imagePath));
    return sprite;
}

std::unique_ptr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName) {
    auto sprite = std::make_unique<Sprite>();
    // The cache has already logged an unknown name.
    if (const SpriteFrame* frame = spriteFrameCache().frame(frameName))
        sprite->setSpriteFrame(frame);
    else
        sprite->setTexture(textureCache().missingTexture());
    return sprite;
}

std::unique_ptr<Sprite> Sprite::createWithRect(Size size) {
    auto sprite = std::make_unique<Sprite>();
    sprite->setContentSize(size);
    return sprite;
}

void Sprite::setTexture(const Texture* texture) {
    texture_ = texture;
    frame_ = nullptr;
    textureRotated_ = false;
    Size size = texture ? Size(float(texture->width()), float(texture->height())) : Size();
    textureRect_ = {0, 0, size.width, size.height};
    setContentSize(size);
}

void Sprite::setSpriteFrame(const SpriteFrame* frame) {
    if (!frame) return;
    frame_ = frame;
    texture_ = frame->texture ? frame->texture : textureCache().missingTexture();
    textureRect_ = frame->rect;
    textureRotated_ = frame->rotated;
    setContentSize(frame->originalSize);
}

void Sprite::draw(DrawList& out, const AffineTransform& nodeToWorld) const {
    if (!texture_ || texture_->width() <= 0 || texture_->height() <= 0) return;
    float w = textureRect_.size.width, h = textureRect_.size.height;
    // A trimmed frame sits centred in its original size, moved by its offset. A flip
    // mirrors the whole original picture, so the trimmed part moves to the other side.
    Vec2 origin;
    if (frame_) {
        Size whole = contentSize();
        float offsetX = flipX_ ? -frame_->offset.x : frame_->offset.x;
        float offsetY = flipY_ ? -frame_->offset.y : frame_->offset.y;
        origin = {(whole.width - w) / 2 + offsetX, (whole.height - h) / 2 + offsetY};
    }
    Quad q;
    q.texture = texture_;
    q.corners[0] = nodeToWorld.apply(origin);
    q.corners[1] = nodeToWorld.apply({origin.x + w, origin.y});
    q.corners[2] = nodeToWorld.apply({origin.x + w, origin.y + h});
    q.corners[3] = nodeToWorld.apply({origin.x, origin.y + h});

    float texW = float(texture_->width()), texH = float(texture_->height());
    float left = textureRect_.minX() / texW, top = textureRect_.minY() / texH;
    if (textureRotated_) {
        // Stored turned a quarter clockwise: the region is h wide and w tall, and the
        // image's bottom-left corner lies at the region's top-left.
        float right = (textureRect_.minX() + h) / texW, bottom = (textureRect_.minY() + w) / texH;
        q.uvs[0] = {left, top};
        q.uvs[1] = {left, bottom};
        q.uvs[2] = {right, bottom};
        q.uvs[3] = {right, top};
    } else {
        float right = (textureRect_.minX() + w) / texW, bottom = (textureRect_.minY() + h) / texH;
        q.uvs[0] = {left, bottom};
        q.uvs[1] = {right, bottom};
        q.uvs[2] = {right, top};
        q.uvs[3] = {left, top};
    }
    // Flips mirror the image inside its quad, whichever way it is stored.
    if (flipX_) {
        std::swap(q.uvs[0], q.uvs[1]);
        std::swap(q.uvs[2], q.uvs[3]);
    }
    if (flipY_) {
        std::swap(q.uvs[0], q.uvs[3]);
        std::swap(q.uvs[1], q.uvs[2]);
    }
    q.a = opacity();
    out.add(q);
}

}  // namespace kite
