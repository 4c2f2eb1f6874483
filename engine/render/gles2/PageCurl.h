// The outgoing page of a forward page turn, bent around a cylinder. The fold line runs
// slightly tilted and sweeps from the bottom-right corner across the page to beyond the
// top-left: the part of the page past the fold rolls up around the cylinder and, past
// half a turn, lies flipped over on top, showing the back of the paper. Seen from above
// (orthographic), the front and the back never overlap themselves, so the front is drawn
// first and the back over it, without a depth buffer.
//
// Progress 0 is the flat page, progress 1 has it rolled entirely off the design area.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/gles2/QuadShader.h"

namespace kite {

class PageCurl {
public:
    PageCurl(int columns = 32, int rows = 48);

    // Whether the page lies wholly flat at `progress`: only at the very start.
    static bool liesFlat(float progress) { return progress <= 0; }

    // Rebuilds the mesh for `progress` (clamped to 0..1) over a page of `design` size.
    // Texture coordinates address a texture of the page with v = 0 at the bottom (what
    // an offscreen target holds).
    void build(Size design, float progress);

    // One vertex list; the front (textured with the page) and the back (plain paper)
    // index lists.
    const std::vector<GlVertex>& vertices() const { return vertices_; }
    const std::vector<uint16_t>& frontIndices() const { return front_; }
    const std::vector<uint16_t>& backIndices() const { return back_; }
    // Where whatever lies under the page can show: the design-space box around every cell
    // of the grid that is not lying flat (the flat cells cover the rest, opaque). Empty
    // (width 0) while the whole page lies flat.
    Rect uncoveredBounds() const { return uncovered_; }

private:
    int columns_, rows_;
    std::vector<GlVertex> vertices_;
    std::vector<float> turn_;  // per vertex: the angle around the cylinder, 0 when flat
    std::vector<uint16_t> front_, back_;
    Rect uncovered_{};
};

}  // namespace kite
