// Which surface pixels a frame changes, so a renderer whose surface still holds an
// earlier frame redraws only those. Each frame's quads (with their textures' pixel
// stamps; not those that draw nothing) are kept and compared with the next frame's:
// after the two lists' common start and common end, the quads at the same place in both
// are compared one by one, and every quad that differs marks its box in both frames;
// quads only one frame has mark theirs.
// A pixel outside every marked box is covered by the same quads in the same order in
// both frames, so it is what the last frame left there.
//
//   damage.begin(surfaceWidth, surfaceHeight, design);
//   damage.add(sceneList); damage.add(overlayList);     // in draw order
//   PixelBox redraw = damage.finish(surfaceAge);        // empty: nothing changed
//
// `surfaceAge` is what the host's swap says of the surface the frame goes into: 0 when
// its pixels are unknown, N when it holds the frame N presents ago. The boxes of the
// last few frames are kept, so a surface N frames old redraws what changed in those N.
// A frame drawn otherwise (a transition, a lost context) is drawWhole(): the frames
// after it start from a whole redraw.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/DrawList.h"

namespace kite {

// The surface pixels a box of design points can touch on a `width` x `height` surface
// that shows `design`: a pixel wider on each side for rounding, kept on the surface.
PixelBox surfacePixelsAround(const Rect& box, Size design, int width, int height);

class FrameDamage {
public:
    // Surfaces older than this many presents are redrawn whole.
    static constexpr int kFramesKept = 4;

    // `width` x `height` surface pixels show the `design` area.
    void begin(int width, int height, Size design);
    void add(const DrawList& list);
    // The pixels to redraw into a surface `surfaceAge` presents old: the whole surface,
    // a part of it, or nothing.
    PixelBox finish(int surfaceAge);
    // This frame was drawn whole without its quads being compared.
    void drawWhole();

private:
    struct Drawn {
        Quad quad;
        uint64_t pixelsStamp;
        bool operator==(const Drawn& o) const;
    };
    // The surface pixels `q` can touch, with a pixel to spare for rounding.
    PixelBox boxOf(const Quad& q) const;
    PixelBox whole() const { return {0, 0, width_, height_}; }
    void remember(const PixelBox& changed);

    int width_ = 0, height_ = 0;
    Size design_;
    std::vector<Drawn> last_, current_;
    bool lastValid_ = false;
    int lastWidth_ = 0, lastHeight_ = 0;
    Size lastDesign_;
    // changed_[0] is what the newest frame changed, changed_[1] the one before it...
    std::array<PixelBox, kFramesKept> changed_{};
    int known_ = 0;  // how many of changed_ hold a frame's box
};

}  // namespace kite
