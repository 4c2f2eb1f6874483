// Fifth step of the first visit and its end: the two pickers come out of their buttons
// into the hand and a touch sets each on the incision; once both have arrived the view
// zooms in on the belly, which opens, and the second tray comes up before the hub is left.
#include "app/SceneSounds.h"
#include "engine/actions/Action.h"
#include "engine/audio/Audio.h"
#include "scenes/surgery/NimboSurgery.h"
#include "scenes/surgery/NimboSurgeryPlaces.h"

using namespace surgery;

namespace {

// The tray drops away fast and comes back up with the picker buttons.
constexpr double kTrayDropSeconds = 0.1, kTrayRiseSeconds = 1;
constexpr double kButtonsDelaySeconds = 0.1, kButtonsMoveSeconds = 1;
// The two buttons cross: each ends at the other's starting x.
constexpr WindowFraction kUpperButtonOnTray{0.321667, 0.11466};
constexpr WindowFraction kLowerButtonOnTray{0.624792, 0.11466};

// The zoom: the tray shrinks away while the layer moves and doubles its size.
constexpr double kTrayShrinkSeconds = 2;
constexpr float kTrayShrunk = 0.5f;
constexpr WindowFraction kTrayGone{0.484375, -1.122993};
constexpr WindowFraction kZoomCorner{0.005, 0.3};
constexpr double kZoomSeconds = 2, kZoomPauseSeconds = 0.5;
constexpr float kZoomScale = 2.0f;

// The opening: the pickers pull the belly open while its frames play.
constexpr WindowFraction kUpperPickerOpen{0.524792, 0.45341};
constexpr WindowFraction kLowerPickerOpen{0.524792, 0.114827};
constexpr double kPickerOpenSeconds = 1.8;
constexpr int kOpeningFrames = 5;
constexpr double kOpeningFrameSeconds = 0.3;

// The second tray comes up, and the hub is left a moment later.
constexpr double kTrayTwoDelaySeconds = 2.5, kTrayTwoMoveSeconds = 1, kLeaveDelaySeconds = 1;
constexpr WindowFraction kTrayTwoUp{0.496875, 0.147293};

}  // namespace

void NimboSurgery::changescene() {
    kite::audio().stopAllEffects();
    playEffect(sounds::kToolsComingGoing);
    tray->runAction(kite::sequence(kite::moveTo(kTrayDropSeconds, at(kTrayDown)),
                                   kite::moveTo(kTrayRiseSeconds, at(kTrayUp))));
    upperPickerButton->runAction(kite::sequence(kite::delay(kButtonsDelaySeconds),
                                                kite::moveTo(kButtonsMoveSeconds, at(kUpperButtonOnTray))));
    lowerPickerButton->runAction(kite::sequence(kite::delay(kButtonsDelaySeconds),
                                                kite::moveTo(kButtonsMoveSeconds, at(kLowerButtonOnTray))));
}

void NimboSurgery::setPickerOnSpot(DragTool& tool) {
    playEffect(sounds::kClick);
    tool.sendHome([this] { picker(); });
}

void NimboSurgery::picker() {
    // The open step says what an arrival finishes: the pickers on the first visit, the
    // closing on the second.
    endIfDone();
}

bool NimboSurgery::bothPickersSet() const {
    // A move ends exactly on its target, so only the second arrival finds both in place.
    return lowerPicker->position() == at(kLowerPickerSpot) && upperPicker->position() == at(kUpperPickerSpot);
}

void NimboSurgery::zoomIn() {
    tray->runAction(kite::scaleTo(kTrayShrinkSeconds, kTrayShrunk));
    playEffect(sounds::kToolsComingGoing);
    tray->runAction(kite::moveTo(1, at(kTrayGone)));
    runAction(kite::moveTo(kZoomSeconds, at(kZoomCorner)));
    runAction(kite::sequence(kite::scaleTo(kZoomSeconds, kZoomScale), kite::delay(kZoomPauseSeconds),
                             kite::callFunc([this] { zoom(); })));
}

void NimboSurgery::zoom() {
    for (kite::Sprite* line : cutLines) line->setVisible(false);
    upperPicker->runAction(kite::moveTo(kPickerOpenSeconds, at(kUpperPickerOpen)));
    lowerPicker->runAction(kite::moveTo(kPickerOpenSeconds, at(kLowerPickerOpen)));
    bellyClosed->setVisible(false);
    bellyOpening->setVisible(true);
    bellyOpening->setOpacity(255);
    bellyOpening->runAction(Animation("%d.png", kOpeningFrames, kOpeningFrameSeconds));
    markerLine->setOpacity(0);
    upperPicker->runAction(kite::sequence(kite::callFunc([this] { picker2(); })));
}

void NimboSurgery::picker2() {
    // The scene stays zoomed in until it is replaced.
    trayTwo->runAction(kite::sequence(kite::delay(kTrayTwoDelaySeconds),
                                      kite::moveTo(kTrayTwoMoveSeconds, at(kTrayTwoUp)),
                                      kite::delay(kLeaveDelaySeconds), kite::callFunc([this] { baby(); })));
}
