// The audio backend for tests and headless runs: plays nothing, remembers what would be
// sounding. One-shot effects count as playing until stopped (there is no clock here).
#pragma once

#include <map>
#include <string>

#include "engine/audio/Audio.h"

namespace kite {

class RecordingAudio : public Audio {
public:
    struct Effect {
        std::string path;
        bool loop = false;
        bool paused = false;
    };
    const std::map<unsigned, Effect>& effects() const { return effects_; }

protected:
    void backendPlayMusic(const std::string&, bool) override {}
    void backendStopMusic() override {}
    void backendMusicVolume(float) override {}
    void backendPauseMusic() override {}
    void backendResumeMusic() override {}
    bool backendPlayEffect(unsigned id, const std::string& path, bool loop) override;
    void backendStopEffect(unsigned id) override { effects_.erase(id); }
    void backendPauseEffect(unsigned id) override;
    void backendResumeEffect(unsigned id) override;
    bool backendEffectActive(unsigned id) const override { return effects_.count(id) != 0; }

private:
    std::map<unsigned, Effect> effects_;
};

}  // namespace kite
