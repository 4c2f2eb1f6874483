// Audio front end: log lines, effect ids (unique, 0 = nothing, stale stops are no-ops)
// and pause-all / resume-all touching only what they should.
#include <set>

#include "engine/audio/RecordingAudio.h"
#include "tests/engine/EngineTestSupport.h"

using namespace kite;

namespace {

using Lines = std::vector<std::string>;

// A backend whose one-shots can finish, and which can fail to play a sound.
class FinishingAudio : public Audio {
public:
    // Pausing leaves an id in sounding, so a paused effect still counts as active.
    std::set<unsigned> sounding, paused;
    // While set, a play reports failure and its id never enters sounding.
    bool refuse = false;
    // Pauses, resumes and effect stops in the order they arrive. Effect plays are not listed;
    // tests look for those in sounding.
    std::vector<std::string> calls;
    // What reached the mixer's music, apart from pausing.
    std::vector<std::string> musicCalls;
    // Ends a one-shot without telling Audio, which can find out only by asking
    // backendEffectActive().
    void finish(unsigned id) { sounding.erase(id); }

protected:
    void backendPlayMusic(const std::string& path, bool) override { musicCalls.push_back("play " + path); }
    void backendStopMusic() override { musicCalls.push_back("stop"); }
    void backendMusicVolume(float) override {}
    void backendPauseMusic() override { calls.push_back("pause music"); }
    void backendResumeMusic() override { calls.push_back("resume music"); }
    bool backendPlayEffect(unsigned id, const std::string&, bool) override {
        if (refuse) return false;
        sounding.insert(id);
        return true;
    }
    void backendStopEffect(unsigned id) override {
        calls.push_back("stop " + std::to_string(id));
        sounding.erase(id);
    }
    void backendPauseEffect(unsigned id) override {
        calls.push_back("pause " + std::to_string(id));
        paused.insert(id);
    }
    void backendResumeEffect(unsigned id) override {
        calls.push_back("resume " + std::to_string(id));
        paused.erase(id);
    }
    bool backendEffectActive(unsigned id) const override { return sounding.count(id) != 0; }
};

// Starts with the engine fixture's own backend; a test that needs to see backend calls swaps in
// FinishingAudio first.
class AudioTest : public kite::testing::EngineTest {
protected:
    // The director owns the new backend, so the returned reference is good only until the audio is
    // replaced again. The cast holds because that very type was just installed.
    FinishingAudio& useFinishingAudio() {
        director().setAudio(std::make_unique<FinishingAudio>());
        return static_cast<FinishingAudio&>(director().audio());
    }
    // Cuts through the first space: "0.000 music-stop" becomes "music-stop". A line without a
    // space is kept whole, since npos + 1 wraps to 0.
    static Lines withoutTimes(const Lines& lines) {
        Lines out;
        for (const std::string& l : lines) out.push_back(l.substr(l.find(' ') + 1));
        return out;
    }
};

TEST_F(AudioTest, EveryCallWritesItsLine) {
    Audio& a = audio();
    a.playMusic("sounds/bg music.mp3", true);
    a.setMusicVolume(0.45f);
    // Volumes are clamped to 0..1 before they are logged, so 3 appears as 1.000 and -1 as 0.000.
    a.setMusicVolume(3);
    a.setMusicVolume(-1);
    a.pauseMusic();
    a.resumeMusic();
    a.stopMusic();
    unsigned first = a.playEffect("sounds/click.mp3", false);
    unsigned second = a.playEffect("sound/sparkle.wav", true);
    a.stopEffect(second);
    a.pauseAllEffects();
    a.resumeAllEffects();
    a.stopAllEffects();
    EXPECT_NE(first, 0u);
    EXPECT_EQ(second, first + 1);
    std::string one = std::to_string(first), two = std::to_string(second);
    EXPECT_EQ(withoutTimes(eventLog().lines()),
              (Lines{"music sounds/bg music.mp3 loop=1", "music-volume 0.450", "music-volume 1.000",
                     "music-volume 0.000", "music-pause", "music-resume", "music-stop",
                     "sfx sounds/click.mp3 loop=0 id=" + one, "sfx sound/sparkle.wav loop=1 id=" + two,
                     "sfx-stop " + two, "sfx-pause-all", "sfx-resume-all", "sfx-stop-all"}));
    // Stopping clears the path but leaves the volume at its last clamped value, the 0 that came
    // from -1.
    EXPECT_EQ(a.musicPath(), "");
    EXPECT_EQ(a.musicVolume(), 0);
}

TEST_F(AudioTest, MusicStateFollowsTheCalls) {
    Audio& a = audio();
    EXPECT_FALSE(a.isMusicPlaying());
    a.playMusic("sounds/bg.mp3", true);
    EXPECT_TRUE(a.isMusicPlaying());
    a.pauseMusic();
    EXPECT_TRUE(a.isMusicPaused());
    EXPECT_FALSE(a.isMusicPlaying());
    a.resumeMusic();
    EXPECT_TRUE(a.isMusicPlaying());
    a.stopMusic();
    // With nothing playing, a pause must not leave the paused state set.
    a.pauseMusic();
    EXPECT_FALSE(a.isMusicPaused());
}

TEST_F(AudioTest, StoppingNothingOrAStaleIdIsANoOp) {
    FinishingAudio& a = useFinishingAudio();
    unsigned old = a.playEffect("sounds/pump.wav", true);
    a.stopEffect(old);
    unsigned fresh = a.playEffect("sounds/pump.wav", true);
    EXPECT_NE(fresh, old);
    // The first stop was a real one and left its traces in both records; they are cleared so that
    // only the no-ops are judged.
    eventLog().clear();
    a.calls.clear();
    for (unsigned id : {0u, old, 999u}) a.stopEffect(id);
    EXPECT_TRUE(a.calls.empty());
    EXPECT_TRUE(eventLog().lines().empty());
    // Both effects came from the same sound file, so this also shows that a stop goes by id and
    // not by path.
    EXPECT_TRUE(a.sounding.count(fresh));
}

// A refused play still uses up an id and still writes its "sfx" line, hence two lines for one
// sound that started. Stopping the failed id must not reach the backend.
TEST_F(AudioTest, FailedPlaysStillGetAFreshIdThatStopsNothing) {
    FinishingAudio& a = useFinishingAudio();
    a.refuse = true;
    unsigned failed = a.playEffect("sounds/broken.wav", false);
    a.refuse = false;
    unsigned next = a.playEffect("sounds/click.mp3", false);
    EXPECT_NE(failed, 0u);
    EXPECT_EQ(next, failed + 1);
    a.stopEffect(failed);
    EXPECT_TRUE(a.calls.empty());
    EXPECT_EQ(eventLog().linesOfKind("sfx").size(), 2u);
}

// Of three effects one has ended by itself, one was stopped and one loops on; only the last may be
// paused.
TEST_F(AudioTest, PauseAllTouchesOnlyWhatPlaysAndResumeAllOnlyWhatItPaused) {
    FinishingAudio& a = useFinishingAudio();
    unsigned finished = a.playEffect("sounds/click.mp3", false);
    unsigned looping = a.playEffect("sounds/pump.wav", true);
    unsigned stopped = a.playEffect("sounds/cutsound.mp3", true);
    a.finish(finished);
    a.stopEffect(stopped);
    a.calls.clear();
    a.pauseAllEffects();
    // The repeat must neither pause the loop again nor forget that the first call paused it, or
    // the resume below would find nothing.
    a.pauseAllEffects();
    EXPECT_EQ(a.calls, Lines{"pause " + std::to_string(looping)});
    // Played while paused: resume-all must leave it alone.
    unsigned during = a.playEffect("sounds/towelrub.wav", true);
    a.calls.clear();
    a.resumeAllEffects();
    // The first resume uses up the record of paused effects, so the second has nothing left to do.
    a.resumeAllEffects();
    EXPECT_EQ(a.calls, Lines{"resume " + std::to_string(looping)});
    EXPECT_TRUE(a.paused.empty());
    EXPECT_TRUE(a.sounding.count(during));
}

// Stopping all must also drop the record of what was paused. Otherwise the later resume would
// reach the backend with the id of an effect that is gone.
TEST_F(AudioTest, StopAllThenResumeAllRevivesNothing) {
    FinishingAudio& a = useFinishingAudio();
    unsigned id = a.playEffect("sounds/pump.wav", true);
    a.pauseAllEffects();
    a.stopAllEffects();
    a.calls.clear();
    a.resumeAllEffects();
    a.stopEffect(id);
    EXPECT_TRUE(a.calls.empty());
}

TEST_F(AudioTest, IdsStayUniqueAcrossABackendChange) {
    unsigned before = audio().playEffect("sounds/click.mp3", false);
    // Takes the id before + 1, so the new backend must start beyond both. If numbering began
    // again, an old id kept by a caller could stop an unrelated new sound.
    audio().playEffect("sounds/click.mp3", false);
    FinishingAudio& a = useFinishingAudio();
    unsigned after = a.playEffect("sounds/click.mp3", false);
    EXPECT_GT(after, before + 1);
    a.stopEffect(before);
    EXPECT_TRUE(a.calls.empty());
}

TEST_F(AudioTest, SwitchedOffMusicReachesNothingAndOnAgainPlaysWhatWasLastAskedFor) {
    FinishingAudio& a = useFinishingAudio();
    a.playMusic("sounds/a.mp3", true);
    eventLog().clear();
    // Stops the music in the backend and logs it, once. The calls that follow change only what is
    // remembered.
    a.setMusicEnabled(false);
    // While off: remembered, not logged, not played.
    a.playMusic("sounds/b.mp3", true);
    a.setMusicVolume(0.25f);
    a.pauseMusic();
    a.resumeMusic();
    EXPECT_EQ(a.musicPath(), "sounds/b.mp3");
    EXPECT_EQ(withoutTimes(eventLog().lines()), (Lines{"music-stop"}));
    EXPECT_EQ(a.musicCalls, (Lines{"play sounds/a.mp3", "stop"}));
    a.setMusicEnabled(true);
    // Switching on starts the track asked for last and then repeats the volume set meanwhile. The
    // pause and resume made while off leave no line.
    EXPECT_EQ(withoutTimes(eventLog().lines()), (Lines{"music-stop", "music sounds/b.mp3 loop=1", "music-volume 0.250"}));
    EXPECT_EQ(a.musicCalls.back(), "play sounds/b.mp3");
    // Music stopped while off stays stopped.
    a.setMusicEnabled(false);
    // Clears the remembered track, so switching on again has nothing to play and logs nothing.
    a.stopMusic();
    eventLog().clear();
    a.setMusicEnabled(true);
    EXPECT_TRUE(eventLog().lines().empty());
}

TEST_F(AudioTest, SwitchedOffEffectsPlayNothingButStillGetFreshIds) {
    FinishingAudio& a = useFinishingAudio();
    unsigned loop = a.playEffect("sounds/cry.mp3", true);
    eventLog().clear();
    a.setEffectsEnabled(false);
    // What played stops.
    EXPECT_EQ(a.calls, (Lines{"stop " + std::to_string(loop)}));
    // Gets a new id but neither a log line nor a backend call, so callers can keep and stop the id
    // as usual.
    unsigned silent = a.playEffect("sounds/click.mp3", false);
    EXPECT_GT(silent, loop);
    a.stopEffect(silent);
    EXPECT_EQ(withoutTimes(eventLog().lines()), (Lines{"sfx-stop-all"}));
    EXPECT_TRUE(a.sounding.empty());
    a.setEffectsEnabled(true);
    EXPECT_GT(a.playEffect("sounds/click.mp3", false), silent);
    // Only the new click sounds. Unlike music, a loop cut off by the switch does not come back.
    EXPECT_EQ(a.sounding.size(), 1u);
}

TEST_F(AudioTest, ANewBackendKeepsTheSwitchesAndDoesNotStartMusicThatIsOff) {
    audio().setMusicEnabled(false);
    audio().setEffectsEnabled(false);
    audio().playMusic("sounds/title.mp3", true);
    auto fresh = std::make_unique<FinishingAudio>();
    FinishingAudio& f = *fresh;
    // Runs before setAudio(), while audio() still returns the old backend whose state is to be
    // carried over.
    f.takeOverMusic(audio());
    // Moving the pointer leaves the object where it is, so f stays usable once the director owns
    // it.
    director().setAudio(std::move(fresh));
    EXPECT_FALSE(f.isMusicEnabled());
    EXPECT_FALSE(f.areEffectsEnabled());
    EXPECT_TRUE(f.musicCalls.empty());
    // The title track was asked for on the old backend while music was off; it first reaches a
    // mixer here.
    f.setMusicEnabled(true);
    EXPECT_EQ(f.musicCalls, (Lines{"play sounds/title.mp3"}));
}

TEST_F(AudioTest, RecordingBackendKeepsWhatWouldSound) {
    // Relies on the fixture having installed a RecordingAudio as its default backend.
    auto& rec = static_cast<RecordingAudio&>(audio());
    unsigned click = rec.playEffect("sounds/click.mp3", false);
    unsigned pump = rec.playEffect("sounds/pump.wav", true);
    rec.pauseAllEffects();
    EXPECT_TRUE(rec.effects().at(click).paused);
    EXPECT_TRUE(rec.effects().at(pump).loop);
    rec.resumeAllEffects();
    rec.stopEffect(click);
    // A stopped effect leaves the map entirely, whereas pausing only sets a flag on its entry.
    EXPECT_EQ(rec.effects().count(click), 0u);
    EXPECT_FALSE(rec.effects().at(pump).paused);
    EXPECT_EQ(rec.effects().at(pump).path, "sounds/pump.wav");
}

}  // namespace
