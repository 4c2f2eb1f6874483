// Places, timings and sounds of the baby's bath that its layout, touches and stage files
// share. Places are window fractions of the scene's window size. Each task's button, tool
// home and hand mime are in its row of the story table (BabySpaScene.cpp).
#pragma once

#include "app/Layout.h"

namespace spa {

// --- the shampoo ---------------------------------------------------------------------------
// The bottle tips over the head, stands up again and leaves to the right at that height.
inline constexpr WindowFraction kBottlePour{.64, .813343};
inline constexpr double kBottleGoneX = 1.888888;
inline constexpr float kBottleTilt = -35;
inline constexpr double kBottleTiltHoldSeconds = 0.3;
inline constexpr double kBottleStandUpSeconds = 0.3;
inline constexpr double kBottleLeaveSeconds = 0.4;
// The drop waits under the bottle's cap and falls onto the head.
inline constexpr WindowFraction kDropStart{.536, .841829};
inline constexpr WindowFraction kDropOnHead{.552, .728636};
inline constexpr double kDropFallSeconds = 0.5;

// --- the baby ------------------------------------------------------------------------------
inline constexpr WindowFraction kBodyPlace{.536073, .484801};
// In the body's own space, as fractions of the window size.
inline constexpr WindowFraction kEyesPlace{.375584, .530947};
inline constexpr WindowFraction kFacePlace{.373167, .458845};
inline constexpr WindowFraction kHeadZonePlace{.53575, .773681};
inline constexpr WindowFraction kBodyZonePlace{.553312, .420023};
inline constexpr double kHeadZoneWidth = 210, kHeadZoneHeight = 90;
inline constexpr double kBodyZoneSide = 160;

// --- the toy --------------------------------------------------------------------------------
inline constexpr WindowFraction kToyTargetPlace{.22222, .564768};
// Where the toy stays once it has reached the target.
inline constexpr WindowFraction kToyInBath{.22077, .522936};
// The laugh: four squeezes of 0.4 s while the gentle smile is away.
inline constexpr int kLaughSqueezes = 4;
inline constexpr double kLaughLegSeconds = 0.2;
inline constexpr float kLaughSquash = 0.7f;
inline constexpr double kLaughSeconds = kLaughSqueezes * 2 * kLaughLegSeconds;

// --- the shower ------------------------------------------------------------------------------
// In the shower's own space, as fractions of the window size.
inline constexpr WindowFraction kSprayZonePlace{.802052, .323882};
inline constexpr WindowFraction kSprayPlace{.766177, .3466};
// A rinsed foam fades out, then leaves its list: 1.7 s after it was hit.
inline constexpr double kFoamFadeSeconds = 0.7;
inline constexpr double kFoamGoneAfterFadeSeconds = 1;
// Water drops gather on the baby while the soap is rinsed off.
inline constexpr double kDropsFadeInSeconds = 5;
// At the end of a rinse the shower goes home in a fixed time.
inline constexpr double kShowerBackAfterRinseSeconds = 0.4;

// --- rubbing ---------------------------------------------------------------------------------
inline constexpr size_t kShampooFoamToRub = 100;
inline constexpr size_t kSoapFoamToRub = 200;
// Both foam lists start with room for this many.
inline constexpr size_t kFoamListRoom = 100;
// Each towel move takes this much opacity off the drops.
inline constexpr int kDryingStep = 3;

// --- the star burst -------------------------------------------------------------------------
inline constexpr WindowFraction kWindowCentre{.5, .5};

// --- z-orders ----------------------------------------------------------------------------------
inline constexpr int kToolInHandZ = 10;
inline constexpr int kToolAtRestZ = 0;
inline constexpr int kShampooFoamZ = 8;
inline constexpr int kSoapFoamZ = 2;

// --- sounds ------------------------------------------------------------------------------------
inline constexpr const char* kShowerSound = "sounds/shower2.wav";
inline constexpr const char* kScrubSound = "sounds/Brush Scrub.wav";
inline constexpr const char* kCrySound = "sounds/Baby Cry.wav";
inline constexpr const char* kGiggleSound = "sounds/Baby Giggle.wav";

// --- pictures made after creation ---------------------------------------------------------------
inline constexpr const char* kFoamPicture = "spa scene/shampoo.png";
inline constexpr const char* kSprayZonePicture = "1.png";

}  // namespace spa
