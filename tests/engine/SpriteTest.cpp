// What a sprite appends to the draw list: corners for whole and trimmed frames, texture
// coordinates for flips and rotated frames, opacity as alpha; image-less sprites; the
// checker that stands in for a picture that cannot be shown.
#include <gmock/gmock.h>

#include <array>

#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/Texture.h"
#include "engine/render/DrawList.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/TempAssetRoot.h"

using namespace kite;

namespace {

class SpriteTest : public kite::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        sheet = textureCache().add("sheet.png", Image{100, 50, std::vector<uint8_t>(100 * 50 * 4, 200)});
    }
    static Quad onlyQuad(const Sprite& s) {
        DrawList list;
        s.visit(list, AffineTransform::identity());
        EXPECT_EQ(list.quads().size(), 1u);
        return list.quads().empty() ? Quad{} : list.quads()[0];
    }
    const Texture* sheet = nullptr;
};

void expectUvs(const Quad& q, std::array<Vec2, 4> uvs) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(q.uvs[i].x, uvs[i].x) << "corner " << i;
        EXPECT_FLOAT_EQ(q.uvs[i].y, uvs[i].y) << "corner " << i;
    }
}

TEST_F(SpriteTest, AWholePictureCoversItsContentRect) {
    textureCache().add("pic.png", Image{8, 4, std::vector<uint8_t>(8 * 4 * 4, 9)});
    auto s = Sprite::create("pic.png");
    EXPECT_EQ(s->contentSize(), Size(8, 4));
    EXPECT_EQ(s->textureRect(), Rect(0, 0, 8, 4));
    s->setPosition(100, 100);
    s->setOpacity(77);
    Quad q = onlyQuad(*s);
    EXPECT_EQ(q.corners[0], Vec2(96, 98));
    EXPECT_EQ(q.corners[1], Vec2(104, 98));
    EXPECT_EQ(q.corners[2], Vec2(104, 102));
    EXPECT_EQ(q.corners[3], Vec2(96, 102));
    expectUvs(q, {Vec2{0, 1}, {1, 1}, {1, 0}, {0, 0}});
    EXPECT_EQ(q.a, 77);
    EXPECT_EQ(q.r, 255);
}

