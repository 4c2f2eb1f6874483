// The browser's sound: music and effects through Web Audio (plumora_page.js). Each
// sound's bytes are read once through the asset root and handed to the browser, which
// decodes them itself (by content, so a WAV named .mp3 plays) and plays them once
// decoded. Browsers let a page sound only after a gesture: the first touch, click or
// key starts the sound; one-shot effects asked for before it are over at once, while
// the music and looping effects start with it. A sound that cannot be read gives one
// `error` line per path; one the browser cannot decode, a console error.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "engine/audio/Audio.h"

class WebAudio : public kite::Audio {
public:
    // Nothing when the browser has no Web Audio.
    static std::unique_ptr<WebAudio> open();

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

private:
    WebAudio() = default;
    // Hands the sound to the browser the first time; false when it cannot be read.
    bool load(const std::string& path);

    std::set<std::string> loaded_;
    std::set<std::string> failed_;
};
