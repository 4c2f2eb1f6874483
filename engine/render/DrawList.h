// What a frame draws: textured quads in draw order, in design coordinates. Nodes append
// to it while the scene graph is walked; renderers only read it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"

namespace kite {

struct Texture;

enum class BlendMode : uint8_t { Alpha, Additive };

struct Quad {
    const Texture* texture = nullptr;
    Vec2 corners[4];  // bottom-left, bottom-right, top-right, top-left (design points)
    Vec2 uvs[4];      // texture coordinates 0..1, v down from the texture's top
    uint8_t r = 255, g = 255, b = 255, a = 255;  // straight alpha
    BlendMode blend = BlendMode::Alpha;
};

class DrawList {
public:
    void add(const Quad& q) { quads_.push_back(q); }
    const std::vector<Quad>& quads() const { return quads_; }
    void clear() { quads_.clear(); }
    // Consecutive quads sharing texture and blend mode form one batch (one draw call).
    int batchCount() const;
    // Runs of consecutive quads sharing a texture, whatever their blend mode.
    int textureRunCount() const;

private:
    std::vector<Quad> quads_;
};

// The same corners, texture coordinates, texture, colour and blending.
bool sameQuad(const Quad& a, const Quad& b);
// `q` changes no pixel: fully see-through, whichever way it blends. Renderers skip it.
inline bool invisible(const Quad& q) { return q.a == 0; }
// Nothing beneath shows through `q`: normal blending at full alpha, with no texture
// (plain white) or one whose every pixel is opaque. Such a quad may be drawn unblended.
bool hidesWhatIsBelow(const Quad& q);
// `q` is an upright rectangle hiding everything below it over the whole of `area`.
bool hidesAllOf(const Quad& q, const Rect& area);

}  // namespace kite
