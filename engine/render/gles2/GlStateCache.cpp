// The GL state cache: each setter only talks to GL when the value changes.
#include "engine/render/gles2/GlStateCache.h"

namespace kite {

// Mirrors the GL state it sets and skips calls that would change nothing. On a difference a setter
// stores the new value, makes the GL call and counts it in counts_.state. This works only while
// that state is changed through the cache alone: after outside changes or a lost context
// invalidate() has to run, and deleted textures and buffers need the forget methods.
void GlStateCache::useProgram(GLuint program) {
    if (program_ == program) return;
    program_ = program;
    ++counts_.state;
    glUseProgram(program);
}

void GlStateCache::bindTexture(GLuint texture) {
    if (texture_ == texture) return;
    texture_ = texture;
    ++counts_.state;
    glBindTexture(GL_TEXTURE_2D, texture);
}

void GlStateCache::setBlend(GlBlend blend) {
    if (blend_ == int(blend)) return;
    // Going from Off to Alpha takes two calls, from Alpha to Additive one. A stored value that is
    // neither blending mode counts as not on, so blending gets enabled.
    const bool wasOn = blend_ == int(GlBlend::Alpha) || blend_ == int(GlBlend::Additive);
    blend_ = int(blend);
    if (blend == GlBlend::Off) {
        glDisable(GL_BLEND);
        ++counts_.state;
        return;
    }
    // Between the two blending modes only the function changes.
    if (!wasOn) {
        glEnable(GL_BLEND);
        ++counts_.state;
    }
    // Alpha 0.5 blended onto an opaque target gives 0.5 + 1 x 0.5 = 1; the additive mode keeps the
    // target's alpha as it was.
    if (blend == GlBlend::Alpha)
        // Straight alpha; the target's own alpha stays opaque so screenshots do too.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    ++counts_.state;
}

void GlStateCache::bindArrayBuffer(GLuint buffer) {
    if (arrayBuffer_ == buffer) return;
    arrayBuffer_ = buffer;
    ++counts_.state;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
}

void GlStateCache::bindElementBuffer(GLuint buffer) {
    if (elementBuffer_ == buffer) return;
    elementBuffer_ = buffer;
    ++counts_.state;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
}

void GlStateCache::bindFramebuffer(GLuint framebuffer) {
    if (framebuffer_ == framebuffer) return;
    framebuffer_ = framebuffer;
    ++counts_.state;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void GlStateCache::setViewport(int width, int height) {
    if (viewportWidth_ == width && viewportHeight_ == height) return;
    viewportWidth_ = width;
    viewportHeight_ = height;
    ++counts_.state;
    glViewport(0, 0, width, height);
}

void GlStateCache::setScissor(const PixelBox* box) {
    const int on = box ? 1 : 0;
    if (scissorOn_ != on) {
        scissorOn_ = on;
        ++counts_.state;
        if (on)
            glEnable(GL_SCISSOR_TEST);
        else
            glDisable(GL_SCISSOR_TEST);
    }
    // Turning the test off leaves GL's box in place, so scissor_ is kept too and the same box
    // later needs only the enable.
    if (box && !(scissor_ == *box)) {
        scissor_ = *box;
        ++counts_.state;
        glScissor(box->x, box->y, box->width, box->height);
    }
}

// GL may give a deleted texture's name to a new one, and a remembered match would then skip a bind
// that is needed.
void GlStateCache::forgetTexture(GLuint texture) {
    if (texture_ == texture) texture_ = kUnknown;
}

void GlStateCache::forgetBuffer(GLuint buffer) {
    if (arrayBuffer_ == buffer) arrayBuffer_ = kUnknown;
    if (elementBuffer_ == buffer) elementBuffer_ = kUnknown;
}

void GlStateCache::invalidate() { *this = GlStateCache(); }

}  // namespace kite
