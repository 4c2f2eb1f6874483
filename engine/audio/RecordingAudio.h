// The audio backend for tests and headless runs: plays nothing, remembers what would be
// sounding. With no sound to measure, a one-shot effect lasts until the next tick: it
// finishes as that tick begins (Audio::update), unless it is paused then, in which case
// it finishes at the first tick after it was resumed. Loops sound until stopped. The
// event log is the same either way: finishing writes no line.
#pragma once

#include <map>
#include <string>
#include <vector>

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
    bool backendCollectFinished() override;

private:
    std::map<unsigned, Effect> effects_;
    // One-shots played (or resumed) and not yet finished, in play order.
    std::vector<unsigned> oneShots_;
};

}  // namespace kite
