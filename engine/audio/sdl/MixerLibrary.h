// SDL_mixer, loaded when the sound is first opened instead of with the program. The
// library and the decoders it brings (FLAC, MP3, Opus, Vorbis, FluidSynth with GLib,
// PulseAudio and JACK, some twenty libraries) take about 9 ms to map and relocate, and a
// window would wait for that before its first frame, though it opens its sound only
// after that frame. The functions are the library's own, reached through this table.
#pragma once

#include <SDL_mixer.h>

namespace kite {

// The SDL_mixer functions the sound uses, each named without its Mix_ prefix.
#define KITE_MIXER_FUNCTIONS(X)                                                                                    \
    X(Init) X(Quit) X(OpenAudio) X(CloseAudio) X(AllocateChannels) X(ChannelFinished) X(LoadWAV_RW) X(FreeChunk) \
    X(LoadMUS_RW) X(FreeMusic) X(PlayChannel) X(HaltChannel) X(Pause) X(Resume) X(Playing) X(PlayMusic)          \
    X(HaltMusic) X(PauseMusic) X(ResumeMusic) X(VolumeMusic)

struct MixerLibrary {
#define KITE_MIXER_POINTER(name) decltype(&::Mix_##name) name = nullptr;
    KITE_MIXER_FUNCTIONS(KITE_MIXER_POINTER)
#undef KITE_MIXER_POINTER
};

// The library, loaded on the first call; null when it cannot be loaded or lacks one of
// the functions (`why` then says which, on every call).
const MixerLibrary* mixerLibrary(const char** why);

}  // namespace kite
