// The GLES2 renderer on a headless context: where sprites land, how they are oriented,
// blended and ordered, how quads batch into draw calls, and the exact-fit stretch.
#include <GLES2/gl2.h>

#include "tests/render/RenderTestSupport.h"

namespace rendertest {
namespace {

using kite::BlendMode;
using kite::Rect;
using kite::Vec2;

// Compares captured pixels with the box the sprite itself reports, so drawing and boundingBox()
// must agree on scale, rotation and anchor. The expected box is never written out in the cases:
// the quarter turn, for example, makes the 80 x 20 image at (200, 700) cover x 190 to 210 and y
// 660 to 740.
TEST_F(RenderTest, SpritePixelsFillTheirBoundingBoxAndNothingElse) {
    struct Case {
        const char* name;
        Vec2 position;
        float scaleX, scaleY, rotation;
        Vec2 anchor;
        int width, height;
    } cases[] = {
        {"unscaled", {100, 100}, 1, 1, 0, {0.5f, 0.5f}, 40, 40},
        {"scaled per axis", {320, 480}, 2, 3, 0, {0.5f, 0.5f}, 40, 20},
        {"anchored at its corner", {560, 820}, 0.5f, 0.5f, 0, {0, 0}, 64, 64},
        {"turned a quarter", {200, 700}, 1, 1, 90, {0.5f, 0.5f}, 80, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kite::Scene scene;
        // The case name also names the image, so the four differently sized images do not share
        // one name.
        kite::Sprite* sprite = addSprite(scene, c.name, solidImage(c.width, c.height, kRed), c.position);
        sprite->setScale(c.scaleX, c.scaleY);
        sprite->setRotation(c.rotation);
        sprite->setAnchorPoint(c.anchor);
        kite::Image shot = renderAndCapture(scene);
        ASSERT_EQ(shot.width, 640);
        ASSERT_EQ(shot.height, 960);

        Rect box = sprite->boundingBox();
        const float m = 3;  // clear of the edge's filtered pixel
        // The centre and four inset corners together catch an image that is too small, shifted or
        // turned the wrong way. On the thinnest box here, 20 points across, the inset still leaves
        // the corner samples 14 points apart.
        Vec2 inside[] = {box.center(),
                         {box.minX() + m, box.minY() + m},
                         {box.maxX() - m, box.minY() + m},
                         {box.maxX() - m, box.maxY() - m},
                         {box.minX() + m, box.maxY() - m}};
        for (Vec2 p : inside)
            EXPECT_TRUE(colourNear(pixelAt(shot, p.x, p.y), kRed, 2)) << "inside at " << p.x << "," << p.y;
        // One point beyond the middle of each edge. An image too large or shifted on either axis
        // would colour at least one of them.
        Vec2 outside[] = {{box.minX() - m, box.midY()},
                          {box.maxX() + m, box.midY()},
                          {box.midX(), box.minY() - m},
                          {box.midX(), box.maxY() + m}};
        for (Vec2 p : outside)
            EXPECT_TRUE(colourNear(pixelAt(shot, p.x, p.y), kBlack, 2)) << "outside at " << p.x << "," << p.y;
    }
}

// Each quarter of the picture has its own colour, so any mirroring or turn gives a different
// arrangement of the four samples. A clockwise quarter turn brings the stored bottom-left blue to
// the top left and the stored top-left red to the top right.
TEST_F(RenderTest, PicturesShowUprightAndFlipsMirrorThem) {
    struct Case {
        const char* name;
        bool flipX, flipY;
        float rotation;
        Rgb topLeft, topRight, bottomLeft, bottomRight;  // as seen on screen
    } cases[] = {
        {"as stored", false, false, 0, kRed, kGreen, kBlue, kWhite},
        {"flipped on x", true, false, 0, kGreen, kRed, kWhite, kBlue},
        {"flipped on y", false, true, 0, kBlue, kWhite, kRed, kGreen},
        {"flipped on both", true, true, 0, kWhite, kBlue, kGreen, kRed},
        {"turned a quarter clockwise", false, false, 90, kBlue, kRed, kWhite, kGreen},
    };
    const kite::Image quarters = quartersImage(64, kRed, kGreen, kBlue, kWhite);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kite::Scene scene;
        kite::Sprite* sprite = addSprite(scene, "quarters", quarters, {320, 480});
        // 64 points become 256, so the picture spans x 192 to 448 and y 352 to 608 and each
        // quarter is 128 wide. The samples, 64 from the centre on both axes, fall in the middle of
        // a quarter, far from the filtered seams.
        sprite->setScale(4);
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        sprite->setRotation(c.rotation);
        kite::Image shot = renderAndCapture(scene);
        // Design y grows upward, so the top samples are the ones with 64 added to y.
        EXPECT_TRUE(colourNear(pixelAt(shot, 320 - 64, 480 + 64), c.topLeft, 2)) << "top left";
        EXPECT_TRUE(colourNear(pixelAt(shot, 320 + 64, 480 + 64), c.topRight, 2)) << "top right";
        EXPECT_TRUE(colourNear(pixelAt(shot, 320 - 64, 480 - 64), c.bottomLeft, 2)) << "bottom left";
        EXPECT_TRUE(colourNear(pixelAt(shot, 320 + 64, 480 - 64), c.bottomRight, 2)) << "bottom right";
    }
}

// Ordinary blending weighs both colours: alpha 128 gives red 255 * 128 / 255 = 128 and leaves blue
// 255 * 127 / 255 = 127. Additive blending leaves what is below at full strength, so the same
// alpha gives red 128 with blue still 255.
TEST_F(RenderTest, OpacityAndBlendModesMixWithWhatIsBelow) {
    struct Case {
        const char* name;
        uint8_t alpha;
        bool additive;  // a particle-style quad instead of a sprite with that opacity
        Rgb expected;
    } cases[] = {
        {"opaque sprite", 255, false, kRed},
        {"half-opaque sprite blends half-way", 128, false, {128, 0, 127}},
        {"invisible through opacity 0", 0, false, kBlue},
        {"additive quad adds onto the background", 128, true, {128, 0, 255}},
        {"additive quad at full strength", 255, true, {255, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kite::Scene scene;
        // Scaled by 10, the 64 x 96 image covers the whole 640 x 960 design area, so every sample
        // has blue beneath it.
        addSprite(scene, "blue", solidImage(64, 96, kBlue), {320, 480})->setScale(10);
        if (c.additive) {
            auto* particles = scene.addChild(std::make_unique<QuadNode>());
            // Covers x 300 to 340 and y 460 to 500, the same square as the 40 x 40 sprite of the
            // other branch, so one sample point serves both.
            particles->quads.push_back(boxQuad({300, 460, 40, 40}, kRed, c.alpha, BlendMode::Additive));
        } else {
            addSprite(scene, "red", solidImage(40, 40, kRed), {320, 480})->setOpacity(c.alpha);
        }
        kite::Image shot = renderAndCapture(scene);
        EXPECT_TRUE(colourNear(pixelAt(shot, 320, 480), c.expected, 2));
        EXPECT_TRUE(colourNear(pixelAt(shot, 100, 100), kBlue, 0)) << "the background elsewhere";
    }
}

// The two squares overlap at the sampled point, so its colour tells which was drawn last. The last
// two cases place a parent's own image among its children: a child at z 0 comes after it, one at z
// -1 before it.
TEST_F(RenderTest, DrawOrderFollowsZOrderThenInsertion) {
    struct Case {
        const char* name;
        bool secondIsChildOfFirst;
        int zFirst, zSecond;
        Rgb onTop;
    } cases[] = {
        {"same z: the later sibling on top", false, 0, 0, kGreen},
        {"higher z on top although added first", false, 1, 0, kRed},
        {"negative z under a z-0 sibling", false, 0, -1, kRed},
        {"a child draws over its parent", true, 0, 0, kGreen},
        {"a child with negative z draws behind its parent's image", true, 0, -1, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kite::Scene scene;
        kite::Sprite* first = addSprite(scene, "red", solidImage(40, 40, kRed), {320, 480}, c.zFirst);
        // A child's position is relative to its parent, so it gets half the parent's 40 x 40 size
        // where a sibling gets the scene position.
        if (c.secondIsChildOfFirst)
            addSprite(*first, "green", solidImage(40, 40, kGreen), {20, 20}, c.zSecond);
        else
            addSprite(scene, "green", solidImage(40, 40, kGreen), {320, 480}, c.zSecond);
        kite::Image shot = renderAndCapture(scene);
        EXPECT_TRUE(colourNear(pixelAt(shot, 320, 480), c.onTop, 2));
    }
}

// A draw call can span only quads that follow each other with the same texture and blend mode, so
// ten quads alternating between two textures need ten calls. 16-bit indices reach 65536 vertices,
// or 16384 quads of four, so 20000 quads split into 16384 and 3616.
TEST_F(RenderTest, QuadsBatchIntoAsFewDrawCallsAsTextureAndBlendChangesAllow) {
    struct Case {
        const char* name;
        int quads;
        int textures;          // quad i uses texture i % textures
        bool alternateBlend;   // every other quad additive
        int expectedDrawCalls;
    } cases[] = {
        {"one quad", 1, 1, false, 1},
        {"many quads of one texture", 500, 1, false, 1},
        {"two textures taking turns", 10, 2, false, 10},
        {"one texture, blend modes taking turns", 6, 1, true, 6},
        {"more quads than 16-bit indices reach", 20000, 1, false, 2},
    };
    kite::textureCache().add("white a", solidImage(4, 4, kWhite));
    kite::textureCache().add("white b", solidImage(4, 4, kWhite));
    const kite::Texture* textures[] = {kite::textureCache().find("white a"), kite::textureCache().find("white b")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kite::Scene scene;
        auto* node = scene.addChild(std::make_unique<QuadNode>());
        // A grid of 4-point cells; quads past the first draw call's reach are green, so
        // the second call must pick up exactly where the first stopped.
        constexpr int kColumns = 160;
        // 160 columns of 4 points fill the 640 width exactly, and 20000 quads make 125 rows, 500
        // points high, so no cell overlaps another or leaves the screen. Quad 16384, the first
        // green one, lands in column 64 of row 102.
        for (int i = 0; i < c.quads; ++i) {
            Rect cell{float(i % kColumns) * 4, float(i / kColumns) * 4, 4, 4};
            Rgb colour = i < 16384 ? kRed : kGreen;
            node->quads.push_back(boxQuad(cell, colour, 255,
                                          c.alternateBlend && i % 2 ? BlendMode::Additive : BlendMode::Alpha,
                                          textures[i % c.textures]));
        }
        kite::Image shot = renderAndCapture(scene);
        EXPECT_EQ(renderer_->lastDrawCalls(), c.expectedDrawCalls);
        // In the largest case these are quads 0, 10000 and 19999, so the last one checks the
        // second draw call. Additive cells also show their plain colour, since they add onto
        // black.
        for (int i : {0, c.quads / 2, c.quads - 1}) {
            Vec2 centre{float(i % kColumns) * 4 + 2, float(i / kColumns) * 4 + 2};
            EXPECT_TRUE(colourNear(pixelAt(shot, centre.x, centre.y), i < 16384 ? kRed : kGreen, 2)) << "quad " << i;
        }
    }
}

// The squares span x 280 to 320, 300 to 340 and 320 to 360, so green overlaps both reds and has to
// be drawn between them.
TEST_F(RenderTest, InterleavedTexturesKeepTheirDrawOrder) {
    kite::Scene scene;
    const kite::Image red = solidImage(40, 40, kRed);
    addSprite(scene, "red", red, {300, 480});
    addSprite(scene, "green", solidImage(40, 40, kGreen), {320, 480});
    addSprite(scene, "red", red, {340, 480});
    kite::Image shot = renderAndCapture(scene);
    // Merging the two red sprites into one call would draw the green one over both.
    EXPECT_EQ(renderer_->lastDrawCalls(), 3);
    // Here green covers the first red.
    EXPECT_TRUE(colourNear(pixelAt(shot, 315, 480), kGreen, 2));
    // Here the second red covers green, which fails if both reds are drawn before it.
    EXPECT_TRUE(colourNear(pixelAt(shot, 330, 480), kRed, 2));
}

// Each marker is a tenth of the design area on both axes, red in the bottom-left corner and green
// in the top-right. Stretching each axis separately keeps those proportions on any surface,
// whereas bars or cropping on a surface of another shape would move the markers away from its
// corners.
TEST_F(RenderTest, ExactFitStretchesTheDesignAreaOverTheWholeSurface) {
    struct Case {
        int width, height;
    } surfaces[] = {{640, 960}, {320, 960}, {640, 480}, {200, 300}, {600, 200}};
    kite::Scene scene;
    addSprite(scene, "red", solidImage(64, 96, kRed), {32, 48});
    addSprite(scene, "green", solidImage(64, 96, kGreen), {640 - 32, 960 - 48});
    for (const Case& s : surfaces) {
        SCOPED_TRACE(testing::Message() << s.width << " x " << s.height);
        // Has to come before the render, as the frame is stretched to the size set here. The scene
        // stays the same for every surface.
        renderer_->setViewport(s.width, s.height);
        kite::Image shot = renderAndCapture(scene);
        // The surface itself: design corners land in the surface's corners.
        auto surfacePixel = [](float fx, float fy, int w, int h) {
            // Starts as black, so a read that writes nothing fails both corner checks.
            uint8_t p[4] = {0, 0, 0, 0};
            // Reads the framebuffer bound after the capture, in surface pixels counted from the
            // bottom left. On the 200 x 300 surface, 0.02 gives pixel (4, 6), well within the 20 x
            // 30 red marker.
            glReadPixels(int(fx * float(w)), int(fy * float(h)), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
            return Rgb{p[0], p[1], p[2]};
        };
        EXPECT_TRUE(colourNear(surfacePixel(0.02f, 0.02f, s.width, s.height), kRed, 2)) << "bottom-left corner";
        EXPECT_TRUE(colourNear(surfacePixel(0.98f, 0.98f, s.width, s.height), kGreen, 2)) << "top-right corner";
        EXPECT_TRUE(colourNear(surfacePixel(0.5f, 0.5f, s.width, s.height), kBlack, 2)) << "centre";
        // Screenshots are of the design area, whatever the surface.
        ASSERT_EQ(shot.width, 640);
        ASSERT_EQ(shot.height, 960);
        // These are design points, unchanged from surface to surface: (10, 10) lies in the red
        // marker and (630, 950) in the green one even when the surface is 200 x 300.
        EXPECT_TRUE(colourNear(pixelAt(shot, 10, 10), kRed, 2));
        EXPECT_TRUE(colourNear(pixelAt(shot, 630, 950), kGreen, 2));
    }
}

}  // namespace
}  // namespace rendertest
