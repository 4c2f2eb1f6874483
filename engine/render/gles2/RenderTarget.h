// An offscreen colour target: a framebuffer object with an RGBA texture attached. The
// page turn draws the outgoing scene into one; screenshots draw the frame into another.
#pragma once

#include <GLES2/gl2.h>

namespace kite {

class GlStateCache;

class RenderTarget {
public:
    // Makes sure the target exists with this size (recreating it on a change) and binds
    // it with a matching viewport. False, with one `error` line, when GL refuses.
    bool bind(GlStateCache& state, int width, int height);
    GLuint framebuffer() const { return framebuffer_; }
    GLuint texture() const { return texture_; }
    int width() const { return width_; }
    int height() const { return height_; }

    void forget();
    void destroy(GlStateCache& state);

private:
    GLuint framebuffer_ = 0;
    GLuint texture_ = 0;
    int width_ = 0, height_ = 0;
    bool reported_ = false;
};

}  // namespace kite
