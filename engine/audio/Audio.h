// Music and sound effects. The public calls write the event log's audio lines and hand
// the work to a backend. Effect ids are unique for the life of the process (never a
// reused mixer channel number): id 0 means nothing was played, and stopping 0 or a stale
// id does nothing. pauseAllEffects pauses only what plays; resumeAllEffects resumes only
// what pauseAllEffects paused.
// Stopping 0 or a stale id writes no log line either. The music calls always write
// their line; pausing with no music playing changes nothing else. A backend that takes
// over from another (Director::setAudio, Director::reset) continues its id sequence.
//
// Music and effects can each be switched off (a player's choice). While music is off, no
// music call writes a line or reaches the backend, but the front end still follows them
// (path, loop, volume, pause), so switching music back on starts the music last asked for
// if it was not stopped since. While effects are off, playEffect hands out a fresh id and
// does nothing else, so no effect plays; the stop, pause and resume calls go on as usual.
#pragma once

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace kite {

class Audio {
public:
    virtual ~Audio() = default;

    void playMusic(const std::string& path, bool loop);
    void stopMusic();
    void setMusicVolume(float volume);  // clamped to 0..1
    void pauseMusic();
    void resumeMusic();
    float musicVolume() const { return musicVolume_; }
    const std::string& musicPath() const { return musicPath_; }
    bool isMusicPlaying() const { return !musicPath_.empty() && !musicPaused_; }
    bool isMusicPaused() const { return musicPaused_; }

    unsigned playEffect(const std::string& path, bool loop);
    void stopEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();

    // Continues the id sequence of the backend this one replaces, so a scene that kept
    // an old id can never stop one of the new backend's sounds with it.
    void takeOverEffectIds(const Audio& previous) { nextId_ = std::max(nextId_, previous.nextId_); }
    // Goes on with the music of the backend this one replaces (its path, loop, volume and
    // pause), so a sound device opened after the game started still plays the music the
    // first scene asked for. Writes no log line: the game did not ask for anything new.
    // Effects already playing are not carried over.
    void takeOverMusic(const Audio& previous);
    // Keeps the music and effects switches of the backend this one replaces.
    void takeOverSwitches(const Audio& previous);

    // Off: stops the music on the backend (`music-stop`). On: plays the music last asked
    // for, if any, with its volume (`music PATH loop=N`, `music-volume V`).
    void setMusicEnabled(bool on);
    bool isMusicEnabled() const { return musicOn_; }
    // Off: stops every effect that plays (`sfx-stop-all`).
    void setEffectsEnabled(bool on);
    bool areEffectsEnabled() const { return effectsOn_; }

protected:
    // Backend hooks. Returning false from backendPlayEffect means the sound could not be
    // played (the backend already logged why); the caller still gets a fresh id.
    virtual void backendPlayMusic(const std::string& path, bool loop) = 0;
    virtual void backendStopMusic() = 0;
    virtual void backendMusicVolume(float volume) = 0;
    virtual void backendPauseMusic() = 0;
    virtual void backendResumeMusic() = 0;
    virtual bool backendPlayEffect(unsigned id, const std::string& path, bool loop) = 0;
    virtual void backendStopEffect(unsigned id) = 0;
    virtual void backendPauseEffect(unsigned id) = 0;
    virtual void backendResumeEffect(unsigned id) = 0;
    // Ids the backend reports as still sounding (a finished one-shot is dropped).
    virtual bool backendEffectActive(unsigned id) const = 0;
    // The whole-set steps of pause-all, resume-all and stop-all, with the ids the front
    // end chose (possibly none). A backend whose host does these in one call (a host's
    // sound pool) overrides them; by default each id goes through its one-id hook.
    virtual void backendPauseEffects(const std::vector<unsigned>& ids);
    virtual void backendResumeEffects(const std::vector<unsigned>& ids);
    virtual void backendStopEffects(const std::vector<unsigned>& ids);

private:
    std::string musicPath_;
    bool musicLoop_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1;
    bool musicOn_ = true;
    bool effectsOn_ = true;
    unsigned nextId_ = 1;
    static constexpr size_t kFirstSweep = 64;
    size_t sweepAt_ = kFirstSweep;     // live-set size that triggers the next sweep
    std::set<unsigned> live_;          // played and not stopped
    std::set<unsigned> pausedByAll_;   // paused by pauseAllEffects
};

Audio& audio();

}  // namespace kite
