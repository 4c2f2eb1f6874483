// The GL state cache: each setter only talks to GL when the value changes.
#include "engine/render/gles2/GlStateCache.h"

namespace kite {

void GlStateCache::useProgram(GLuint program) {
    if (program_ == program) return;
    program_ = program;
    glUseProgram(program);
}

void GlStateCache::bindTexture(GLuint texture) {
    if (texture_ == texture) return;
    texture_ = texture;
    glBindTexture(GL_TEXTURE_2D, texture);
}

void GlStateCache::setBlend(GlBlend blend) {
    if (blend_ == int(blend)) return;
    blend_ = int(blend);
    switch (blend) {
        case GlBlend::Off:
            glDisable(GL_BLEND);
            break;
        case GlBlend::Alpha:
            glEnable(GL_BLEND);
            // Straight alpha; the target's own alpha stays opaque so screenshots do too.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case GlBlend::Additive:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
    }
}

void GlStateCache::bindArrayBuffer(GLuint buffer) {
    if (arrayBuffer_ == buffer) return;
    arrayBuffer_ = buffer;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
}

void GlStateCache::bindElementBuffer(GLuint buffer) {
    if (elementBuffer_ == buffer) return;
    elementBuffer_ = buffer;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
}

void GlStateCache::bindFramebuffer(GLuint framebuffer) {
    if (framebuffer_ == framebuffer) return;
    framebuffer_ = framebuffer;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void GlStateCache::setViewport(int width, int height) {
    if (viewportWidth_ == width && viewportHeight_ == height) return;
    viewportWidth_ = width;
    viewportHeight_ = height;
    glViewport(0, 0, width, height);
}

void GlStateCache::forgetTexture(GLuint texture) {
    if (texture_ == texture) texture_ = kUnknown;
}

void GlStateCache::forgetBuffer(GLuint buffer) {
    if (arrayBuffer_ == buffer) arrayBuffer_ = kUnknown;
    if (elementBuffer_ == buffer) elementBuffer_ = kUnknown;
}

void GlStateCache::invalidate() { *this = GlStateCache(); }

}  // namespace kite
