// SDL_mixer sound: device set-up, the chunk and music caches, and the id-to-channel map.
#include "engine/audio/sdl/SdlMixerAudio.h"

#include <SDL.h>

#include <atomic>
#include <climits>
#include <cmath>

#include "engine/assets/AssetRoot.h"
#include "engine/audio/sdl/MixerLibrary.h"
#include "engine/base/Log.h"

namespace kite {

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkSize = 1024;
constexpr int kLoopForever = -1;

// SDL_mixer reports finished channels through a plain function, from its audio thread
// or from inside a halt. It only raises a per-channel flag here; the game thread reads
// the flags and checks Mix_Playing before it forgets anything, so nothing is locked and
// a late flag cannot drop a sound that still plays.
std::array<std::atomic<bool>, SdlMixerAudio::kChannels> channelFinished;
std::atomic<bool> mixerOpen{false};
// SDL's audio was left started by an open that failed (see open()).
std::atomic<bool> audioLeftStarted{false};

void SDLCALL onChannelFinished(int channel) {
    if (channel >= 0 && channel < SdlMixerAudio::kChannels) channelFinished[size_t(channel)].store(true);
}

// Reached only once open() has loaded the library.
const MixerLibrary& mix() { return *mixerLibrary(nullptr); }

SDL_RWops* memoryReader(const std::vector<uint8_t>& bytes) {
    return SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
}

// The file's bytes, or nothing (the asset root has said why; an empty file and one too
// large for SDL's reader get their own line).
std::optional<std::vector<uint8_t>> readSound(const std::string& path) {
    std::optional<std::vector<uint8_t>> bytes = assets().read(path, fileCaps::kSound);
    if (bytes && bytes->empty()) {
        logError("audio: cannot load \"%s\": the file is empty", path.c_str());
        return std::nullopt;
    }
    if (bytes && bytes->size() > size_t(INT_MAX)) {
        logError("audio: cannot load \"%s\": file too large", path.c_str());
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::open() {
    if (mixerOpen.load()) {
        logError("audio: the mixer is already open");
        return nullptr;
    }
    const char* why = nullptr;
    if (!mixerLibrary(&why)) {
        logError("audio: cannot load SDL_mixer, playing silently: %s", why);
        return nullptr;
    }
    // Another try after a failure starts SDL's audio afresh, so it may pick another driver.
    if (audioLeftStarted.exchange(false)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logError("audio: no sound device, playing silently: %s", SDL_GetError());
        return nullptr;
    }
    // Decoders for compressed files; plain WAV needs none, so a missing one is no error.
    mix().Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (mix().OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkSize) != 0) {
        logError("audio: cannot open the sound device, playing silently: %s", Mix_GetError());
        mix().Quit();
        // SDL's audio stays started: shutting it down waits about 100 ms for its device
        // thread, and the game goes on silently anyway. It ends with the process.
        audioLeftStarted.store(true);
        return nullptr;
    }
    // SDL_mixer stores a channel's pause as the SDL millisecond it began, and a 0 reads as
    // "not paused": a pause in SDL's very first millisecond would be lost and the sound
    // play on. So the mixer is handed out only once that clock has left 0 (at most a
    // millisecond, once per process).
    while (SDL_GetTicks64() == 0) SDL_Delay(1);
    mix().AllocateChannels(kChannels);
    // SDL_mixer marks a paused channel with SDL's tick count, which reads 0 during the
    // first millisecond after SDL started: a pause made then would be lost. Wait that
    // millisecond out once, here.
    if (SDL_GetTicks() == 0) SDL_Delay(1);
    for (auto& flag : channelFinished) flag.store(false);
    mix().ChannelFinished(onChannelFinished);
    mixerOpen.store(true);
    return std::unique_ptr<SdlMixerAudio>(new SdlMixerAudio());
}

SdlMixerAudio::~SdlMixerAudio() {
    mix().ChannelFinished(nullptr);
    mix().HaltChannel(-1);
    mix().HaltMusic();
    for (auto& [path, c] : chunks_)
        if (c) mix().FreeChunk(c);
    for (auto& [path, m] : musics_)
        if (m.music) mix().FreeMusic(m.music);
    mix().CloseAudio();
    mix().Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mixerOpen.store(false);
}

Mix_Chunk* SdlMixerAudio::chunk(const std::string& path) {
    if (auto found = chunks_.find(path); found != chunks_.end()) return found->second;
    Mix_Chunk* loaded = nullptr;
    if (std::optional<std::vector<uint8_t>> bytes = readSound(path)) {
        // Decoded completely here, so the bytes may go when this returns.
        loaded = mix().LoadWAV_RW(memoryReader(*bytes), 1);
        if (!loaded) logError("audio: cannot decode \"%s\": %s", path.c_str(), Mix_GetError());
    }
    chunks_[path] = loaded;
    return loaded;
}

Mix_Music* SdlMixerAudio::music(const std::string& path) {
    if (auto found = musics_.find(path); found != musics_.end()) return found->second.music;
    LoadedMusic& entry = musics_[path];
    if (std::optional<std::vector<uint8_t>> bytes = readSound(path)) {
        entry.bytes = std::move(*bytes);
        entry.music = mix().LoadMUS_RW(memoryReader(entry.bytes), 1);
        if (!entry.music) {
            logError("audio: cannot decode \"%s\": %s", path.c_str(), Mix_GetError());
            entry.bytes.clear();
        }
    }
    return entry.music;
}

void SdlMixerAudio::backendPlayMusic(const std::string& path, bool loop) {
    Mix_Music* m = music(path);
    if (!m) {
        mix().HaltMusic();
        return;
    }
    if (mix().PlayMusic(m, loop ? kLoopForever : 0) != 0)
        logError("audio: cannot play \"%s\": %s", path.c_str(), Mix_GetError());
}

void SdlMixerAudio::backendStopMusic() { mix().HaltMusic(); }

void SdlMixerAudio::backendMusicVolume(float volume) {
    mix().VolumeMusic(int(std::lround(volume * MIX_MAX_VOLUME)));
}

void SdlMixerAudio::backendPauseMusic() { mix().PauseMusic(); }

void SdlMixerAudio::backendResumeMusic() { mix().ResumeMusic(); }

void SdlMixerAudio::forget(unsigned id) {
    auto found = channelOfId_.find(id);
    if (found == channelOfId_.end()) return;
    idOnChannel_[size_t(found->second)] = 0;
    channelOfId_.erase(found);
}

void SdlMixerAudio::forgetFinished(bool checkEveryChannel) {
    for (int c = 0; c < kChannels; ++c) {
        bool flagged = channelFinished[size_t(c)].exchange(false);
        unsigned id = idOnChannel_[size_t(c)];
        if (id && (flagged || checkEveryChannel) && !mix().Playing(c)) forget(id);
    }
}

std::optional<int> SdlMixerAudio::freeChannel() {
    forgetFinished(false);
    for (int pass = 0; pass < 2; ++pass) {
        for (int c = 0; c < kChannels; ++c)
            if (idOnChannel_[size_t(c)] == 0 && !mix().Playing(c)) return c;
        // A flag may have been taken while its channel was still winding down.
        forgetFinished(true);
    }
    return std::nullopt;
}

bool SdlMixerAudio::backendPlayEffect(unsigned id, const std::string& path, bool loop) {
    Mix_Chunk* c = chunk(path);
    if (!c) return false;
    std::optional<int> channel = freeChannel();
    if (!channel) {
        logError("audio: all %d channels busy, \"%s\" not played", kChannels, path.c_str());
        return false;
    }
    channelFinished[size_t(*channel)].store(false);
    if (mix().PlayChannel(*channel, c, loop ? kLoopForever : 0) < 0) {
        logError("audio: cannot play \"%s\": %s", path.c_str(), Mix_GetError());
        return false;
    }
    channelOfId_[id] = *channel;
    idOnChannel_[size_t(*channel)] = id;
    return true;
}

void SdlMixerAudio::backendStopEffect(unsigned id) {
    std::optional<int> channel = channelOf(id);
    forget(id);
    if (channel) mix().HaltChannel(*channel);
}

void SdlMixerAudio::backendPauseEffect(unsigned id) {
    std::optional<int> channel = channelOf(id);
    if (!channel) return;
    // SDL_mixer stamps a paused channel with SDL's millisecond count and reads a stamp
    // of 0 as "not paused": in the first millisecond after SDL started, a pause would
    // not hold. Waiting that millisecond out is the only way round it.
    if (SDL_GetTicks() == 0) SDL_Delay(1);
    mix().Pause(*channel);
}

void SdlMixerAudio::backendResumeEffect(unsigned id) {
    if (std::optional<int> channel = channelOf(id)) mix().Resume(*channel);
}

bool SdlMixerAudio::backendCollectFinished() {
    // The mixer flags each channel that finishes; only the flagged ones are looked at.
    const size_t before = channelOfId_.size();
    forgetFinished(false);
    return channelOfId_.size() != before;
}

bool SdlMixerAudio::backendEffectActive(unsigned id) const { return channelOf(id).has_value(); }

std::optional<int> SdlMixerAudio::channelOf(unsigned id) const {
    auto found = channelOfId_.find(id);
    if (found == channelOfId_.end() || !mix().Playing(found->second)) return std::nullopt;
    return found->second;
}

}  // namespace kite
