// Frame-to-frame comparison of draw lists: the surface pixels a frame changes.
#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Texture.h"

namespace kite {

// Finds the part of the surface to redraw by comparing this frame's quads with the last frame's.
// begin() empties the current list, add() fills it, and finish() compares it with last_, files the
// changed box in changed_ and swaps the lists. The surface's age then decides how many filed boxes
// are joined.
PixelBox surfacePixelsAround(const Rect& box, Size design, int width, int height) {
    if (design.width <= 0 || design.height <= 0) return {0, 0, width, height};
    const double sx = double(width) / design.width, sy = double(height) / design.height;
    // Clamping before the cast keeps huge values within int. With 640 design points on 320 pixels,
    // x from 101 to 103 scales to 50.5 to 51.5 and gives 49 to 53, a width of 4.
    auto edge = [](double v, int limit) { return int(std::clamp(v, 0.0, double(limit))); };
    const int left = edge(std::floor(box.minX() * sx) - 1, width);
    const int right = edge(std::ceil(box.maxX() * sx) + 1, width);
    const int bottom = edge(std::floor(box.minY() * sy) - 1, height);
    const int top = edge(std::ceil(box.maxY() * sy) + 1, height);
    return {left, bottom, right - left, top - bottom};
}

// The stamp catches a texture whose pixels changed while its address stayed the same.
bool FrameDamage::Drawn::operator==(const Drawn& o) const {
    return pixelsStamp == o.pixelsStamp && sameQuad(quad, o.quad);
}

void FrameDamage::begin(int width, int height, Size design) {
    current_.clear();
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    design_ = design;
}

void FrameDamage::add(const DrawList& list) {
    // A quad that draws nothing cannot change a pixel, wherever it moves.
    for (const Quad& q : list.quads())
        if (!invisible(q)) current_.push_back({q, q.texture ? q.texture->pixelsStamp : 0});
}

PixelBox FrameDamage::boxOf(const Quad& q) const {
    float x0 = q.corners[0].x, x1 = x0, y0 = q.corners[0].y, y1 = y0;
    for (const Vec2& c : q.corners) {
        // A corner that is not a number could cover anything.
        if (!std::isfinite(c.x) || !std::isfinite(c.y)) return whole();
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return surfacePixelsAround({x0, y0, x1 - x0, y1 - y0}, design_, width_, height_);
}

void FrameDamage::remember(const PixelBox& changed) {
    // Boxes A, B, C, D become new, A, B, C; working from the back moves each box before it is
    // overwritten.
    std::move_backward(changed_.begin(), changed_.end() - 1, changed_.end());
    changed_[0] = changed;
    known_ = std::min(known_ + 1, kFramesKept);
}

PixelBox FrameDamage::finish(int surfaceAge) {
    PixelBox changed;
    if (!lastValid_ || width_ != lastWidth_ || height_ != lastHeight_ || !(design_ == lastDesign_)) {
        changed = whole();
    } else {
        const size_t n = last_.size(), m = current_.size();
        // If A, B, C becomes A, X, B, C, then start is 1 and end is 2, and only X is marked.
        // Subtracting start in the second loop keeps the two runs from overlapping.
        size_t start = 0, end = 0;
        while (start < std::min(n, m) && last_[start] == current_[start]) ++start;
        while (end < std::min(n, m) - start && last_[n - 1 - end] == current_[m - 1 - end]) ++end;
        // Between the common start and end: place by place.
        for (size_t i = start; i < std::max(n, m) - end; ++i) {
            const bool inLast = i < n - end, inCurrent = i < m - end;
            if (inLast && inCurrent && last_[i] == current_[i]) continue;
            if (inLast) changed = changed.united(boxOf(last_[i].quad));
            if (inCurrent) changed = changed.united(boxOf(current_[i].quad));
        }
    }
    remember(changed);
    std::swap(last_, current_);
    lastValid_ = true;
    lastWidth_ = width_;
    lastHeight_ = height_;
    lastDesign_ = design_;

    // The surface lacks what every frame since it was drawn changed.
    if (surfaceAge <= 0 || surfaceAge > known_) return whole();
    PixelBox redraw;
    // Age 1 needs only this frame's own box; age 3 joins it with the two before.
    for (int i = 0; i < surfaceAge; ++i) redraw = redraw.united(changed_[size_t(i)]);
    return redraw;
}

void FrameDamage::drawWhole() {
    remember(whole());
    // last_ is not the frame now on the surface, so the next finish() must not compare with it.
    lastValid_ = false;
}

}  // namespace kite
