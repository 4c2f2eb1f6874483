// The desktop sound backend on SDL_mixer. Music streams from bytes read through the
// asset root; effects are decoded once per path and play on mixer channels. The engine's
// effect ids are mapped to the channel each one plays on; a channel is handed to a new
// effect only after the old one finished, and its id is forgotten then, so a stale id can
// never reach another sound. Formats are recognised by content (a WAV file named .mp3
// plays). A sound that cannot be read or decoded gives one `error` line per path and
// plays nothing.
//
// Only one can be open at a time: SDL_mixer is a single mixer per process.
#pragma once

#include <SDL_mixer.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace kite {

class SdlMixerAudio : public Audio {
public:
    static constexpr int kChannels = 32;

    // Starts SDL's audio and opens the default device. Nothing, with one `error` line,
    // when there is no sound device (the host then goes on with RecordingAudio); SDL's
    // audio is then left started, since stopping it costs about 100 ms. Returns only
    // once SDL's millisecond clock reads past 0, so pauses always take.
    static std::unique_ptr<SdlMixerAudio> open();
    // Stops every sound, frees what was loaded and closes the device.
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    // The mixer channel effect `id` plays on, while it still sounds (paused counts).
    std::optional<int> channelOf(unsigned id) const;

protected:
    void backendPlayMusic(const std::string& path, bool loop) override;
    void backendStopMusic() override;
    void backendMusicVolume(float volume) override;
    void backendPauseMusic() override;
    void backendResumeMusic() override;
    bool backendPlayEffect(unsigned id, const std::string& path, bool loop) override;
    void backendStopEffect(unsigned id) override;
    void backendPauseEffect(unsigned id) override;
    void backendResumeEffect(unsigned id) override;
    bool backendEffectActive(unsigned id) const override;
    bool backendCollectFinished() override;

private:
    SdlMixerAudio() = default;
    struct LoadedMusic {
        std::vector<uint8_t> bytes;  // Mix_Music streams from these; they live as long
        Mix_Music* music = nullptr;
    };
    Mix_Chunk* chunk(const std::string& path);
    Mix_Music* music(const std::string& path);
    // Drops the ids of effects whose channel has finished.
    void forgetFinished(bool checkEveryChannel);
    void forget(unsigned id);
    std::optional<int> freeChannel();

    std::map<std::string, Mix_Chunk*> chunks_;  // null: the path failed once already
    std::map<std::string, LoadedMusic> musics_;
    std::map<unsigned, int> channelOfId_;
    std::array<unsigned, kChannels> idOnChannel_{};  // 0: no effect of ours
};

}  // namespace kite
