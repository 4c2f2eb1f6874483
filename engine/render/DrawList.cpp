// Draw-list bookkeeping shared by the renderers.
#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/assets/Texture.h"

namespace kite {

// Compares quads, tells which ones cover what lies below them, and counts the runs of neighbours
// that can be drawn together. hidesAllOf builds on hidesWhatIsBelow, and both counts walk the list
// once, comparing a quad with the one before it.
bool sameQuad(const Quad& a, const Quad& b) {
    if (a.texture != b.texture || a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a || a.blend != b.blend)
        return false;
    for (int i = 0; i < 4; ++i)
        if (a.corners[i] != b.corners[i] || a.uvs[i] != b.uvs[i]) return false;
    return true;
}

bool hidesWhatIsBelow(const Quad& q) {
    return q.blend == BlendMode::Alpha && q.a == 255 && (!q.texture || q.texture->image.opaque);
}

bool hidesAllOf(const Quad& q, const Rect& area) {
    if (!hidesWhatIsBelow(q)) return false;
    const Vec2* c = q.corners;
    // Bottom-left, bottom-right, top-right, top-left, with no turn or slant.
    const bool upright = c[0].y == c[1].y && c[1].x == c[2].x && c[2].y == c[3].y && c[3].x == c[0].x;
    if (!upright) return false;
    // A mirrored quad has its left and right or its top and bottom corners swapped, so the edges
    // are sorted first.
    const float left = std::min(c[0].x, c[1].x), right = std::max(c[0].x, c[1].x);
    const float bottom = std::min(c[0].y, c[3].y), top = std::max(c[0].y, c[3].y);
    return left <= area.minX() && right >= area.maxX() && bottom <= area.minY() && top >= area.maxY();
}

// Three quads with textures A, A, B and blending Alpha, Additive, Additive give 3 batches but 2
// texture runs.
int DrawList::batchCount() const {
    int batches = 0;
    for (size_t i = 0; i < quads_.size(); ++i)
        if (i == 0 || quads_[i].texture != quads_[i - 1].texture || quads_[i].blend != quads_[i - 1].blend)
            ++batches;
    return batches;
}

int DrawList::textureRunCount() const {
    int runs = 0;
    for (size_t i = 0; i < quads_.size(); ++i)
        if (i == 0 || quads_[i].texture != quads_[i - 1].texture) ++runs;
    return runs;
}

}  // namespace kite
