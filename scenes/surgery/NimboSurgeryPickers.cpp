// Fifth and sixth stages of the first visit: the two pickers come out of their buttons
// and are set on the incision; once both have arrived the view zooms in on the belly,
// which opens, and the second tray comes up before the hub is left.
#include "app/SceneSounds.h"
#include "app/Touch.h"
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
    lowerButtonArmed = true;
    upperButtonArmed = true;
}

bool NimboSurgery::canTakeLowerPicker(kite::Vec2 p) const { return lowerButtonArmed && hits(lowerPickerButton, p); }

void NimboSurgery::takeLowerPicker(kite::Vec2) {
    takePickerOut(lowerPickerTool, lowerButtonArmed);
}

bool NimboSurgery::canTakeUpperPicker(kite::Vec2 p) const { return upperButtonArmed && hits(upperPickerButton, p); }

void NimboSurgery::takeUpperPicker(kite::Vec2) {
    takePickerOut(upperPickerTool, upperButtonArmed);
}

// A picker in the hand waits for its touch.
bool NimboSurgery::canSetLowerPicker(kite::Vec2 p) const { return lowerPickerTool.isHeld() && lowerPickerTool.under(p); }

void NimboSurgery::setLowerPicker(kite::Vec2) { setPickerOnSpot(lowerPickerTool); }

bool NimboSurgery::canSetUpperPicker(kite::Vec2 p) const { return upperPickerTool.isHeld() && upperPickerTool.under(p); }

void NimboSurgery::setUpperPicker(kite::Vec2) { setPickerOnSpot(upperPickerTool); }

void NimboSurgery::takePickerOut(DragTool& tool, bool& buttonArmed) {
    buttonArmed = false;
    tool.takeOut();
    tool.pickUp();
}

void NimboSurgery::setPickerOnSpot(DragTool& tool) {
    playEffect(sounds::kClick);
    tool.sendHome([this] { picker(); });
}

void NimboSurgery::picker() {
    // NimboBabyScene::screen: on the second visit the pickers close the belly instead.
    if (routing::babyScreen == 1) {
        closeBelly();
        return;
    }
    // A move ends exactly on its target, so only the second arrival finds both in place.
    if (lowerPicker->position() != at(kLowerPickerSpot) ||
        upperPicker->position() != at(kUpperPickerSpot))
        return;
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
