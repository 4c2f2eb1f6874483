// Framebuffer objects with a texture to draw into and read back from.
#include "engine/render/gles2/RenderTarget.h"

#include "engine/base/Log.h"
#include "engine/render/gles2/GlStateCache.h"

namespace kite {

// Creates the framebuffer and its texture on the first bind, reuses them while the size stays the
// same and rebuilds them when it changes. Binds go through the caller's GlStateCache, so its
// record follows the real GL state. forget() only drops the names, while destroy() deletes the GL
// objects first and so needs their context current.
bool RenderTarget::bind(GlStateCache& state, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    if (framebuffer_ && (width != width_ || height != height_)) destroy(state);
    if (!framebuffer_) {
        glGenTextures(1, &texture_);
        state.bindTexture(texture_);
        // The null pointer allocates storage without filling it, so a new target's pixels are
        // undefined until something clears or draws them.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // Any size is fine for a texture without mipmaps that clamps at its edges.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &framebuffer_);
        state.bindFramebuffer(framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
        width_ = width;
        height_ = height;
        GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            // reported_ outlives destroy() and forget(), so a target that fails on every bind logs
            // a single line.
            if (!reported_)
                logError("render: offscreen target %d x %d is not usable (status 0x%x)", width, height, status);
            reported_ = true;
            destroy(state);
            return false;
        }
    }
    state.bindFramebuffer(framebuffer_);
    state.setViewport(width_, height_);
    return true;
}

void RenderTarget::forget() {
    framebuffer_ = 0;
    texture_ = 0;
    width_ = height_ = 0;
}

void RenderTarget::destroy(GlStateCache& state) {
    if (framebuffer_) {
        // Unbinding first keeps the cache from naming a framebuffer that is about to be deleted.
        state.bindFramebuffer(0);
        glDeleteFramebuffers(1, &framebuffer_);
    }
    if (texture_) {
        state.forgetTexture(texture_);
        glDeleteTextures(1, &texture_);
    }
    forget();
}

}  // namespace kite
