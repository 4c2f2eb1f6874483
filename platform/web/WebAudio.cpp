// Web Audio behind the engine's Audio interface.
#include "platform/web/WebAudio.h"

#include "engine/assets/AssetRoot.h"
#include "platform/web/WebPage.h"

// Plays the engine's music and effects by passing each request on to the page's audio functions,
// under the sound's path or the effect's id. Both play calls go through load(), which hands a
// file's bytes over on first use and remembers the outcome by path, so a path that failed is not
// read again. open() has to come first, as it initialises the page's audio.
std::unique_ptr<WebAudio> WebAudio::open() {
    if (!plumora_audio_init()) return nullptr;
    return std::unique_ptr<WebAudio>(new WebAudio());
}

bool WebAudio::load(const std::string& path) {
    if (loaded_.count(path)) return true;
    if (failed_.count(path)) return false;
    // AssetRoot::read writes the `error` line of a missing or unsafe path itself.
    std::optional<std::vector<uint8_t>> bytes = kite::assets().read(path);
    if (!bytes) {
        failed_.insert(path);
        return false;
    }
    plumora_audio_load(path.c_str(), bytes->data(), int(bytes->size()));
    loaded_.insert(path);
    return true;
}

void WebAudio::backendPlayMusic(const std::string& path, bool loop) {
    // Music that cannot be read still ends the piece before it, so the old tune does not run on.
    if (load(path))
        plumora_audio_play_music(path.c_str(), loop);
    else
        plumora_audio_stop_music();
}

void WebAudio::backendStopMusic() { plumora_audio_stop_music(); }
void WebAudio::backendMusicVolume(float volume) { plumora_audio_music_volume(volume); }
void WebAudio::backendPauseMusic() { plumora_audio_pause_music(); }
void WebAudio::backendResumeMusic() { plumora_audio_resume_music(); }

bool WebAudio::backendPlayEffect(unsigned id, const std::string& path, bool loop) {
    if (!load(path)) return false;
    plumora_audio_play_effect(id, path.c_str(), loop);
    return true;
}

void WebAudio::backendStopEffect(unsigned id) { plumora_audio_stop_effect(id); }
void WebAudio::backendPauseEffect(unsigned id) { plumora_audio_pause_effect(id); }
void WebAudio::backendResumeEffect(unsigned id) { plumora_audio_resume_effect(id); }
bool WebAudio::backendEffectActive(unsigned id) const { return plumora_audio_effect_active(id) != 0; }
