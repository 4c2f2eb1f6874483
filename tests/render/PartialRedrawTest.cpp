// A surface that keeps its pixels between frames is redrawn only where the frame
// changed: what it shows must be, pixel for pixel, what a whole redraw gives.
#include <random>

#include "tests/render/RenderTestSupport.h"

namespace rendertest {
namespace {

using kite::BlendMode;
using kite::Rect;

// A picture with soft, see-through edges, so blending and filtering show at the borders.
kite::Image glowImage(int size, Rgb c) {
    kite::Image image{size, size, {}};
    for (int row = 0; row < size; ++row)
        for (int col = 0; col < size; ++col) {
            const int edge = std::min({row, col, size - 1 - row, size - 1 - col});
            image.rgba.insert(image.rgba.end(),
                              {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), uint8_t(std::min(255, 40 + edge * 60))});
        }
    return image;
}

kite::Quad spun(kite::Quad q, float turn) {
    const kite::Vec2 mid{(q.corners[0].x + q.corners[2].x) / 2, (q.corners[0].y + q.corners[2].y) / 2};
    const float c = std::cos(turn), s = std::sin(turn);
    for (kite::Vec2& p : q.corners) {
        const kite::Vec2 d = p - mid;
        p = {mid.x + d.x * c - d.y * s, mid.y + d.x * s + d.y * c};
    }
    return q;
}

// Sixty frames of quads moving, coming, going and changing colour over a backdrop, each
// drawn on a kept surface and then whole: the two must not differ by a pixel.
void drawSixtyChangingFrames(kite::Gles2Renderer& renderer, bool opaqueKnown) {
    kite::Image backdrop = quartersImage(32, kGreen, kWhite, kBlue, kRed);
    backdrop.opaque = opaqueKnown;
    const kite::Texture* textures[] = {
        kite::textureCache().add("glow-red", glowImage(16, kRed)),
        kite::textureCache().add("glow-blue", glowImage(24, kBlue)),
        kite::textureCache().add("backdrop", std::move(backdrop)),
    };
    kite::Scene scene;
    auto* node = scene.addChild(std::make_unique<QuadNode>());
    kite::Frame frame;
    frame.scene = &scene;
    std::mt19937 random(7);
    auto pick = [&](float from, float to) { return std::uniform_real_distribution<float>(from, to)(random); };
    auto someQuad = [&] {
        const float kind = pick(0, 1);
        const uint8_t alpha = kind < 0.3f ? 255 : kind < 0.4f ? 0 : uint8_t(pick(60, 254));
        kite::Quad q = boxQuad(Rect{pick(-40, 620), pick(-40, 940), pick(5, 160), pick(5, 160)}, kWhite, alpha,
                               pick(0, 1) < 0.3f ? BlendMode::Additive : BlendMode::Alpha,
                               textures[int(pick(0, 2.99f))]);
        return spun(q, pick(0, 6.28f));
    };
    node->quads.push_back(boxQuad(Rect{0, 0, 640, 960}, kWhite, 255, BlendMode::Alpha, textures[2]));
    for (int i = 0; i < 30; ++i) node->quads.push_back(someQuad());

    renderer.setSurfaceAge(1);
    size_t partial = 0, still = 0;
    for (int step = 0; step < 60; ++step) {
        SCOPED_TRACE(step);
        // Some frames move a few quads by fractions of a pixel, some add, remove or
        // recolour one, some change nothing.
        const int what = step % 5;
        auto& quads = node->quads;
        if (what == 0 || what == 1) {
            for (int k = 0; k < 3; ++k) {
                kite::Quad& q = quads[1 + size_t(pick(0, float(quads.size() - 1.01f)))];
                const kite::Vec2 by{pick(-7.5f, 7.5f), pick(-7.5f, 7.5f)};
                for (kite::Vec2& p : q.corners) p = p + by;
            }
        } else if (what == 2) {
            quads.insert(quads.begin() + 1 + std::ptrdiff_t(pick(0, float(quads.size() - 1))), someQuad());
        } else if (what == 3 && quads.size() > 5) {
            quads.erase(quads.begin() + 1 + std::ptrdiff_t(pick(0, float(quads.size() - 1.01f))));
            quads[quads.size() / 2].r = uint8_t(pick(0, 255));
        }
        renderer.render(frame);
        const std::optional<kite::PixelBox> changed = renderer.lastChangedPixels();
        ASSERT_TRUE(changed.has_value());
        if (changed->empty()) ++still;
        if (!changed->empty() && changed->width * changed->height < 640 * 960) ++partial;
        const kite::Image surface = readSurface();
        // The same frame drawn whole on the same surface.
        renderer.setSurfaceAge(0);
        renderer.render(frame);
        renderer.setSurfaceAge(1);
        EXPECT_EQ(differingPixels(surface, readSurface()), 0u);
    }
    // The sequence did what it is for: most frames redrew a part, some nothing at all.
    EXPECT_GT(partial, 20u);
    EXPECT_GE(still, 10u);
}

TEST_F(RenderTest, APartRedrawnShowsWhatAWholeRedrawShows) {
    // Once with pictures not known to be opaque (a part is cleared first and everything
    // is blended), once knowing the backdrop is (nothing is cleared under it, and opaque
    // quads at full alpha are drawn without blending).
    for (bool opaqueKnown : {false, true}) {
        SCOPED_TRACE(opaqueKnown ? "an opaque backdrop" : "a backdrop not known to be opaque");
        drawSixtyChangingFrames(*renderer_, opaqueKnown);
    }
}

TEST_F(RenderTest, AStillFrameOnAKeptSurfaceDrawsNothingAndAMoveDrawsItsBox) {
    kite::Scene scene;
    auto* node = scene.addChild(std::make_unique<QuadNode>());
    node->quads = {boxQuad(Rect{0, 0, 640, 960}, kBlue), boxQuad(Rect{100, 200, 40, 30}, kRed)};
    kite::Frame frame;
    frame.scene = &scene;
    renderer_->render(frame);
    EXPECT_EQ(renderer_->lastChangedPixels(), (kite::PixelBox{0, 0, 640, 960})) << "an unknown surface";
    renderer_->render(frame);
    EXPECT_EQ(renderer_->lastDrawCalls(), 1) << "without the host's word the surface is drawn whole";

    renderer_->setSurfaceAge(1);
    renderer_->render(frame);
    EXPECT_EQ(renderer_->lastDrawCalls(), 0);
    EXPECT_EQ(renderer_->lastChangedPixels(), kite::PixelBox{});
    // The first frame with nothing to draw makes the page turn's target ahead; the
    // driver's shader combinations are drawn ahead, one a frame, touching no pixel; after
    // that a still frame sends nothing at all.
    EXPECT_GT(renderer_->lastGlCalls(), 0);
    const kite::Image still = readSurface();
    for (int i = 0; i < 100 && !renderer_->shadersWarm(); ++i) {
        renderer_->render(frame);
        EXPECT_LE(renderer_->lastGlCallCounts().draws, 1);
    }
    EXPECT_TRUE(renderer_->shadersWarm());
    EXPECT_EQ(differingPixels(readSurface(), still), 0u);
    renderer_->render(frame);
    EXPECT_EQ(renderer_->lastGlCalls(), 0);

    for (kite::Vec2& p : node->quads[1].corners) p.x += 10;
    renderer_->render(frame);
    EXPECT_EQ(renderer_->lastChangedPixels(), (kite::PixelBox{99, 199, 52, 32}));
    EXPECT_TRUE(colourNear(pixelAt(readSurface(), 145, 215), kRed, 0));
    EXPECT_TRUE(colourNear(pixelAt(readSurface(), 105, 215), kBlue, 0));

    // A quad faded out entirely changes nothing wherever it goes; shown again, it is drawn.
    node->quads.push_back(boxQuad(Rect{400, 500, 50, 50}, kRed, 0));
    renderer_->render(frame);
    EXPECT_EQ(renderer_->lastChangedPixels(), kite::PixelBox{});
    for (kite::Vec2& p : node->quads[2].corners) p.y += 100;
    renderer_->render(frame);
    EXPECT_EQ(renderer_->lastChangedPixels(), kite::PixelBox{});
    node->quads[2].a = 255;
    renderer_->render(frame);
    EXPECT_EQ(renderer_->lastChangedPixels(), (kite::PixelBox{399, 599, 52, 52}));
    EXPECT_TRUE(colourNear(pixelAt(readSurface(), 425, 625), kRed, 0));
}

}  // namespace
}  // namespace rendertest
