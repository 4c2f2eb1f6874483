// The syringe, in story order: the button brings it beside the vial, a tap fills it, a
// tap picks it up, the drag follows the finger while the finger is on it, and the needle
// on the arm (or in the marker beside the vial) gives the injection. Then the syringe
// leaves and the tray dips to bring the cotton.
#include "scenes/newborn/NimboInjectionScene.h"

#include "app/SceneServices.h"
#include "app/Touch.h"
#include "engine/actions/Action.h"
#include "engine/audio/Audio.h"
#include "scenes/newborn/NimboInjectionPlaces.h"

using namespace injection;

namespace {

constexpr const char* kWailSound = "sounds/Eeeeeh !!!.mp3";
constexpr const char* kToolSound = "sounds/ToolsComingGoing.mp3";

// The syringe rises beside the vial while the vial fades in; the pointer, below it,
// waits until the syringe is there.
constexpr kite::Vec2 kSyringeBesideVial{553.69495f, 570.45526f};
constexpr double kSyringeRiseSeconds = 1.5;
constexpr double kVialFadeDelay = 1, kVialFadeSeconds = 0.7;
constexpr kite::Vec2 kPointerLow{564.03296f, 303.68558f};
constexpr kite::Vec2 kPointerHigh{564.03296f, 399.68552f};
constexpr kite::Vec2 kPointerBobLow{564.03296f, 333.68558f};
constexpr double kPointerDelay = 1.7;
constexpr double kBobSeconds = 0.7;

// Filling: the plunger is drawn out, the medicine goes from the vial into the syringe.
constexpr kite::Vec2 kPlungerDrawn{34.565304f, -46.073883f};
constexpr double kFillSeconds = 1.5;

// Once full, the pointer bobs beside the arm, pointing at it.
constexpr WindowFraction kPointerBesideArm{.484426, .501756};
constexpr WindowFraction kPointerArmHigh{.371926, .426756};
constexpr WindowFraction kPointerArmLow{.371926, .397589};

// On pick-up the vial swings upright and leaves to the right.
constexpr double kVialLeaveDelay = 0.8, kVialLeaveSeconds = 1;
constexpr float kOffRightX = 1111;

// The injection on the arm: the needle's end on the spot, the syringe tilted.
constexpr WindowFraction kSyringeInArm{.3, .497917};
constexpr float kArmTilt = 45;
constexpr WindowFraction kPlungerPushedInArm{.054, .064474};
constexpr double kPushSeconds = 0.7;
constexpr double kLeaveDelay = 0.8, kLeaveSeconds = 1;
constexpr float kOffLeftX = -111;

// The injection beside the vial: tilted the other way, then off to the top left.
constexpr kite::Vec2 kSyringeAtMarker{446, 336};
constexpr float kMarkerTilt = -45;
constexpr kite::Vec2 kPlungerPushedAtMarker{34.56f, 63.89525f};
constexpr kite::Vec2 kSyringeOffTopLeft{-59.758606f, 761.084f};
constexpr double kFloatOffSeconds = 3;

// The needle's end is the top edge of the syringe: it turns about it.
constexpr kite::Vec2 kNeedleEnd{0.5f, 1.0f};

// The tray dips below the screen and comes back; the cotton rides up with it.
constexpr double kTrayDipSeconds = 1;
constexpr double kCottonDelay = 1, kCottonRideSeconds = 1;
constexpr WindowFraction kCottonOnTray{.495, .120833};

}  // namespace

// --- the button: the syringe comes ------------------------------------------------------

bool NimboInjectionScene::injectionButtonTouched(kite::Vec2 point) const {
    return injectionButton && injectionButton->isVisible() && hits(injectionButton, point);
}

void NimboInjectionScene::bringSyringe() {
    kite::audio().playEffect(kClickSound, false);
    injectionButton->setVisible(false);
    injectionButton->removeFromParent();
    injectionButton = nullptr;
    syringe->setVisible(true);
    syringe->runAction(kite::moveTo(kSyringeRiseSeconds, kSyringeBesideVial));
    for (kite::Sprite* s : {vial, vialLiquid})
        s->runAction(kite::sequence(kite::delay(kVialFadeDelay), kite::fadeIn(kVialFadeSeconds)));
    // Hidden until injectionFill shows it, once the syringe has risen.
    pointerHint->setRotation(-90);
    pointerHint->setFlippedX(false);
    pointerHint->setPosition(kPointerLow);
    pointerHint->runAction(
        kite::sequence(kite::delay(kPointerDelay), kite::fadeIn(0), kite::callFunc([this] { injectionFill(); })));
    pointerHint->runAction(kite::repeatForever(
        kite::sequence(kite::moveTo(kBobSeconds, kPointerHigh), kite::moveTo(kBobSeconds, kPointerBobLow))));
}

// --- pick-up and fill -----------------------------------------------------------------

bool NimboInjectionScene::syringeCanBePickedUp(kite::Vec2 point) const {
    return syringeArmed && syringe->isVisible() && syringe->tag() != 2 && hits(syringe, point);
}

void NimboInjectionScene::pickUpSyringe() {
    kite::audio().playEffect(kClickSound, false);
    // A further tap before the injection sends the vial off again: it is on its way anyway.
    if (vial) {
        vial->runAction(kite::sequence(kite::delay(kVialLeaveDelay), kite::rotateTo(0, 0),
                                       kite::moveTo(kVialLeaveSeconds, {kOffRightX, vial->position().y})));
    }
    syringe->setTag(1);
}

bool NimboInjectionScene::syringeCanBeFilled(kite::Vec2 point) const { return fillArmed && hits(syringe, point); }

