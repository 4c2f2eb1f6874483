// The audio front end: writes the event log's audio lines, keeps the effect ids, and
// hands the work to the backend.
#include "engine/audio/Audio.h"

#include <cmath>
#include <vector>

#include "engine/automation/EventLog.h"
#include "engine/director/Director.h"

namespace kite {

namespace {

const char* loopFlag(bool loop) { return loop ? "loop=1" : "loop=0"; }

}  // namespace

void Audio::playMusic(const std::string& path, bool loop) {
    musicPath_ = path;
    musicLoop_ = loop;
    musicPaused_ = false;
    if (!musicOn_) return;
    eventLog().add("music", path + " " + loopFlag(loop));
    backendPlayMusic(path, loop);
}

void Audio::takeOverSwitches(const Audio& previous) {
    musicOn_ = previous.musicOn_;
    effectsOn_ = previous.effectsOn_;
}

void Audio::takeOverMusic(const Audio& previous) {
    takeOverSwitches(previous);
    musicVolume_ = previous.musicVolume_;
    musicPath_ = previous.musicPath_;
    musicLoop_ = previous.musicLoop_;
    musicPaused_ = false;
    if (!musicOn_) {
        musicPaused_ = previous.musicPaused_;
        return;
    }
    backendMusicVolume(musicVolume_);
    if (musicPath_.empty()) return;
    backendPlayMusic(musicPath_, musicLoop_);
    if (previous.musicPaused_) {
        musicPaused_ = true;
        backendPauseMusic();
    }
}

void Audio::stopMusic() {
    musicPath_.clear();
    musicPaused_ = false;
    if (!musicOn_) return;
    eventLog().add("music-stop", "");
    backendStopMusic();
}

void Audio::setMusicVolume(float volume) {
    // NaN counts as silence.
    volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    musicVolume_ = volume;
    if (!musicOn_) return;
    eventLog().add("music-volume", fmt3(volume));
    backendMusicVolume(volume);
}

void Audio::pauseMusic() {
    if (musicOn_) eventLog().add("music-pause", "");
    if (musicPath_.empty() || musicPaused_) return;
    musicPaused_ = true;
    if (musicOn_) backendPauseMusic();
}

void Audio::resumeMusic() {
    if (musicOn_) eventLog().add("music-resume", "");
    if (!musicPaused_) return;
    musicPaused_ = false;
    if (musicOn_) backendResumeMusic();
}

void Audio::setMusicEnabled(bool on) {
    if (on == musicOn_) return;
    if (!on) {
        // The music stops on the backend but stays asked for, to start again later.
        if (!musicPath_.empty()) {
            eventLog().add("music-stop", "");
            backendStopMusic();
        }
        musicOn_ = false;
        return;
    }
    musicOn_ = true;
    if (musicPath_.empty()) return;
    eventLog().add("music", musicPath_ + " " + loopFlag(musicLoop_));
    backendPlayMusic(musicPath_, musicLoop_);
    eventLog().add("music-volume", fmt3(musicVolume_));
    backendMusicVolume(musicVolume_);
    // Switched on in the background: it starts with the rest of the game.
    if (musicPaused_) backendPauseMusic();
}

void Audio::setEffectsEnabled(bool on) {
    if (on == effectsOn_) return;
    if (!on && !live_.empty()) stopAllEffects();
    effectsOn_ = on;
}

unsigned Audio::playEffect(const std::string& path, bool loop) {
    unsigned id = nextId_++;
    // Zero means "nothing played" and is never handed out, even after wrapping.
    if (nextId_ == 0) nextId_ = 1;
    if (!effectsOn_) return id;
    // Finished one-shots leave the live set so it does not grow for ever; sweeping only
    // when the set has doubled keeps a long run of one-shots linear.
    if (live_.size() >= sweepAt_) {
        std::erase_if(live_, [this](unsigned live) { return !backendEffectActive(live); });
        sweepAt_ = std::max<size_t>(kFirstSweep, live_.size() * 2);
    }
    eventLog().add("sfx", path + " " + loopFlag(loop) + " id=" + std::to_string(id));
    if (backendPlayEffect(id, path, loop)) live_.insert(id);
    return id;
}

void Audio::stopEffect(unsigned id) {
    // Stopping nothing (0) or a sound already stopped is a no-op, so a stale id can
    // never stop another sound.
    if (id == 0 || live_.erase(id) == 0) return;
    pausedByAll_.erase(id);
    eventLog().add("sfx-stop", std::to_string(id));
    backendStopEffect(id);
}

void Audio::stopAllEffects() {
    eventLog().add("sfx-stop-all", "");
    std::vector<unsigned> stopping(live_.begin(), live_.end());
    live_.clear();
    pausedByAll_.clear();
    backendStopEffects(stopping);
}

void Audio::pauseAllEffects() {
    eventLog().add("sfx-pause-all", "");
    std::vector<unsigned> pausing;
    for (unsigned id : live_)
        if (!pausedByAll_.count(id) && backendEffectActive(id)) pausing.push_back(id);
    pausedByAll_.insert(pausing.begin(), pausing.end());
    backendPauseEffects(pausing);
}

void Audio::resumeAllEffects() {
    eventLog().add("sfx-resume-all", "");
    std::vector<unsigned> resuming;
    for (unsigned id : pausedByAll_)
        if (live_.count(id)) resuming.push_back(id);
    pausedByAll_.clear();
    backendResumeEffects(resuming);
}

void Audio::backendPauseEffects(const std::vector<unsigned>& ids) {
    for (unsigned id : ids) backendPauseEffect(id);
}

void Audio::backendResumeEffects(const std::vector<unsigned>& ids) {
    for (unsigned id : ids) backendResumeEffect(id);
}

void Audio::backendStopEffects(const std::vector<unsigned>& ids) {
    for (unsigned id : ids) backendStopEffect(id);
}

Audio& audio() { return Director::instance().audio(); }

}  // namespace kite
