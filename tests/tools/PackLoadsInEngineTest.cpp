// The generated pack read back through the engine's own loaders, as the game reads it:
// every picture, every frame of every sheet, every particle definition and every sound,
// with not one `error` line; every sound also decodes in the desktop's SDL_mixer.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "Manifest.h"
#include "engine/assets/AssetRoot.h"
#include "engine/assets/ParticleDefinition.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/Texture.h"
#include "engine/audio/sdl/SdlMixerAudio.h"
#include "engine/automation/EventLog.h"
#include "engine/director/Director.h"

namespace {

class PackLoadsInEngine : public ::testing::Test {
protected:
    void SetUp() override {
        kite::Director::instance().reset();
        kite::eventLog().clear();
        kite::eventLog().setCapture(true);
        kite::assets().setRoot(PLUMORA_ASSET_DIR);
    }
    void TearDown() override {
        std::string errors;
        for (const std::string& line : kite::eventLog().linesOfKind("error")) errors += line + "\n";
        EXPECT_TRUE(errors.empty()) << errors;
        kite::eventLog().setCapture(false);
    }
};

TEST_F(PackLoadsInEngine, EveryPictureDecodesAtItsSize) {
    for (const assetgen::Picture& p : assetgen::manifest().pictures) {
        const kite::Texture* t = kite::textureCache().get(p.path);
        EXPECT_FALSE(t->missing) << p.path;
        EXPECT_EQ(t->width(), p.width) << p.path;
        EXPECT_EQ(t->height(), p.height) << p.path;
    }
}

TEST_F(PackLoadsInEngine, EverySheetGivesAllItsFrames) {
    for (const assetgen::Sheet& s : assetgen::manifest().sheets) {
        EXPECT_TRUE(kite::spriteFrameCache().addSpriteFramesWithFile(s.plistPath)) << s.plistPath;
        for (const assetgen::Frame& f : s.frames) {
            const kite::SpriteFrame* frame = kite::spriteFrameCache().frame(f.name);
            ASSERT_NE(frame, nullptr) << s.plistPath << ": " << f.name;
            EXPECT_FALSE(frame->texture->missing) << f.name;
            EXPECT_EQ(frame->originalSize, kite::Size(float(s.frameWidth), float(s.frameHeight))) << f.name;
        }
    }
}

TEST_F(PackLoadsInEngine, EveryParticleDefinitionHasItsTextureAndLives) {
    for (const assetgen::ParticleEffect& e : assetgen::manifest().particles) {
        auto def = kite::loadParticleDefinition(e.path);
        ASSERT_TRUE(def) << e.path;
        EXPECT_FALSE(def->texture->missing) << e.path;
        EXPECT_GT(def->maxParticles, 0) << e.path;
        // Several scenes set the life to 0 and rely on the variance to show anything.
        EXPECT_GT(def->lifespanVariance, 0) << e.path;
    }
}

TEST_F(PackLoadsInEngine, EverySoundIsWaveData) {
    for (const assetgen::Sound& s : assetgen::manifest().sounds) {
        auto bytes = kite::assets().read(s.path);
        ASSERT_TRUE(bytes) << s.path;
        ASSERT_GE(bytes->size(), 44u) << s.path;
        EXPECT_EQ(std::string(bytes->begin(), bytes->begin() + 4), "RIFF") << s.path;
        EXPECT_EQ(std::string(bytes->begin() + 8, bytes->begin() + 12), "WAVE") << s.path;
    }
}

// The desktop plays each sound as the scenes do (a one-shot effect, a looping effect or
// music) on SDL's dummy driver: SDL_mixer recognises the content, whatever the name.
TEST_F(PackLoadsInEngine, EverySoundPlaysInTheDesktopMixer) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<kite::SdlMixerAudio> mixer = kite::SdlMixerAudio::open();
    ASSERT_TRUE(mixer) << "the dummy driver must open";
    for (const assetgen::Sound& s : assetgen::manifest().sounds) {
        unsigned id = mixer->playEffect(s.path, s.loops);
        EXPECT_NE(id, 0u) << s.path;
        EXPECT_TRUE(mixer->channelOf(id)) << s.path << " is not playing";
        mixer->stopEffect(id);
        if (s.loops) {
            mixer->playMusic(s.path, true);
            EXPECT_TRUE(Mix_PlayingMusic()) << s.path;
            mixer->stopMusic();
        }
    }
}

}  // namespace
