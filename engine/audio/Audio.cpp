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
    eventLog().add("music", path + " " + loopFlag(loop));
    musicPath_ = path;
    musicLoop_ = loop;
    musicPaused_ = false;
    backendPlayMusic(path, loop);
}

void Audio::takeOverMusic(const Audio& previous) {
    musicVolume_ = previous.musicVolume_;
    backendMusicVolume(musicVolume_);
    musicPath_ = previous.musicPath_;
    musicLoop_ = previous.musicLoop_;
    musicPaused_ = false;
    if (musicPath_.empty()) return;
    backendPlayMusic(musicPath_, musicLoop_);
    if (previous.musicPaused_) {
        musicPaused_ = true;
        backendPauseMusic();
    }
}

void Audio::stopMusic() {
    eventLog().add("music-stop", "");
    musicPath_.clear();
    musicPaused_ = false;
    backendStopMusic();
}

void Audio::setMusicVolume(float volume) {
    // NaN counts as silence.
    volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    musicVolume_ = volume;
    eventLog().add("music-volume", fmt3(volume));
    backendMusicVolume(volume);
}

void Audio::pauseMusic() {
    eventLog().add("music-pause", "");
    if (musicPath_.empty() || musicPaused_) return;
    musicPaused_ = true;
    backendPauseMusic();
}

void Audio::resumeMusic() {
    eventLog().add("music-resume", "");
    if (!musicPaused_) return;
    musicPaused_ = false;
    backendResumeMusic();
}

unsigned Audio::playEffect(const std::string& path, bool loop) {
    unsigned id = nextId_++;
    // Zero means "nothing played" and is never handed out, even after wrapping.
    if (nextId_ == 0) nextId_ = 1;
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
