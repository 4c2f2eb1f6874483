// Lazy texture upload and re-upload after a context loss.
#include "engine/render/gles2/GlTextures.h"

#include <algorithm>
#include <iterator>

#include "engine/assets/Texture.h"
#include "engine/base/Log.h"
#include "engine/render/gles2/GlStateCache.h"

namespace kite {

bool GlTextures::uploadable(const Image& image) {
    // Zero means the limit has not been asked for on this context; forget() puts it back to zero,
    // so a new context is asked again.
    if (!maxSize_) glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize_);
    // The byte count is worked out in size_t, so large sides cannot overflow an int. A 640 x 960
    // picture needs 2,457,600 bytes; fewer would let glTexImage2D read past the end of the buffer.
    return image.width > 0 && image.height > 0 && image.width <= maxSize_ && image.height <= maxSize_ &&
           image.rgba.size() >= size_t(image.width) * size_t(image.height) * 4;
}

GLuint GlTextures::upload(const Image& image, const std::string& label) {
    if (!uploadable(image)) {
        // insert() reports true only for a label not yet in the set, so a texture that is refused
        // on every draw logs once. forget() keeps the set, so a context loss does not repeat the
        // line.
        if (refused_.insert(label).second)
            logError("render: cannot upload texture \"%s\" (%d x %d, limit %d)", label.c_str(), image.width,
                     image.height, int(maxSize_));
        return 0;
    }
    return uploadPixels(image);
}

// Callers check uploadable() first, as nothing here looks at the size again. Returns 0 if GL gives
// no name.
GLuint GlTextures::uploadPixels(const Image& image) {
    GLuint name = 0;
    glGenTextures(1, &name);
    if (!name) return 0;
    state_.bindTexture(name);
    if (!unpackAlignmentSet_) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        ++state_.counts().state;
        unpackAlignmentSet_ = true;
    }
    // Image rows run top to bottom, so texture row 0 (v = 0) is the picture's top, which
    // is what the draw list's "v down from the top" expects.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    // No mipmaps: pictures of any size, drawn near their own size.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // GLES2 samples a texture whose sides are not powers of two as black unless it clamps on both
    // axes.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    state_.counts().uploads += 6;
    owned_.push_back(name);
    return name;
}

GLuint GlTextures::white() {
    if (!white_) {
        Image pixel{1, 1, {255, 255, 255, 255}};
        white_ = upload(pixel, "<white>");
    }
    return white_;
}

GLuint GlTextures::plainOfShape(bool widthIsPowerOfTwo, bool heightIsPowerOfTwo) {
    const int width = widthIsPowerOfTwo ? 1 : 3, height = heightIsPowerOfTwo ? 1 : 3;
    // Width sets bit 0 and height bit 1: a power-of-two width with another height gives slot 1,
    // the 1 x 3 texture.
    GLuint& name = shapes_[(widthIsPowerOfTwo ? 1 : 0) + (heightIsPowerOfTwo ? 2 : 0)];
    if (!name) {
        name = uploadPixels(Image{width, height, std::vector<uint8_t>(size_t(width * height) * 4, 255)});
        // Taken out again so ownedCount() leaves it out; destroy() therefore deletes the shapes
        // separately.
        if (name) std::erase(owned_, name);
    }
    return name;
}

GLuint GlTextures::nameFor(const Texture* texture) {
    if (!texture) return white();
    if (texture->glName == 0 || texture->glGeneration != generation_) {
        texture->glName = upload(texture->image, texture->path);
        // Stamped after a failure too, but the zero name still makes the next call try again.
        texture->glGeneration = generation_;
    }
    return texture->glName ? texture->glName : white();
}

void GlTextures::uploadAhead(size_t budgetBytes) {
    struct Budget {
        size_t limit, spent = 0;
        bool any = false;
        // True while there is room for `image` (the first picture always goes).
        bool take(const Image& image) {
            const size_t bytes = image.rgba.size();
            // With a limit of 3,145,728 bytes, one 640 x 960 picture goes up; a second would make
            // 4,915,200 and is refused.
            if (any && spent + bytes > limit) return false;
            spent += bytes;
            any = true;
            return true;
        }
    } budget{budgetBytes};
    bool more = true;
    textureCache().forEach([&](const Texture& t) {
        if (!more || (t.glName && t.glGeneration == generation_) || !uploadable(t.image)) return;
        if (!budget.take(t.image)) {
            more = false;
            return;
        }
        t.glName = uploadPixels(t.image);
        t.glGeneration = generation_;
    });
    if (!more) return;
    // Two captures: small enough for the function to hold without allocating.
    textureCache().uploadPrefetchedAhead(generation_, [this, &budget](const Image& image, uint32_t& name) {
        if (!uploadable(image)) return true;
        if (!budget.take(image)) return false;
        name = uploadPixels(image);
        return budget.spent < budget.limit;
    });
}

void GlTextures::uploadAll() {
    textureCache().forEach([this](const Texture& t) { nameFor(&t); });
}

void GlTextures::deleteRetired(size_t most) {
    // A name from another generation is dropped, since the same number may now belong to a live
    // texture of this context.
    for (auto [name, generation] : textureCache().takeRetiredGlNames())
        if (generation == generation_) retired_.push_back(name);
    // Oldest first: the scene that went before.
    size_t count = 0;
    for (; count < retired_.size() && count < most; ++count) {
        GLuint name = retired_[count];
        // GL may hand a deleted name out again; a cache still holding it as bound would skip the
        // bind the new texture needs.
        state_.forgetTexture(name);
        std::erase(owned_, name);
        glDeleteTextures(1, &name);
        ++state_.counts().uploads;
    }
    retired_.erase(retired_.begin(), retired_.begin() + std::ptrdiff_t(count));
}

void GlTextures::forget() {
    owned_.clear();
    retired_.clear();
    white_ = 0;
    std::fill(std::begin(shapes_), std::end(shapes_), 0);
    maxSize_ = 0;
    unpackAlignmentSet_ = false;
}

void GlTextures::destroy() {
    // Names waiting in retired_ are still in owned_, so they are deleted here as well.
    for (GLuint name : owned_) state_.forgetTexture(name);
    if (!owned_.empty()) glDeleteTextures(GLsizei(owned_.size()), owned_.data());
    for (GLuint name : shapes_) {
        if (!name) continue;
        state_.forgetTexture(name);
        glDeleteTextures(1, &name);
    }
    forget();
}

}  // namespace kite
