// The SDL_mixer backend on SDL's dummy audio driver (no sound card needed): effect ids
// mapped to channels, pause / resume / stop, stale ids, music, formats recognised by
// content and sounds that cannot be loaded.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/World.h"
#include "engine/assets/AssetRoot.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/audio/sdl/SdlMixerAudio.h"
#include "engine/automation/EventLog.h"
#include "engine/director/Director.h"

namespace {

namespace fs = std::filesystem;

// A mono 16-bit PCM WAV of `seconds` of a quiet square wave.
std::vector<uint8_t> wavBytes(double seconds) {
    const uint32_t rate = 22050, samples = uint32_t(seconds * rate), dataBytes = samples * 2;
    std::vector<uint8_t> out;
    auto put32 = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
    };
    auto put16 = [&out](uint16_t v) {
        out.push_back(uint8_t(v));
        out.push_back(uint8_t(v >> 8));
    };
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    put32(36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(rate);
    put32(rate * 2);
    put16(2);
    put16(16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(dataBytes);
    for (uint32_t i = 0; i < samples; ++i) put16(uint16_t((i / 50) % 2 ? 1000 : -1000));
    return out;
}

void writeFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

class SdlMixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetWorld();
        root_ = fs::temp_directory_path() / ("plumora-audio-" + std::to_string(::getpid()));
        writeFile(root_ / "sounds/tone.wav", wavBytes(0.5));
        writeFile(root_ / "sounds/other.wav", wavBytes(0.3));
        // WAV data under an .mp3 name, as in the placeholder pack.
        writeFile(root_ / "sounds/music.mp3", wavBytes(1.0));
        writeFile(root_ / "sounds/broken.wav", {'R', 'I', 'F', 'F', 1, 2, 3, 'n', 'o', 'p', 'e'});
        writeFile(root_ / "sounds/empty.wav", {});
        kite::assets().setRoot(root_);
        kite::eventLog().setCapture(true);
        kite::eventLog().clear();
        // SDL reads the driver when its audio starts.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio_ = kite::SdlMixerAudio::open();
        ASSERT_TRUE(audio_) << "the dummy driver must open";
    }

    void TearDown() override {
        audio_.reset();
        kite::eventLog().setCapture(false);
        kite::eventLog().clear();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    size_t errorLines() const { return kite::eventLog().linesOfKind("error").size(); }

    fs::path root_;
    std::unique_ptr<kite::SdlMixerAudio> audio_;
};

TEST_F(SdlMixerAudioTest, EffectsPlayOnTheirOwnChannelsAndFollowPauseResumeAndStop) {
    // SDL_mixer loses a pause taken while SDL's millisecond clock still reads 0; the
    // backend is only handed out once it has moved on, so the pause below always takes.
    ASSERT_GT(SDL_GetTicks64(), 0u);
    unsigned a = audio_->playEffect("sounds/tone.wav", true);
    unsigned b = audio_->playEffect("sounds/other.wav", true);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, a);
    std::optional<int> channelA = audio_->channelOf(a), channelB = audio_->channelOf(b);
    ASSERT_TRUE(channelA && channelB);
    EXPECT_NE(*channelA, *channelB);
    EXPECT_TRUE(Mix_Playing(*channelA) && Mix_Playing(*channelB));

    audio_->pauseAllEffects();
    EXPECT_TRUE(Mix_Paused(*channelA) && Mix_Paused(*channelB));
    audio_->resumeAllEffects();
    EXPECT_FALSE(Mix_Paused(*channelA) || Mix_Paused(*channelB));
    EXPECT_TRUE(Mix_Playing(*channelA) && Mix_Playing(*channelB)) << "looping effects keep playing";

    audio_->stopEffect(a);
    EXPECT_FALSE(audio_->channelOf(a));
    EXPECT_FALSE(Mix_Playing(*channelA));
    EXPECT_TRUE(Mix_Playing(*channelB)) << "stopping one effect leaves the other";

    audio_->stopAllEffects();
    EXPECT_FALSE(Mix_Playing(*channelB));
    EXPECT_EQ(errorLines(), 0u);
}

