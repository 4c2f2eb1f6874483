// What a frame changes on the surface: the box outside which the last frame's pixels
// stand, worked out from the two frames' quads.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/render/FrameDamage.h"

namespace kite {
namespace {

constexpr int kWidth = 640, kHeight = 960;
constexpr PixelBox kWhole{0, 0, kWidth, kHeight};

Quad box(float x, float y, float w, float h, const Texture* texture = nullptr) {
    Quad q;
    q.texture = texture;
    q.corners[0] = {x, y};
    q.corners[1] = {x + w, y};
    q.corners[2] = {x + w, y + h};
    q.corners[3] = {x, y + h};
    return q;
}

// The surface pixels a quad at (x, y, w, h) can touch, a pixel to spare on each side.
PixelBox pixelsOf(int x, int y, int w, int h) { return {x - 1, y - 1, w + 2, h + 2}; }

class Frames {
public:
    explicit Frames(int width = kWidth, int height = kHeight) : width_(width), height_(height) {}
    PixelBox show(const std::vector<Quad>& quads, int age = 1) {
        DrawList list;
        for (const Quad& q : quads) list.add(q);
        damage.begin(width_, height_, {640, 960});
        damage.add(list);
        return damage.finish(age);
    }
    FrameDamage damage;

private:
    int width_, height_;
};

const Quad kBackdrop = box(0, 0, 640, 960);

TEST(FrameDamage, MarksWhatMovedCameOrWentAndNothingElse) {
    const Quad a = box(100, 100, 50, 50), b = box(400, 700, 20, 20), c = box(300, 300, 10, 10);
    Quad aMoved = a;
    for (Vec2& corner : aMoved.corners) corner.x += 10;
    Quad aFaded = a;
    aFaded.a = 128;
    Quad aSpun = a;
    aSpun.uvs[0] = {1, 1};
    Quad aAdded = a;
    aAdded.blend = BlendMode::Additive;
    struct Case {
        const char* name;
        std::vector<Quad> next;
        PixelBox expected;
    } cases[] = {
        {"the same again", {kBackdrop, a, b}, {}},
        {"one moved", {kBackdrop, aMoved, b}, pixelsOf(100, 100, 60, 50)},
        {"one faded", {kBackdrop, aFaded, b}, pixelsOf(100, 100, 50, 50)},
        {"other texture corner", {kBackdrop, aSpun, b}, pixelsOf(100, 100, 50, 50)},
        {"other blending", {kBackdrop, aAdded, b}, pixelsOf(100, 100, 50, 50)},
        {"one came in the middle", {kBackdrop, a, c, b}, pixelsOf(300, 300, 10, 10)},
        {"one came on top", {kBackdrop, a, b, c}, pixelsOf(300, 300, 10, 10)},
        {"one went", {kBackdrop, b}, pixelsOf(100, 100, 50, 50)},
        // The two swapped places in the drawing order: both boxes, since where they
        // overlap the other is on top now.
        {"two swapped", {kBackdrop, b, a}, pixelsOf(100, 100, 50, 50).united(pixelsOf(400, 700, 20, 20))},
        {"the backdrop went", {a, b}, kWhole},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frames frames;
        EXPECT_EQ(frames.show({kBackdrop, a, b}), kWhole) << "nothing to compare the first frame with";
        EXPECT_EQ(frames.show(c.next), c.expected);
    }
}

TEST(FrameDamage, ATextureReplacedInPlaceIsAChange) {
    TextureCache cache;
    const Texture* t = cache.add("picture", Image{2, 2, std::vector<uint8_t>(16, 255)});
    Frames frames;
    frames.show({kBackdrop, box(10, 10, 20, 20, t)});
    EXPECT_TRUE(frames.show({kBackdrop, box(10, 10, 20, 20, t)}).empty());
    // Same address, other pixels: the sprite must be drawn again.
    cache.add("picture", Image{2, 2, std::vector<uint8_t>(16, 0)});
    EXPECT_EQ(frames.show({kBackdrop, box(10, 10, 20, 20, t)}), pixelsOf(10, 10, 20, 20));
}

TEST(FrameDamage, AnOlderSurfaceGetsEveryChangeSinceIt) {
    Frames frames;
    frames.show({kBackdrop, box(0, 100, 10, 10)});
    frames.show({kBackdrop, box(0, 100, 10, 10), box(100, 100, 10, 10)});
    // The surface was drawn two presents ago (buffers taking turns): the quad that came
    // last frame is missing from it as well.
    EXPECT_EQ(frames.show({kBackdrop, box(0, 100, 10, 10), box(100, 100, 10, 10), box(200, 100, 10, 10)}, 2),
              pixelsOf(100, 100, 110, 10));
    // Older than any frame seen, or unknown: whole.
    Frames young;
    young.show({kBackdrop});
    EXPECT_EQ(young.show({kBackdrop}, 2), kWhole);
    EXPECT_EQ(young.show({kBackdrop}, 0), kWhole);
    EXPECT_EQ(young.show({kBackdrop}, FrameDamage::kFramesKept + 1), kWhole);
    EXPECT_TRUE(young.show({kBackdrop}, FrameDamage::kFramesKept).empty());
}

TEST(FrameDamage, AFrameDrawnWholeOrAnotherSurfaceSizeStartsAgain) {
    Frames frames;
    frames.show({kBackdrop});
    frames.damage.drawWhole();
    EXPECT_EQ(frames.show({kBackdrop}), kWhole) << "after a transition";
    EXPECT_EQ(frames.show({kBackdrop}, 2), kWhole) << "the surface holds the transition";
    EXPECT_TRUE(frames.show({kBackdrop}, 2).empty());

    Frames resized(320, 480);
    resized.show({kBackdrop});
    resized.damage.begin(kWidth, kHeight, {640, 960});
    EXPECT_EQ(resized.damage.finish(1), kWhole);
}

TEST(FrameDamage, BoxesAreSurfacePixelsKeptOnTheSurface) {
    // Half-size surface: design points halve; a quad off the surface's edge is cut at it.
    Frames half(320, 480);
    half.show({kBackdrop});
    EXPECT_EQ(half.show({kBackdrop, box(101, 51, 20, 20)}), (PixelBox{49, 24, 13, 13}));
    EXPECT_EQ(half.show({kBackdrop, box(-50, -50, 100, 100)}), (PixelBox{0, 0, 62, 37}));
    Frames frames;
    frames.show({kBackdrop});
    Quad broken = box(10, 10, 10, 10);
    broken.corners[2].x = std::nanf("");
    EXPECT_EQ(frames.show({kBackdrop, broken}), kWhole) << "a corner that is not a number";
    Quad far = box(1e30f, 1e30f, 10, 10);
    EXPECT_EQ(frames.show({kBackdrop, far}), kWhole) << "the broken quad went";
    EXPECT_TRUE(frames.show({kBackdrop, far}).empty());
}

}  // namespace
}  // namespace kite
