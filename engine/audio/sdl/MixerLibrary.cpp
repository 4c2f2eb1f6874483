/*
 * Opens the shared library by name at run time and copies the address of each listed function into
 * a table. load() gives up at the first name it cannot find, so a caller of mixerLibrary() gets
 * either a complete table or null with a reason.
 */
#include "engine/audio/sdl/MixerLibrary.h"

#include <dlfcn.h>

#include <string>

namespace kite {

namespace {

// The runtime name SDL_mixer 2 has on every Linux distribution.
constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

struct Loaded {
    MixerLibrary functions;
    std::string why;
    bool ok = false;
};

Loaded load() {
    Loaded loaded;
    void* library = dlopen(kMixerLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* error = dlerror();
        loaded.why = error ? error : kMixerLibrary;
        return loaded;
    }
    // The library stays loaded to the end of the process, as a linked one would.
#define KITE_MIXER_LOOKUP(name)                                                                             \
    loaded.functions.name = reinterpret_cast<decltype(&::Mix_##name)>(dlsym(library, "Mix_" #name));       \
    if (!loaded.functions.name) {                                                                           \
        loaded.why = std::string(kMixerLibrary) + " has no Mix_" #name;                                     \
        return loaded;                                                                                      \
    }
    KITE_MIXER_FUNCTIONS(KITE_MIXER_LOOKUP)
#undef KITE_MIXER_LOOKUP
    loaded.ok = true;
    return loaded;
}

}  // namespace

const MixerLibrary* mixerLibrary(const char** why) {
    // Initialised once, on the first call, and a failure is kept too: later calls do not try
    // again. `why` points into this object, so the text stays valid after the call.
    static const Loaded loaded = load();
    if (why) *why = loaded.why.c_str();
    return loaded.ok ? &loaded.functions : nullptr;
}

}  // namespace kite
