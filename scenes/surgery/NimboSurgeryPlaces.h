// Places, sounds and timings of the surgery that more than one step uses: a layout row
// and a call-back, or a move and the check that it has arrived.
#pragma once

#include "app/Layout.h"

namespace surgery {

// The instrument tray: up on the table, and out of sight below it.
constexpr WindowFraction kTrayUp{0.5, 0.054493};
constexpr WindowFraction kTrayDown{0.5, -1.060493};

// The tongs' place on the tray once the disinfecting starts; tongs let go out of every
// finger's reach go back there in this time.
constexpr WindowFraction kTongsOnTray{0.767187, 0.246876};
constexpr double kTongsBackSeconds = 0.5;
// The blood remover's drag bounds, as window fractions.
constexpr float kRemoverMinX = 0.20625f, kRemoverMaxX = 0.99375f;
constexpr float kRemoverMinY = 0.26875f, kRemoverMaxY = 0.610416f;
// Where the blood remover is made, and shown again when its stage opens.
constexpr WindowFraction kRemoverPlace{0.596875, 0.477083};

// The pickers' spots on the first visit, reached in this time; the zoom starts once both
// are there exactly.
constexpr WindowFraction kLowerPickerSpot{0.515417, 0.222};
constexpr WindowFraction kUpperPickerSpot{0.515417, 0.385};
constexpr double kPickerMoveSeconds = 1;
// The pickers' jump onto the open belly on the second visit; the closing starts once
// both are there exactly.
constexpr WindowFraction kLowerPickerOnBelly{0.514792, 0.103994};
constexpr WindowFraction kUpperPickerOnBelly{0.514792, 0.448827};

// Picked up, the tongs and the cutter turn this far; the cutter's blade cuts a little
// below the finger, this share of the cutter's own height.
constexpr float kTongsHeldRotation = -110;
constexpr float kCutterHeldRotation = -110;
constexpr float kBladeBelow = 0.05f;

constexpr const char* kCutSheet = "surgery scene/cuts/cutsprite.plist";
constexpr const char* kCutSheetPicture = "surgery scene/cuts/cutsprite.png";
constexpr const char* kStitchSheet = "surgery scene/stichingsheet.plist";
constexpr const char* kStitchSheetPicture = "surgery scene/stichingsheet.png";
constexpr const char* kStitchFrame = "f%d.png";


}  // namespace surgery