TEST_F(SdlMixerAudioTest, AStaleIdNeverStopsTheSoundThatTookItsChannel) {
    struct Case {
        const char* name;
        bool endedByItself;  // the mixer finished it (as a one-shot does) instead of a stop
    } cases[] = {{"stopped by id", false}, {"finished on its own", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unsigned first = audio_->playEffect("sounds/tone.wav", true);
        std::optional<int> channel = audio_->channelOf(first);
        ASSERT_TRUE(channel);
        if (c.endedByItself)
            Mix_HaltChannel(*channel);  // reported through the channel-finished call-back
        else
            audio_->stopEffect(first);
        EXPECT_FALSE(audio_->channelOf(first));

        // Channels are taken lowest first, so the next effect lands on the same one.
        unsigned second = audio_->playEffect("sounds/other.wav", true);
        ASSERT_EQ(audio_->channelOf(second), channel);
        audio_->stopEffect(first);
        audio_->stopEffect(0);
        EXPECT_TRUE(Mix_Playing(*channel)) << "the newer effect plays on";
        EXPECT_EQ(audio_->channelOf(second), channel);
        audio_->stopAllEffects();
    }
}

TEST_F(SdlMixerAudioTest, MusicLoopsAndFollowsVolumePauseResumeAndStop) {
    audio_->playMusic("sounds/music.mp3", true);
    EXPECT_TRUE(Mix_PlayingMusic()) << "WAV data under an .mp3 name is recognised and plays";
    audio_->setMusicVolume(0.6f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 77);
    audio_->pauseMusic();
    EXPECT_TRUE(Mix_PausedMusic());
    audio_->resumeMusic();
    EXPECT_FALSE(Mix_PausedMusic());
    EXPECT_TRUE(Mix_PlayingMusic());
    audio_->stopMusic();
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_EQ(errorLines(), 0u);
}

TEST_F(SdlMixerAudioTest, ASoundThatCannotLoadGivesOneErrorLinePerPathAndPlaysNothing) {
    struct Case {
        const char* name;
        const char* path;
        const char* error;  // a part of the one error line
    } cases[] = {
        {"missing file", "sounds/nothere.wav", "no such file"},
        {"not a sound", "sounds/broken.wav", "cannot decode \"sounds/broken.wav\""},
        {"empty file", "sounds/empty.wav", "cannot load \"sounds/empty.wav\": the file is empty"},
        {"refused path", "../outside.wav", "refused path"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kite::eventLog().clear();
        for (int attempt = 0; attempt < 3; ++attempt) {
            unsigned id = audio_->playEffect(c.path, false);
            EXPECT_NE(id, 0u) << "the caller still gets an id";
            EXPECT_FALSE(audio_->channelOf(id));
            audio_->stopEffect(id);
        }
        std::vector<std::string> errors = kite::eventLog().linesOfKind("error");
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
    kite::eventLog().clear();
    audio_->playMusic("sounds/broken.wav", true);
    audio_->playMusic("sounds/broken.wav", true);
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_EQ(errorLines(), 1u) << "music that cannot load";
    // The mixer still works for sounds that can.
    EXPECT_TRUE(audio_->channelOf(audio_->playEffect("sounds/tone.wav", true)));
}

TEST_F(SdlMixerAudioTest, ADeviceOpenedLateGoesOnWithTheMusicTheGameAskedForWithoutNewLogLines) {
    audio_.reset();
    kite::RecordingAudio silent;
    silent.playMusic("sounds/music.mp3", true);
    silent.setMusicVolume(0.5f);
    const size_t lines = kite::eventLog().lines().size();
    audio_ = kite::SdlMixerAudio::open();
    ASSERT_TRUE(audio_);
    audio_->takeOverMusic(silent);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(audio_->musicPath(), "sounds/music.mp3");
    EXPECT_EQ(kite::eventLog().lines().size(), lines);

    // Paused music stays paused on the new device.
    silent.pauseMusic();
    audio_->takeOverMusic(silent);
    EXPECT_TRUE(Mix_PausedMusic());
    EXPECT_TRUE(audio_->isMusicPaused());
}

TEST(SdlMixerAudioOpen, WithoutASoundDeviceOpeningFailsWithOneErrorLine) {
    kite::director().reset();
    kite::eventLog().setCapture(true);
    kite::eventLog().clear();
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(kite::SdlMixerAudio::open());
    EXPECT_EQ(kite::eventLog().linesOfKind("error").size(), 1u);
    // A device that does open afterwards is not held up by the failure.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_TRUE(kite::SdlMixerAudio::open());
    kite::eventLog().setCapture(false);
    kite::eventLog().clear();
}

TEST(SdlMixerAudioOpen, ADeviceThatCannotOpenLeavesSdlAudioStartedAndATryAfterStartsAfresh) {
    kite::director().reset();
    kite::eventLog().setCapture(true);
    kite::eventLog().clear();
    // The disk driver starts, but cannot open a device that writes into a missing folder.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/nonexistent-folder/sound.raw", 1);
    EXPECT_FALSE(kite::SdlMixerAudio::open());
    EXPECT_EQ(kite::eventLog().linesOfKind("error").size(), 1u);
    // Shutting SDL's audio down would wait for its device thread: it is left started.
    EXPECT_TRUE(SDL_WasInit(SDL_INIT_AUDIO));
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_TRUE(kite::SdlMixerAudio::open());
    unsetenv("SDL_DISKAUDIOFILE");
    kite::eventLog().setCapture(false);
    kite::eventLog().clear();
}

}  // namespace
