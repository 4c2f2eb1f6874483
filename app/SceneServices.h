// Mechanisms every scene shares: the back key's exit dialog, link opening, the
// celebration burst and the background-music rule.
#pragma once

#include <string>

#include "engine/scene/ParticleSystem.h"

// Back key in the scenes that offer to quit: asks the host for its exit dialog.
// Silent when the host has no such method.
void showExitDialog();

// Opens a web page through the host; silent when the host cannot.
void openURL(const std::string& url);

// The three web addresses (settings; see Settings.h).
const std::string& appStoreUrl();
const std::string& makerStoreUrl();
const std::string& privacyPolicyUrl();

// A celebration burst: its particle definition, scale, z-order, particle life (< 0: the
// definition's own) and, when `duration` is given (>= 0), the emission's duration (else
// the definition's own); and its node name.
struct CelebrationStyle {
    const char* definition;
    float scale;
    int z;
    float life;
    float duration = -1;
    const char* name = "celebration";
};

// The burst the surgery, the cord care and the injection share.
inline constexpr CelebrationStyle kRainbowCelebration{"checkup scene/rainbow magicals.plist", 0.9f, 15, 0.3f, 0.1f};

// Creates the burst at the window centre, added to `parent` and stopped at once so
// nothing shows before the first celebration.
kite::ParticleSystem* createCelebration(kite::Node& parent, const CelebrationStyle& style);
kite::ParticleSystem* createCelebration(kite::Node& parent, const std::string& definition, float scale,
                                        int z, float life, float duration = -2);
// Celebrates: restarts the burst where it stands (also while one is still running).
void celebrate(kite::ParticleSystem* burst);
// The care scenes' way: the burst, and the sparkle with it.
void celebrateWithSparkle(kite::ParticleSystem* burst);

// The title and closing scenes' music rule: stop all effects, stop the music, play the
// title music looping at volume 0.6.
void restartTitleMusic();
