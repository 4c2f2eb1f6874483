// GL calls a frame, counted by the renderer: a batch costs its draw call and the texture
// or blending change it needs; the projection, the clear colour and the vertex pointers
// are not sent again each frame, and a still frame is not uploaded again.
#include "tests/render/RenderTestSupport.h"

namespace rendertest {
namespace {

using kite::BlendMode;
using kite::Rect;

TEST_F(RenderTest, AFrameCostsItsDrawsTheirChangesAndOneUploadWhenItMoved) {
    kite::textureCache().add("a", solidImage(4, 4, kWhite));
    kite::textureCache().add("b", solidImage(4, 4, kWhite));
    const kite::Texture* a = kite::textureCache().find("a");
    const kite::Texture* b = kite::textureCache().find("b");
    // Both go up ahead after a first frame; from then on no case uploads a texture.
    kite::Scene empty;
    kite::Frame first;
    first.scene = &empty;
    renderer_->render(first);
    EXPECT_EQ(renderer_->lastGlCallCounts().draws, 0) << "the first frame draws nothing ahead";
    warmShaders();
    struct Case {
        const char* name;
        std::vector<std::pair<const kite::Texture*, BlendMode>> quads;
        // The second of two frames: the first uploads textures and sets state up.
        int draws, state, uploadsStill, uploadsMoving;
    } cases[] = {
        // The clear is the one state call of a frame that keeps its texture.
        {"one texture", {{a, BlendMode::Alpha}, {a, BlendMode::Alpha}}, 1, 1, 0, 1},
        // A texture bind each change (a is still bound from the frame before).
        {"textures taking turns", {{a, BlendMode::Alpha}, {b, BlendMode::Alpha}, {a, BlendMode::Alpha}}, 3, 1 + 2, 0, 1},
        // Between the two blending modes only the function changes.
        {"blend modes taking turns", {{a, BlendMode::Alpha}, {a, BlendMode::Additive}, {a, BlendMode::Alpha}}, 3, 1 + 2,
         0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kite::Scene scene;
        auto* node = scene.addChild(std::make_unique<QuadNode>());
        for (size_t i = 0; i < c.quads.size(); ++i)
            node->quads.push_back(
                boxQuad(Rect{float(i) * 10, 10, 8, 8}, kWhite, 255, c.quads[i].second, c.quads[i].first));
        kite::Frame frame;
        frame.scene = &scene;
        renderer_->render(frame);
        renderer_->render(frame);
        kite::GlCallCounts still = renderer_->lastGlCallCounts();
        EXPECT_EQ(still.draws, c.draws);
        EXPECT_EQ(still.state, c.state);
        EXPECT_EQ(still.uniforms, 0);
        EXPECT_EQ(still.uploads, c.uploadsStill);
        EXPECT_EQ(renderer_->lastGlCalls(), still.total());

        node->quads[0].corners[0].x += 1;
        renderer_->render(frame);
        kite::GlCallCounts moving = renderer_->lastGlCallCounts();
        EXPECT_EQ(moving.draws, c.draws);
        EXPECT_EQ(moving.uploads, c.uploadsMoving);
        EXPECT_EQ(moving.uniforms, 0);
    }
}

TEST_F(RenderTest, MoreQuadsThanTheIndicesReachPointAgainOnlyPastTheReach) {
    warmShaders();
    kite::textureCache().add("a", solidImage(4, 4, kWhite));
    const kite::Texture* a = kite::textureCache().find("a");
    kite::Scene scene;
    auto* node = scene.addChild(std::make_unique<QuadNode>());
    for (int i = 0; i < 20000; ++i) node->quads.push_back(boxQuad(Rect{float(i % 640), 100, 1, 1}, kWhite, 255,
                                                                  BlendMode::Alpha, a));
    kite::Frame frame;
    frame.scene = &scene;
    renderer_->render(frame);
    renderer_->render(frame);
    const kite::GlCallCounts counts = renderer_->lastGlCallCounts();
    EXPECT_EQ(counts.draws, 2);
    // The clear, then the attributes back at the first quad and on at the second window.
    EXPECT_EQ(counts.state, 1 + 3 + 3);
}

}  // namespace
}  // namespace rendertest