void NimboInjectionScene::fillSyringe() {
    kite::audio().playEffect(kPushSound, false);
    stopPointer();
    // Only one fill: the tap closes its own gate.
    fillArmed = false;
    plunger->runAction(kite::moveTo(kFillSeconds, kPlungerDrawn));
    syringeLiquid->runAction(kite::scaleTo(kFillSeconds, 1.0f));
    vialLiquid->runAction(
        kite::sequence(kite::scaleTo(kFillSeconds, 1.0f, 0.0f), kite::callFunc([this] { injectionFill(); })));
}

void NimboInjectionScene::injectionFill() {
    ++fillStep;
    if (fillStep == 1) {
        // The syringe is beside the vial: the pointer shows it and a tap fills it.
        pointerHint->setVisible(true);
        fillArmed = true;
    } else if (fillStep == 2) {
        // Full: a tap picks it up, and the pointer shows the spot on the arm.
        syringeArmed = true;
        vial->runAction(kite::moveTo(kFillSeconds, kVialRest));
        vialLiquid->setVisible(false);
        pointerHint->stopAllActions();
        pointerHint->setRotation(45);
        pointerHint->setFlippedX(true);
        pointerHint->setPosition(at(kPointerBesideArm));
        pointerHint->setVisible(true);
        pointerHint->runAction(kite::repeatForever(
            kite::sequence(kite::moveTo(kBobSeconds, at(kPointerArmHigh)),
                           kite::moveTo(kBobSeconds, at(kPointerArmLow)))));
    }
}

// --- the drag and the injections --------------------------------------------------------

// A finger that outruns the syringe leaves it behind until the finger is back on it.
bool NimboInjectionScene::syringeFollows(kite::Vec2 point) const {
    return syringe->isVisible() && syringe->tag() == 1 && hits(syringe, point);
}

void NimboInjectionScene::moveSyringe(kite::Vec2 point) { syringe->setPosition(point); }

bool NimboInjectionScene::needleInArm() const { return overlaps(syringe, injectionTarget); }

void NimboInjectionScene::injectInArm() {
    kite::Audio& audio = kite::audio();
    // The crying starts over with the prick.
    audio.stopAllEffects();
    audio.playEffect(kCrySound, true);
    showFace(faceSad);
    audio.playEffect(kPushSound, false);
    audio.playEffect(kWailSound, false);
    stopPointer();
    // Used: it can never be picked up again.
    syringe->setTag(2);
    syringe->setRotation(kArmTilt);
    syringe->setAnchorPoint(kNeedleEnd);
    syringe->setPosition(at(kSyringeInArm));
    emptySyringe(at(kPlungerPushedInArm));
    syringe->runAction(kite::sequence(kite::delay(kLeaveDelay), kite::rotateTo(0, 0),
                                      kite::moveTo(kLeaveSeconds, {kOffLeftX, syringe->position().y}),
                                      kite::callFunc([this] { wound2Action(); })));
}

// The marker's place, seen from the syringe, lies in the needle tip's box.
bool NimboInjectionScene::needleInMarker() const {
    return hits(needleTip, syringe->convertToNodeSpace(convertToWorldSpace(ledMarker->position())));
}

void NimboInjectionScene::injectAtMarker() {
    kite::Audio& audio = kite::audio();
    audio.stopAllEffects();
    audio.playEffect(kPushSound, false);
    audio.playEffect(kWailSound, false);
    syringe->setTag(2);
    stopPointer();
    syringe->setAnchorPoint(kNeedleEnd);
    syringe->setPosition(kSyringeAtMarker);
    syringe->setRotation(kMarkerTilt);
    emptySyringe(kPlungerPushedAtMarker);
    syringe->runAction(kite::sequence(kite::delay(kLeaveDelay), kite::rotateTo(0, 0),
                                      kite::callFunc([this] { injectionOffScreen(); })));
}

void NimboInjectionScene::injectionOffScreen() {
    // The vial is done with for good: nothing may reach it afterwards.
    for (kite::Sprite** s : {&vial, &vialLiquid}) {
        if (*s) (*s)->removeFromParent();
        *s = nullptr;
    }
    // Once it has floated off, the cleaning follows as after the injection in the arm.
    syringe->runAction(kite::sequence(kite::moveTo(kFloatOffSeconds, kSyringeOffTopLeft),
                                      kite::callFunc([this] { wound2Action(); })));
}

void NimboInjectionScene::emptySyringe(kite::Vec2 plungerIn) {
    plunger->runAction(kite::sequence(kite::delay(0), kite::moveTo(kPushSeconds, plungerIn)));
    syringeLiquid->runAction(kite::sequence(kite::delay(0), kite::scaleTo(kPushSeconds, 1.0f, 0.0f)));
}

void NimboInjectionScene::stopPointer() {
    pointerHint->setVisible(false);
    pointerHint->stopAllActions();
}

// --- the syringe has left ---------------------------------------------------------------

void NimboInjectionScene::wound2Action() {
    kite::Audio& audio = kite::audio();
    // The crying ends.
    audio.stopAllEffects();
    celebrate(celebration);
    audio.playEffect(kSparkleSound, false);
    if (vial) vial->setVisible(false);
    audio.playEffect(kToolSound, false);
    tray->runAction(kite::sequence(kite::moveTo(kTrayDipSeconds, at(kTrayBelow)),
                                   kite::moveTo(kTrayDipSeconds, at(kTrayUp))));
    cotton->runAction(kite::sequence(kite::delay(kCottonDelay),
                                     kite::moveTo(kCottonRideSeconds, at(kCottonOnTray))));
    cottonArmed = true;
}
