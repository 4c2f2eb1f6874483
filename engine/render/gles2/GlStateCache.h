// Remembers the GL state the renderer last set (program, texture, blending, buffers,
// framebuffer, viewport, scissor) so unchanged state is not sent again. After a context
// loss, or when someone else may have touched GL, invalidate() makes every next call go
// through.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>

#include "engine/base/Geometry.h"

namespace kite {

enum class GlBlend : uint8_t { Off, Alpha, Additive };

// The GL calls of a frame by kind, counted by the renderer where it makes them.
struct GlCallCounts {
    int draws = 0;     // glDrawElements
    int state = 0;     // bindings, blending, viewport, clears, vertex pointers
    int uniforms = 0;  // glUniform*
    int uploads = 0;   // buffer and texture data, with the calls that make and set them up
    int total() const { return draws + state + uniforms + uploads; }
};

class GlStateCache {
public:
    void useProgram(GLuint program);
    void bindTexture(GLuint texture);
    void setBlend(GlBlend blend);
    void bindArrayBuffer(GLuint buffer);
    void bindElementBuffer(GLuint buffer);
    void bindFramebuffer(GLuint framebuffer);
    void setViewport(int width, int height);
    // Drawing only inside `box`, or everywhere (nullptr).
    void setScissor(const PixelBox* box);
    // A texture or buffer is being deleted: forget it if it is the bound one.
    void forgetTexture(GLuint texture);
    void forgetBuffer(GLuint buffer);
    void invalidate();
    // The calls counted since the last resetCounts (the renderer resets them each frame).
    GlCallCounts& counts() { return counts_; }
    const GlCallCounts& counts() const { return counts_; }
    void resetCounts() { counts_ = {}; }

private:
    // "Unknown" markers: no real name or mode equals them, so the next call always sets.
    static constexpr GLuint kUnknown = 0xffffffffu;
    GLuint program_ = kUnknown;
    GLuint texture_ = kUnknown;
    GLuint arrayBuffer_ = kUnknown;
    GLuint elementBuffer_ = kUnknown;
    GLuint framebuffer_ = kUnknown;
    int blend_ = -1;
    int viewportWidth_ = -1, viewportHeight_ = -1;
    int scissorOn_ = -1;
    PixelBox scissor_{-1, -1, -1, -1};
    GlCallCounts counts_;
};

}  // namespace kite
