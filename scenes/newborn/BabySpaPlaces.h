// Places, timings and sounds of the baby's bath that its layout, touches and call-backs
// share. Places are window fractions of the scene's window size.
#pragma once

#include "app/Layout.h"

namespace spa {

// --- where the tools rest on their buttons (and go back to) ----------------------------
inline constexpr WindowFraction kBottleHome{.11225, .090633};
inline constexpr WindowFraction kSoapHome{.299843, .066219};
inline constexpr WindowFraction kShowerHome{.516927, .095703};
inline constexpr WindowFraction kTowelHome{.696697, .033992};
inline constexpr WindowFraction kToyHome{.871458, .082821};

// --- the buttons, along the bottom edge -------------------------------------------------
inline constexpr double kButtonRow = .066219;
inline constexpr WindowFraction kShampooButtonPlace{.109646, kButtonRow};
inline constexpr WindowFraction kSoapButtonPlace{.299843, kButtonRow};
inline constexpr WindowFraction kShowerButtonPlace{.488614, kButtonRow};
inline constexpr WindowFraction kTowelButtonPlace{.67977, kButtonRow};
inline constexpr WindowFraction kToyButtonPlace{.871458, kButtonRow};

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

// --- the hand guide --------------------------------------------------------------------------
inline constexpr WindowFraction kGuideAtShampoo{.178208, .122474};
inline constexpr WindowFraction kGuideToHead{.558416, .746498};
// The rub stays inside the head zone (x 237.9 to 447.9, y 697.7 to 787.7), where rubbing
// makes foam, fingertip and palm alike.
inline constexpr WindowFraction kGuideRubFrom{.546875, .75};
inline constexpr WindowFraction kGuideRubTo{.5859375, .765625};
inline constexpr double kGuideRubLegSeconds = 0.25;
inline constexpr WindowFraction kGuideAtShower{.52326, .085365};
inline constexpr WindowFraction kGuideToShampooFoam{.596176, .789467};
inline constexpr WindowFraction kGuideAtSoap{.34227, .111732};
inline constexpr WindowFraction kGuideToBody{.588364, .464271};
inline constexpr WindowFraction kGuideAtTowel{.725083, .091224};
inline constexpr WindowFraction kGuideToDrops{.620916, .492592};
inline constexpr WindowFraction kGuideAtToy{.903468, .085365};
inline constexpr WindowFraction kGuideToToyTarget{.282374, .514076};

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
inline constexpr const char* kShowerPicture = "spa scene/shawer-2.png";
inline constexpr const char* kSprayZonePicture = "1.png";

}  // namespace spa