TEST_F(SpriteTest, FramesMapTheirTextureRectHonouringFlipsAndRotation) {
    struct Case {
        const char* label;
        bool rotated, flipX, flipY;
        // The quad's bottom-left and top-right corners.
        Vec2 from, to;
        std::array<Vec2, 4> uvs;  // bottom-left, bottom-right, top-right, top-left
    } cases[] = {
        // The 20 x 10 trimmed image sits centred in 40 x 30, moved by the offset (3, -2)...
        {"upright", false, false, false, {13, 8}, {33, 18},
         {Vec2{0.1f, 0.3f}, {0.3f, 0.3f}, {0.3f, 0.1f}, {0.1f, 0.1f}}},
        // ...and a flip mirrors the whole 40 x 30 picture, so the offset turns round too.
        {"flipped on x", false, true, false, {7, 8}, {27, 18},
         {Vec2{0.3f, 0.3f}, {0.1f, 0.3f}, {0.1f, 0.1f}, {0.3f, 0.1f}}},
        {"flipped on y", false, false, true, {13, 12}, {33, 22},
         {Vec2{0.1f, 0.1f}, {0.3f, 0.1f}, {0.3f, 0.3f}, {0.1f, 0.3f}}},
        {"flipped both ways", false, true, true, {7, 12}, {27, 22},
         {Vec2{0.3f, 0.1f}, {0.1f, 0.1f}, {0.1f, 0.3f}, {0.3f, 0.3f}}},
        // Stored a quarter turn clockwise: 10 px across and 20 px down from (10, 5).
        {"rotated", true, false, false, {13, 8}, {33, 18},
         {Vec2{0.1f, 0.1f}, {0.1f, 0.5f}, {0.2f, 0.5f}, {0.2f, 0.1f}}},
        {"rotated, flipped on x", true, true, false, {7, 8}, {27, 18},
         {Vec2{0.1f, 0.5f}, {0.1f, 0.1f}, {0.2f, 0.1f}, {0.2f, 0.5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SpriteFrame frame{"f.png", sheet, {10, 5, 20, 10}, c.rotated, {3, -2}, {40, 30}};
        auto s = Sprite::createWithRect({1, 1});
        s->setSpriteFrame(&frame);
        s->setFlippedX(c.flipX);
        s->setFlippedY(c.flipY);
        s->setAnchorPoint({0, 0});
        EXPECT_EQ(s->contentSize(), Size(40, 30));
        Quad q = onlyQuad(*s);
        EXPECT_EQ(q.texture, sheet);
        EXPECT_EQ(q.corners[0], c.from);
        EXPECT_EQ(q.corners[2], c.to);
        expectUvs(q, c.uvs);
    }
}

TEST_F(SpriteTest, ImagelessSpritesHaveASizeButDrawNothing) {
    auto zone = Sprite::createWithRect({120, 30});
    EXPECT_EQ(zone->contentSize(), Size(120, 30));
    EXPECT_FALSE(zone->hasImage());
    EXPECT_EQ(zone->textureRect(), Rect());
    DrawList list;
    zone->visit(list, AffineTransform::identity());
    EXPECT_TRUE(list.quads().empty());
}

TEST_F(SpriteTest, AnUnknownFrameShowsTheCheckerWithOneError) {
    auto s = Sprite::createWithSpriteFrameName("nothing-like-it.png");
    EXPECT_TRUE(s->hasImage());
    EXPECT_EQ(s->contentSize(), Size(64, 64));
    EXPECT_EQ(eventLog().linesOfKind("error").size(), 1u);
}

using SpriteStandInTest = kite::testing::TempAssetRoot;

TEST_F(SpriteStandInTest, APictureThatCannotBeShownGivesTheCheckerAndOneError) {
    write("main/text.png", std::string("just some words"));
    std::vector<uint8_t> cut = pngBytes(16, 16);
    cut.resize(cut.size() - 20);
    write("main/cut.png", cut);
    write("main/cut-known.png", cut);
    // The sizes the game knows its pictures to have.
    textureCache().setKnownSizes({{"main/known.png", {110, 200}},
                                  {"main/text.png", {30, 40}},
                                  {"main/cut-known.png", {99, 99}},
                                  {"main/absurd.png", {200000, 10}}});
    const struct {
        const char* path;
        const char* error;
        Size standIn;  // a damaged picture whose header is whole keeps its size
    } cases[] = {
        {"main/absent.png", "cannot read \"main/absent.png\": no such file", {64, 64}},
        {"main/text.png", "cannot decode \"main/text.png\": not a PNG", {30, 40}},
        {"main/cut.png", "cannot decode \"main/cut.png\"", {16, 16}},
        {"/main/bg.png", "refused path \"/main/bg.png\": absolute path", {64, 64}},
        {"main/../../bg.png", "refused path \"main/../../bg.png\": climbs out of the asset root", {64, 64}},
        // Missing: the size the game knows; a size no picture may have is not taken.
        {"main/known.png", "cannot read \"main/known.png\": no such file", {110, 200}},
        {"main/absurd.png", "cannot read \"main/absurd.png\": no such file", {64, 64}},
        // The file's own header says more than the game does.
        {"main/cut-known.png", "cannot decode \"main/cut-known.png\"", {16, 16}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        eventLog().clear();
        // Built twice, as a scene entered again would: the file is reported once.
        for (int i = 0; i < 2; ++i) {
            auto sprite = Sprite::create(c.path);
            EXPECT_EQ(sprite->contentSize(), c.standIn);
            ASSERT_TRUE(sprite->hasImage());
            EXPECT_TRUE(sprite->texture()->missing);
            // The stand-in is drawn, so the gap shows on screen.
            DrawList list;
            sprite->visit(list, AffineTransform::identity());
            ASSERT_EQ(list.quads().size(), 1u);
            EXPECT_EQ(list.quads()[0].texture, sprite->texture());
        }
        ASSERT_EQ(errors().size(), 1u) << errorText();
        EXPECT_THAT(errors()[0], ::testing::HasSubstr("error asset: " + std::string(c.error)));
    }
}

// A picture refused because the budget is spent gets the small checker whatever size it
// is known to have: the stand-in must not take the memory the picture could not.
TEST_F(SpriteStandInTest, APictureOverTheBudgetGetsTheSmallChecker) {
    write("main/big.png", pngBytes(200, 200));
    textureCache().setKnownSizes({{"main/big.png", {200, 200}}});
    textureCache().setBudget(1024);
    auto sprite = Sprite::create("main/big.png");
    EXPECT_EQ(sprite->contentSize(), Size(64, 64));
    EXPECT_TRUE(sprite->texture()->overBudget);
}

}  // namespace
