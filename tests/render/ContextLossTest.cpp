// A lost GL context: the renderer is kept, the context is destroyed and a new one made,
// and the reload sequence the app's renderer-init path runs brings every texture back
// from the pixels the Texture kept.
#include "tests/render/RenderTestSupport.h"

namespace rendertest {
namespace {

TEST_F(RenderTest, TexturesSurviveALostContext) {
    kite::Scene scene;
    addSprite(scene, "quarters", quartersImage(64, kRed, kGreen, kBlue, kWhite), {200, 300})->setScale(2);
    kite::Sprite* faded = addSprite(scene, "stripe", solidImage(100, 10, kWhite), {400, 700});
    faded->setOpacity(128);
    faded->setRotation(30);
    const kite::Image before = renderAndCapture(scene);
    const uint64_t generationBefore = renderer_->contextGeneration();
    warmShaders();

    // The old context takes every GL name with it; nothing of it may be used again.
    context_.reset();
    std::string why;
    context_ = kite::EglOffscreenContext::create(kWidth, kHeight, &why);
    ASSERT_TRUE(context_) << why;
    renderer_->invalidateStateCache();
    renderer_->reloadShaders();
    renderer_->reloadPrimitives();
    renderer_->reloadTextures();
    renderer_->restoreDefaults();

    EXPECT_NE(renderer_->contextGeneration(), generationBefore);
    EXPECT_FALSE(renderer_->shadersWarm()) << "a new context builds its shaders anew";
    kite::textureCache().forEach([&](const kite::Texture& t) {
        EXPECT_EQ(t.glGeneration, renderer_->contextGeneration()) << t.path << " uploaded again";
        EXPECT_NE(t.glName, 0u) << t.path;
    });
    const kite::Image after = renderAndCapture(scene);
    ASSERT_EQ(after.width, before.width);
    ASSERT_EQ(after.height, before.height);
    EXPECT_TRUE(after.rgba == before.rgba) << "the same frame draws the same pixels";
    EXPECT_TRUE(colourNear(pixelAt(after, 200 - 32, 300 + 32), kRed, 2));
    warmShaders();
}

TEST_F(RenderTest, TexturesFromAnotherRendererAreUploadedAgain) {
    kite::Scene scene;
    addSprite(scene, "green", solidImage(40, 40, kGreen), {320, 480});
    renderAndCapture(scene);
    // A second renderer on its own context: the names the first one gave mean nothing there.
    renderer_.reset();
    context_.reset();
    std::string why;
    context_ = kite::EglOffscreenContext::create(kWidth, kHeight, &why);
    ASSERT_TRUE(context_) << why;
    renderer_ = std::make_unique<kite::Gles2Renderer>();
    kite::Image shot = renderAndCapture(scene);
    EXPECT_TRUE(colourNear(pixelAt(shot, 320, 480), kGreen, 2));
}

}  // namespace
}  // namespace rendertest
