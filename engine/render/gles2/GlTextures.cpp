// Lazy texture upload and re-upload after a context loss.
#include "engine/render/gles2/GlTextures.h"

#include "engine/assets/Texture.h"
#include "engine/base/Log.h"
#include "engine/render/gles2/GlStateCache.h"

namespace kite {

GLuint GlTextures::upload(const Image& image, const std::string& label) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (image.width <= 0 || image.height <= 0 || image.width > maxSize || image.height > maxSize ||
        image.rgba.size() < size_t(image.width) * size_t(image.height) * 4) {
        if (refused_.insert(label).second)
            logError("render: cannot upload texture \"%s\" (%d x %d, limit %d)", label.c_str(), image.width,
                     image.height, int(maxSize));
        return 0;
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    if (!name) return 0;
    state_.bindTexture(name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Image rows run top to bottom, so texture row 0 (v = 0) is the picture's top, which
    // is what the draw list's "v down from the top" expects.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    // No mipmaps: pictures of any size, drawn near their own size.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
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

GLuint GlTextures::nameFor(const Texture* texture) {
    if (!texture) return white();
    if (texture->glName == 0 || texture->glGeneration != generation_) {
        texture->glName = upload(texture->image, texture->path);
        texture->glGeneration = generation_;
    }
    return texture->glName ? texture->glName : white();
}

void GlTextures::uploadAll() {
    textureCache().forEach([this](const Texture& t) { nameFor(&t); });
}

void GlTextures::deleteRetired() {
    for (auto [name, generation] : textureCache().takeRetiredGlNames()) {
        if (generation != generation_) continue;
        state_.forgetTexture(name);
        std::erase(owned_, name);
        glDeleteTextures(1, &name);
    }
}

void GlTextures::forget() {
    owned_.clear();
    white_ = 0;
}

void GlTextures::destroy() {
    for (GLuint name : owned_) state_.forgetTexture(name);
    if (!owned_.empty()) glDeleteTextures(GLsizei(owned_.size()), owned_.data());
    forget();
}

}  // namespace kite
