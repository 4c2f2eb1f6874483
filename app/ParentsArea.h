// The parents' area: the way in, the switches, free play, and the rest screen once the
// play-time limit has passed.
//
// The way in: the parents' control (the title's `parentsButton`, or the rest screen's)
// shows the parents' gate; passing it shows the area (`parents shown`) as the director's
// overlay, with the game held still underneath. Without the gate (--no-gate) the area
// shows at once. `parentsClose` or the back key closes it (`parents closed`).
//
// Each switch logs its new value and is written to the settings file at once:
// `settings music=on|off` (off: no music request reaches the mixer; on again: the music
// the game last asked for starts), `settings sounds=on|off` (off: no effect plays),
// `settings time-limit=off|10|20|30`. Setting the limit starts its count afresh.
//
// The rest screen (`rest shown`): once the limit's play time has passed (time in the
// background or under an overlay does not count), the next scene change shows it, or 60
// seconds of play later in the same scene. Effects pause and the music fades out over two
// seconds, then pauses. From its parents' control, through the gate, the area opens;
// closing the area with the limit set anew or off lets the game go on where it stopped
// (music and effects resume), otherwise the rest screen stays.
//
// A pick (`pick[i]`) closes the area and starts that step of the chain (see FreePlay.h).
#pragma once

#include <string>

#include "app/ParentSettings.h"
#include "app/PlayTimeLimit.h"

namespace kite {
class Scene;
}

class ParentsArea {
public:
    static ParentsArea& instance();

    // The launch: the settings in force reach the audio, the play clock starts with their
    // limit and the director calls back every tick.
    void start();
    // Reads the settings of this data folder (empty: none is kept) and applies them at once.
    void useDataFolder(const std::string& folder);
    // --no-gate: the parents' control shows the area at once.
    void setGateOn(bool on) { gateOn_ = on; }
    // A scene runs alone now (the director's settled hook).
    void sceneSettled(kite::Scene& scene);
    // The parents' control was touched.
    void enter();

    bool areaShowing() const;
    bool resting() const { return resting_; }
    const PlayTimeLimit& playTime() const { return clock_; }

    // Puts `settings` back in force (written and applied, nothing logged) and takes away
    // the area, the rest screen and a gate of its own: the monkey does this before the
    // script that follows its mashing, so the script finds the scene as a child would.
    void restore(const ParentSettings& settings);
    // Back to a just-loaded library: defaults, no data folder, the gate on.
    void reset();

private:
    ParentsArea() = default;
    void tick(double dt);
    void showArea();
    void closeArea();
    void pick(int step);
    void change(const ParentSettings& settings, const std::string& logged);
    void applyToAudio() const;
    void showRest();
    void showRestLayer();
    void leaveRest();
    void stepFade(double dt);

    bool gateOn_ = true;
    // A gate this area showed is up.
    bool ownGate_ = false;
    PlayTimeLimit clock_;
    // A scene settled after the limit had passed: the rest screen is due.
    bool sceneChangedAfterLimit_ = false;
    bool resting_ = false;
    float volumeBeforeRest_ = 1;
    double fadeElapsed_ = 0;
    int fadeStepsDone_ = 0;
    bool fading_ = false;
};

inline ParentsArea& parentsArea() { return ParentsArea::instance(); }
