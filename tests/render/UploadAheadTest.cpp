// Uploading ahead: after each frame on the surface the renderer copies a slice of what
// is yet to be drawn into GL (pictures decoded for the next scene, cached textures not
// drawn yet), so the frame that first draws a new scene has nothing left to upload.
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/assets/AssetRoot.h"
#include "engine/automation/EventLog.h"
#include "engine/base/JobRunner.h"
#include "tests/render/RenderTestSupport.h"

namespace rendertest {
namespace {

namespace fs = std::filesystem;

class UploadAhead : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped()) return;
        dir_ = fs::temp_directory_path() / ("kite-upload-ahead-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        kite::assets().setRoot(dir_);
        kite::textureCache().setPrefetchRunner(std::make_shared<kite::InlineJobRunner>());
    }
    void TearDown() override {
        RenderTest::TearDown();
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    void writePicture(const std::string& name, int width, int height, Rgb c) {
        std::vector<uint8_t> bytes = *kite::encodePng(solidImage(width, height, c));
        std::ofstream(dir_ / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                           std::streamsize(bytes.size()));
    }
    void renderEmptyFrame() {
        kite::Scene empty;
        kite::Frame frame;
        frame.scene = &empty;
        renderer_->render(frame);
    }

    fs::path dir_;
};

TEST_F(UploadAhead, PicturesDecodedForTheNextSceneAreOnTheGpuBeforeItIsBuilt) {
    writePicture("next.png", 64, 96, kGreen);
    kite::textureCache().prefetch({"next.png"});
    renderEmptyFrame();
    const size_t owned = renderer_->ownedTextureCount();

    // The build takes the pixels with their GL copy: drawing uploads nothing more.
    kite::Scene scene;
    auto sprite = kite::Sprite::create("next.png");
    sprite->setPosition({320, 480});
    scene.addChild(std::move(sprite));
    const kite::Texture* texture = kite::textureCache().find("next.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_NE(texture->glName, 0u);
    EXPECT_EQ(texture->glGeneration, renderer_->contextGeneration());
    const kite::Image shot = renderAndCapture(scene);
    EXPECT_EQ(renderer_->ownedTextureCount(), owned);
    EXPECT_TRUE(colourNear(pixelAt(shot, 320, 480), kGreen, 2));
}

TEST_F(UploadAhead, EachFrameTakesASliceAndWhatIsNeverTakenIsDeleted) {
    // 640 x 960 pictures are 2.4 MB each: one a frame fits the slice, two do not.
    for (const char* name : {"a.png", "b.png", "c.png"}) writePicture(name, 640, 960, kBlue);
    kite::textureCache().prefetch({"a.png", "b.png", "c.png"});
    renderEmptyFrame();  // the white texture and the first picture
    const size_t afterOne = renderer_->ownedTextureCount();
    renderEmptyFrame();
    EXPECT_EQ(renderer_->ownedTextureCount(), afterOne + 1);
    renderEmptyFrame();
    EXPECT_EQ(renderer_->ownedTextureCount(), afterOne + 2);
    renderEmptyFrame();
    EXPECT_EQ(renderer_->ownedTextureCount(), afterOne + 2) << "nothing is uploaded twice";

    // The next scene went another way: its copies go with the next frame.
    kite::textureCache().dropPrefetchedOlderThan(kite::textureCache().beginUseMark());
    renderEmptyFrame();
    EXPECT_EQ(renderer_->ownedTextureCount(), afterOne - 1);
}

TEST_F(UploadAhead, OnAKeptSurfaceFramesDrawnWholeLeaveTheSliceToCalmerFrames) {
    // A backdrop that changes colour every frame: each frame is drawn whole.
    kite::Scene scene;
    auto* node = scene.addChild(std::make_unique<QuadNode>());
    node->quads = {boxQuad(kite::Rect{0, 0, 640, 960}, kBlue)};
    kite::Frame frame;
    frame.scene = &scene;
    renderer_->setSurfaceAge(1);
    renderer_->render(frame);
    writePicture("next.png", 64, 96, kGreen);
    kite::textureCache().prefetch({"next.png"});
    const size_t owned = renderer_->ownedTextureCount();
    for (int i = 1; i < 30; ++i) {
        node->quads[0].r = uint8_t(i);
        renderer_->render(frame);
    }
    EXPECT_EQ(renderer_->ownedTextureCount(), owned) << "thirty frames drawn whole upload nothing ahead";
    node->quads[0].r = 99;
    renderer_->render(frame);
    EXPECT_EQ(renderer_->ownedTextureCount(), owned + 1) << "a scene drawn whole frame after frame still gets its slices";

    writePicture("later.png", 64, 96, kRed);
    kite::textureCache().prefetch({"later.png"});
    renderer_->render(frame);
    EXPECT_EQ(renderer_->lastChangedPixels(), kite::PixelBox{});
    EXPECT_EQ(renderer_->ownedTextureCount(), owned + 2) << "a frame that draws nothing takes its slice at once";
}

TEST_F(UploadAhead, OnAKeptSurfaceATransitionAndTheFrameAfterItTakeNoSlice) {
    kite::Scene outgoing, incoming;
    outgoing.addChild(std::make_unique<QuadNode>())->quads = {boxQuad(kite::Rect{0, 0, 640, 960}, kRed)};
    incoming.addChild(std::make_unique<QuadNode>())->quads = {boxQuad(kite::Rect{0, 0, 640, 960}, kGreen)};
    renderer_->setSurfaceAge(1);
    kite::Frame alone;
    alone.scene = &incoming;
    renderer_->render(alone);
    writePicture("next.png", 64, 96, kGreen);
    kite::textureCache().prefetch({"next.png"});
    const size_t owned = renderer_->ownedTextureCount();
    // Longer than the wait for a calmer frame: a second's fade and a page turn.
    for (kite::TransitionType type : {kite::TransitionType::Fade, kite::TransitionType::PageTurn}) {
        for (int i = 0; i < 60; ++i) {
            kite::Frame frame;
            frame.scene = &incoming;
            frame.outgoing = &outgoing;
            frame.transition = type;
            frame.progress = float(i) / 60.0f;
            renderer_->render(frame);
        }
    }
    renderer_->render(alone);
    EXPECT_EQ(renderer_->ownedTextureCount(), owned) << "the new scene's first frame alone is drawn whole too";
    renderer_->render(alone);
    EXPECT_EQ(renderer_->lastChangedPixels(), kite::PixelBox{});
    EXPECT_EQ(renderer_->ownedTextureCount(), owned + 1);
}

TEST_F(UploadAhead, APictureGlCannotTakeIsLeftQuietlyForTheDrawThatReportsIt) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // One row longer than GL takes; a few kilobytes of PNG.
    writePicture("wide.png", int(maxSize) + 1, 1, kRed);
    kite::eventLog().setCapture(true);
    kite::eventLog().clear();
    kite::textureCache().prefetch({"wide.png"});
    const size_t owned = renderer_->ownedTextureCount();
    renderEmptyFrame();
    renderEmptyFrame();
    EXPECT_LE(renderer_->ownedTextureCount(), owned + 1) << "at most the white texture";
    EXPECT_TRUE(kite::eventLog().lines().empty());
    kite::eventLog().setCapture(false);
}

}  // namespace
}  // namespace rendertest
