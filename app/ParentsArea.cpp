// The parents' area: the gate in front of it, its controls, free play, the play clock
// and the rest screen.
#include "app/ParentsArea.h"

#include "app/FreePlay.h"
#include "app/LinkGate.h"
#include "app/ParentsAreaLayer.h"
#include "app/RestScreenLayer.h"
#include "engine/automation/EventLog.h"
#include "engine/director/Director.h"

namespace {

// The music fades out in steps this long, over kFadeSeconds.
constexpr double kFadeSeconds = 2;
constexpr int kFadeSteps = 8;

const char* onOff(bool on) { return on ? "on" : "off"; }

kite::Layer* overlay() { return kite::director().overlay(); }

// Shows one of the area's overlays. A finger held in the scene will lift over the overlay,
// where the scene would never hear it: its gesture ends now, so the scene is not left
// waiting for that finger once the overlay has gone.
void cover(std::unique_ptr<kite::Layer> layer) {
    kite::director().cancelGestures();
    kite::director().showOverlay(std::move(layer));
}

}  // namespace

ParentsArea& ParentsArea::instance() {
    static ParentsArea area;
    return area;
}

void ParentsArea::start() {
    applyToAudio();
    clock_.setLimit(parentSettings().timeLimitMinutes);
    sceneChangedAfterLimit_ = false;
    kite::director().setTickHandler([this](double dt) { tick(dt); });
}

void ParentsArea::useDataFolder(const std::string& folder) {
    const int limitBefore = parentSettings().timeLimitMinutes;
    parentSettingsStore().useFolder(folder);
    applyToAudio();
    if (parentSettings().timeLimitMinutes != limitBefore) clock_.setLimit(parentSettings().timeLimitMinutes);
}

void ParentsArea::applyToAudio() const {
    kite::Audio& audio = kite::director().audio();
    audio.setMusicEnabled(parentSettings().music);
    audio.setEffectsEnabled(parentSettings().sounds);
}

bool ParentsArea::areaShowing() const { return dynamic_cast<ParentsAreaLayer*>(overlay()) != nullptr; }

// --- the way in and out ------------------------------------------------------------------

void ParentsArea::enter() {
    if (areaShowing() || parentalGateShowing()) return;
    if (!gateOn_) {
        showArea();
        return;
    }
    ownGate_ = true;
    showParentalGate([this](bool passed) {
        ownGate_ = false;
        if (passed)
            showArea();
        else if (resting_)
            showRestLayer();
    });
}

void ParentsArea::showArea() {
    kite::eventLog().add("parents", "shown");
    ParentsAreaLayer::Handlers handlers;
    handlers.music = [this] {
        ParentSettings s = parentSettings();
        s.music = !s.music;
        change(s, std::string("music=") + onOff(s.music));
    };
    handlers.sounds = [this] {
        ParentSettings s = parentSettings();
        s.sounds = !s.sounds;
        change(s, std::string("sounds=") + onOff(s.sounds));
    };
    handlers.timeLimit = [this] {
        ParentSettings s = parentSettings();
        s.timeLimitMinutes = nextTimeLimit(s.timeLimitMinutes);
        change(s, "time-limit=" + timeLimitText(s.timeLimitMinutes));
        // A limit set anew counts from now.
        clock_.setLimit(s.timeLimitMinutes);
        sceneChangedAfterLimit_ = false;
    };
    handlers.pick = [this](int step) { pick(step); };
    handlers.close = [this] { closeArea(); };
    cover(ParentsAreaLayer::create(parentSettings(), std::move(handlers)));
}

void ParentsArea::closeArea() {
    kite::eventLog().add("parents", "closed");
    kite::director().removeOverlay();
    if (!resting_) return;
    if (clock_.reached())
        showRestLayer();
    else
        leaveRest();
}

void ParentsArea::pick(int step) {
    kite::eventLog().add("parents", "closed");
    kite::director().removeOverlay();
    // The step starts afresh; if the limit still stands, the rest screen comes back once
    // it runs.
    if (resting_) leaveRest();
    startFreePlay(step);
}

void ParentsArea::change(const ParentSettings& settings, const std::string& logged) {
    kite::eventLog().add("settings", logged);
    parentSettingsStore().change(settings);
    applyToAudio();
    if (auto* area = dynamic_cast<ParentsAreaLayer*>(overlay())) area->show(settings);
}

// --- the play clock and the rest screen ----------------------------------------------------

void ParentsArea::sceneSettled(kite::Scene&) {
    if (clock_.reached()) sceneChangedAfterLimit_ = true;
    // A scene that starts under the rest screen (only a test harness swaps scenes there)
    // stays as quiet as the one before it.
    if (resting_) {
        kite::Audio& audio = kite::director().audio();
        audio.pauseAllEffects();
        audio.pauseMusic();
    }
}

void ParentsArea::tick(double dt) {
    if (fading_) stepFade(dt);
    // Only play counts: not the parents' area, a gate or the rest screen.
    if (overlay()) return;
    clock_.play(dt);
    if (!resting_ && clock_.reached() && (sceneChangedAfterLimit_ || clock_.overdue())) showRest();
}

void ParentsArea::showRest() {
    kite::eventLog().add("rest", "shown");
    resting_ = true;
    kite::Audio& audio = kite::director().audio();
    audio.pauseAllEffects();
    volumeBeforeRest_ = audio.musicVolume();
    fading_ = true;
    fadeElapsed_ = 0;
    fadeStepsDone_ = 0;
    showRestLayer();
}

void ParentsArea::showRestLayer() { cover(RestScreenLayer::create([this] { enter(); })); }

void ParentsArea::stepFade(double dt) {
    fadeElapsed_ += dt;
    const int due = std::min(kFadeSteps, int(fadeElapsed_ / (kFadeSeconds / kFadeSteps) + 1e-6));
    if (due <= fadeStepsDone_) return;
    fadeStepsDone_ = due;
    kite::Audio& audio = kite::director().audio();
    audio.setMusicVolume(volumeBeforeRest_ * float(kFadeSteps - due) / float(kFadeSteps));
    if (due < kFadeSteps) return;
    fading_ = false;
    audio.pauseMusic();
}

void ParentsArea::leaveRest() {
    resting_ = false;
    fading_ = false;
    sceneChangedAfterLimit_ = false;
    kite::Audio& audio = kite::director().audio();
    audio.setMusicVolume(volumeBeforeRest_);
    audio.resumeMusic();
    audio.resumeAllEffects();
}

// --- tests and the monkey ----------------------------------------------------------------

void ParentsArea::restore(const ParentSettings& settings) {
    const bool own = areaShowing() || dynamic_cast<RestScreenLayer*>(overlay()) || (ownGate_ && parentalGateShowing());
    if (own) kite::director().removeOverlay();
    ownGate_ = false;
    if (resting_) leaveRest();
    if (!(settings == parentSettings())) parentSettingsStore().change(settings);
    applyToAudio();
    clock_.setLimit(settings.timeLimitMinutes);
    sceneChangedAfterLimit_ = false;
}

void ParentsArea::reset() {
    parentSettingsStore().reset();
    gateOn_ = true;
    ownGate_ = false;
    clock_ = {};
    sceneChangedAfterLimit_ = false;
    resting_ = false;
    volumeBeforeRest_ = 1;
    fadeElapsed_ = 0;
    fadeStepsDone_ = 0;
    fading_ = false;
}
