// The mechanisms every scene shares: exit dialog, link opening, the web-address
// settings, the celebration burst and the title music rule.
#include "app/SceneServices.h"

#include "app/HostBridge.h"
#include "app/Layout.h"
#include "app/SceneSounds.h"
#include "app/Settings.h"
#include "engine/director/Director.h"

namespace {

constexpr const char* kTitleMusic = "sounds/backgruondmusic.mp3";
constexpr float kTitleMusicVolume = 0.6f;

}  // namespace

// The host is asked on every call and no handle is kept. "()V" is the JNI signature of a method
// with no arguments and no result, hence the empty string passed to it.
void showExitDialog() {
    // Look up, give up silently when the host has no dialog, otherwise call.
    std::optional<HostBridge::Method> method =
        hostBridge().findStaticMethod(kExitDialogClass, "showExitDialog", "()V");
    if (!method) return;
    (*method)("");
}

// The signature takes one Java string and returns nothing, so the caller cannot learn whether a
// page opened.
void openURL(const std::string& url) {
    std::optional<HostBridge::Method> method =
        hostBridge().findStaticMethod(kEngineActivityClass, "openURL", "(Ljava/lang/String;)V");
    if (!method) return;
    (*method)(url);
}

// These three return references into the live settings, so a config file loaded later shows
// through them.
const std::string& appStoreUrl() { return settings().appStoreUrl; }
const std::string& makerStoreUrl() { return settings().makerStoreUrl; }
const std::string& privacyPolicyUrl() { return settings().privacyUrl; }

kite::ParticleSystem* createCelebration(kite::Node& parent, const std::string& definition, float scale, int z,
                                        float life, float duration) {
    std::unique_ptr<kite::ParticleSystem> burst = kite::ParticleSystem::create(definition);
    if (!burst) return nullptr;
    burst->setName("celebration");
    burst->setPosition(windowPoint(kite::director().winSize(), {0.5, 0.5}));
    burst->setScale(scale);
    // Zero is a real value here; only a negative number keeps the definition's own, so the default
    // durations -1 and -2 mean the same.
    if (life >= 0) burst->setLife(life);
    if (duration >= 0) burst->setDuration(duration);
    // The move empties burst, so the rest goes through the pointer addChild returns. The parent
    // owns the node; callers must not delete it.
    kite::ParticleSystem* added = parent.addChild(std::move(burst), z);
    // Nothing may show before the first celebration.
    added->stop();
    return added;
}

kite::ParticleSystem* createCelebration(kite::Node& parent, const CelebrationStyle& style) {
    kite::ParticleSystem* burst =
        createCelebration(parent, style.definition, style.scale, style.z, style.life, style.duration);
    // Replaces the name "celebration" that the other overload has just set.
    if (burst) burst->setName(style.name);
    return burst;
}

// Null is accepted because createCelebration returns it when the particle system cannot be
// created.
void celebrate(kite::ParticleSystem* burst) {
    if (burst) burst->reset();
}

// The sparkle plays even when the burst is null.
void celebrateWithSparkle(kite::ParticleSystem* burst) {
    celebrate(burst);
    kite::director().audio().playEffect(sounds::kSparkle, false);
}

void restartTitleMusic() {
    kite::Audio& audio = kite::director().audio();
    audio.stopAllEffects();
    audio.stopMusic();
    audio.playMusic(kTitleMusic, true);
    audio.setMusicVolume(kTitleMusicVolume);
}
