// The one shader program: textured triangles with a per-vertex colour (straight alpha),
// positioned in design points and mapped onto the whole target by an orthographic
// projection. GlVertex is the vertex layout every mesh of the renderer uses.
#pragma once

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>

#include "engine/base/Geometry.h"

namespace kite {

class GlStateCache;

struct GlVertex {
    float x, y;  // design points
    float u, v;  // texture coordinates
    uint8_t r, g, b, a;
};

class QuadShader {
public:
    // Compiles and links; false (with one `error` line) when the driver refuses.
    bool build(GlStateCache& state);
    bool ready() const { return program_ != 0; }
    // The context is gone and took the program with it.
    void forget() {
        program_ = 0;
        projected_ = {};
    }
    // Deletes the program (its context is current).
    void destroy();

    // Makes the program current and maps `design` onto the target (exact fit); the
    // uniform is only sent when the design size changed.
    void use(GlStateCache& state, Size design);
    // Points the attributes at the GlVertex array starting `byteOffset` into the bound
    // array buffer.
    void setVertexPointers(GlStateCache& state, size_t byteOffset) const;

private:
    GLuint program_ = 0;
    GLint projection_ = -1;
    GLint sampler_ = -1;
    Size projected_{};  // the design size the uniform holds (0 x 0: none yet)
};

}  // namespace kite
