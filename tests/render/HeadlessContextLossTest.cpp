// `surface-lost` in a headless run with a real renderer: the GL context really goes
// (with every object it held) and a new one is made, so losing it again and again
// keeps the number of live GL objects flat.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "app/World.h"
#include "app/GameApplication.h"
#include "app/HeadlessRunner.h"
#include "app/HostBridge.h"
#include "app/RecordingHostBridge.h"
#include "engine/assets/Texture.h"
#include "engine/automation/EventLog.h"
#include "engine/director/Director.h"
#include "engine/render/gles2/OffscreenGles2Renderer.h"
#include "scenes/GameScenes.h"

namespace {

namespace fs = std::filesystem;

// GL objects alive in the current context, found by asking about every name up to a
// bound far above what one context of this game makes (names count up from 1).
struct LiveObjects {
    int textures = 0, buffers = 0, programs = 0, framebuffers = 0;
    bool operator==(const LiveObjects&) const = default;
};

LiveObjects liveObjects() {
    constexpr GLuint kProbe = 20000;
    LiveObjects live;
    for (GLuint name = 1; name <= kProbe; ++name) {
        live.textures += glIsTexture(name) ? 1 : 0;
        live.buffers += glIsBuffer(name) ? 1 : 0;
        live.programs += glIsProgram(name) ? 1 : 0;
        live.framebuffers += glIsFramebuffer(name) ? 1 : 0;
    }
    return live;
}

class HeadlessContextLoss : public ::testing::Test {
protected:
    void SetUp() override {
        shots_ = fs::temp_directory_path() / ("plumora-loss-" + std::to_string(::getpid()));
        fs::create_directories(shots_);
    }
    void TearDown() override {
        kite::director().setRenderer(nullptr);
        resetWorld();
        fs::remove_all(shots_);
    }

    // The game on the placeholder pack, its shots drawn by a real renderer.
    static HeadlessOptions gameOptions() {
        HeadlessOptions options;
        options.scenes = gameScenes();
        options.shotRenderer = [] { return kite::OffscreenGles2Renderer::create(640, 960); };
        options.assets = PLUMORA_ASSET_DIR;
        return options;
    }

    // Plays the title with `losses` surface losses between two shots; returns what is
    // alive in the context afterwards.
    LiveObjects runWithLosses(int losses) {
        std::string script = "wait 1\nshot before\n";
        for (int i = 0; i < losses; ++i) script += "surface-lost\nwait 0.02\n";
        script += "shot after\n";
        fs::path file = shots_ / "losses.play";
        std::ofstream(file) << script;
        HeadlessOptions options = gameOptions();
        options.script = file.string();
        options.shots = shots_.string();
        std::ostringstream out, err;
        EXPECT_EQ(runHeadless(options, out, err), 0) << err.str() << out.str();
        EXPECT_EQ(out.str().find(" error "), std::string::npos) << out.str();
        EXPECT_TRUE(fs::file_size(shots_ / "after.png") > 0);
        auto* renderer = dynamic_cast<kite::OffscreenGles2Renderer*>(kite::director().renderer());
        EXPECT_NE(renderer, nullptr);
        if (!renderer) return {};
        LiveObjects live = liveObjects();
        // Every live texture is one the renderer holds (or the colour texture of one of
        // its two offscreen targets), and it holds one per picture.
        size_t cached = 0;
        kite::textureCache().forEach([&](const kite::Texture&) { ++cached; });
        EXPECT_LE(size_t(live.textures), renderer->gles2().ownedTextureCount() + 2);
        EXPECT_LE(renderer->gles2().ownedTextureCount(), cached + 1);
        return live;
    }

    fs::path shots_;
};

TEST_F(HeadlessContextLoss, ShotsAcrossSceneChangesHoldOnlyTheRunningScenesTextures) {
    // A shot in every scene on the way from the title to the check-up: the GL copies of
    // the pictures each scene change let go of must go too, though the run draws only
    // for its shots.
    fs::path file = shots_ / "scenes.play";
    std::ofstream(file) << "wait 1.2\nshot title\ntap playButton\nwait-scene MommyCare\nshot meal\n"
                           "include " PLUMORA_SOURCE_DIR "/scripts/mothercare.play\nwait 0.5\nshot checkup\n";
    HeadlessOptions options = gameOptions();
    options.script = file.string();
    options.shots = shots_.string();
    std::ostringstream out, err;
    ASSERT_EQ(runHeadless(options, out, err), 0) << err.str();
    auto* renderer = dynamic_cast<kite::OffscreenGles2Renderer*>(kite::director().renderer());
    ASSERT_NE(renderer, nullptr);
    size_t uploaded = 0;
    kite::textureCache().forEach([&](const kite::Texture& t) { uploaded += t.glName != 0 ? 1 : 0; });
    ASSERT_GT(uploaded, 0u);
    // One per picture of the cache that has been drawn (besides the white texture and the
    // two offscreen targets' colours), none of the title's or the meal's.
    EXPECT_LE(renderer->gles2().ownedTextureCount(), uploaded + 3);
    EXPECT_LE(size_t(liveObjects().textures), uploaded + 3);
}

TEST_F(HeadlessContextLoss, TwoHundredLossesInARowKeepTheLiveObjectsFlat) {
    const LiveObjects afterOne = runWithLosses(1);
    EXPECT_GT(afterOne.textures, 0);
    EXPECT_GT(afterOne.programs, 0);
    const LiveObjects afterMany = runWithLosses(200);
    EXPECT_EQ(afterMany.textures, afterOne.textures);
    EXPECT_EQ(afterMany.buffers, afterOne.buffers);
    EXPECT_EQ(afterMany.programs, afterOne.programs);
    EXPECT_EQ(afterMany.framebuffers, afterOne.framebuffers);
}

// The monkey's surface losses with a real renderer: contexts come and go under every
// scene of the chain, and a shot at the end still draws.
TEST_F(HeadlessContextLoss, MashingTheChainWithARealRendererWritesNoError) {
    HeadlessOptions options = gameOptions();
    options.shots = shots_.string();
    options.monkey = 20000;
    options.seed = 4;
    std::ostringstream out, err;
    EXPECT_EQ(runHeadless(options, out, err), 0) << err.str();
    EXPECT_EQ(out.str().find(" error "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("log monkey: done, 20000 events"), std::string::npos);
    auto* renderer = dynamic_cast<kite::OffscreenGles2Renderer*>(kite::director().renderer());
    ASSERT_NE(renderer, nullptr);
    std::optional<kite::Image> shot = kite::director().captureFrame();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width, 640);
}

}  // namespace
