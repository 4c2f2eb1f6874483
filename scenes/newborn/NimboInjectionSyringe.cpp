// The syringe, in story order: the button brings it beside the vial, a tap fills it, a
// tap picks it up, the drag follows the finger while the finger is on it, and the needle
// on the arm (or in the marker beside the vial) gives the injection. Then the syringe
// leaves and the tray dips to bring the cotton.
#include "scenes/newborn/NimboInjectionScene.h"

#include "app/HandGuide.h"
#include "app/SceneServices.h"
#include "app/SceneSounds.h"
#include "app/Touch.h"
#include "engine/actions/Action.h"
#include "engine/audio/Audio.h"
#include "scenes/newborn/NimboInjectionPlaces.h"

using namespace injection;

namespace {

constexpr const char* kWailSound = "sounds/Eeeeeh !!!.mp3";

// The syringe rises beside the vial while the vial fades in; the pointer, below it,
// pointing up, waits until the syringe is there.
constexpr PointerMime kPointerBelowSyringe{.rotation = -90,
                                           .start = {564.03296f, 303.68558f},
                                           .p = {564.03296f, 399.68552f},
                                           .q = {564.03296f, 333.68558f}};
constexpr double kPointerDelay = 1.7;

// Filling: the plunger is drawn out, the medicine goes from the vial into the syringe;
// then the vial goes back to rest.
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

void NimboInjectionScene::bringSyringe(kite::Vec2) {
    stepDone(InjectionStep::Button);
    kite::audio().playEffect(sounds::kClick, false);
    injectionButton->setVisible(false);
    injectionButton->removeFromParent();
    injectionButton = nullptr;
    injection.bringUp();
    // Hidden until injectionFill shows it, once the syringe has risen.
    showPointerMime(pointerHint, kPointerBelowSyringe, false);
    pointerHint->runAction(
        kite::sequence(kite::delay(kPointerDelay), kite::fadeIn(0), kite::callFunc([this] { injectionFill(); })));
}

// --- pick-up and fill -----------------------------------------------------------------

void NimboInjectionScene::pickUpSyringe(kite::Vec2) {
    // A further tap before the injection sends the vial off again: it is on its way anyway.
    injection.pickUp();
    if (kite::Sprite* vial = injection.vial) {
        vial->runAction(kite::sequence(kite::delay(kVialLeaveDelay), kite::rotateTo(0, 0),
                                       kite::moveTo(kVialLeaveSeconds, {kOffRightX, vial->position().y})));
    }
}

void NimboInjectionScene::fillSyringe(kite::Vec2) {
    stepDone(InjectionStep::Fill);
    injection.fill(kFillSeconds, [this] { injectionFill(); });
    stopPointer();
}

void NimboInjectionScene::injectionFill() {
    // Beside the vial, the pointer shows the syringe and a tap fills it; full, a tap picks
    // it up, and the pointer shows the spot on the arm.
    const int step = injection.nextFillStep(kFillSeconds);
    if (step == 1) {
        stepDone(InjectionStep::SyringeRising);
        pointerHint->setVisible(true);
    }
    if (step == 2) {
        stepDone(InjectionStep::Filling);
        showPointerMime(pointerHint, {.rotation = 45, .flipX = true, .start = at(kPointerBesideArm),
                                      .p = at(kPointerArmHigh), .q = at(kPointerArmLow)});
    }
}

// --- the drag and the injections --------------------------------------------------------

bool NimboInjectionScene::syringeFollows(kite::Vec2 point) const { return injection.followsFinger(point); }

void NimboInjectionScene::letGoOfSyringe(kite::Vec2) { injection.fingerLifted(); }

void NimboInjectionScene::moveSyringe(kite::Vec2 point) {
    injection.drag.follow(point);
    if (toolOnTarget())
        injectInArm();
    else if (needleInMarker())
        injectAtMarker();
}

void NimboInjectionScene::injectInArm() {
    stepDone(InjectionStep::Inject);
    kite::Audio& audio = kite::audio();
    // The crying starts over with the prick.
    audio.stopAllEffects();
    audio.playEffect(sounds::kNewbornCry, true);
    newborn.faces.show(newborn.faceSad);
    audio.playEffect(sounds::kInjectionPush, false);
    audio.playEffect(kWailSound, false);
    stopPointer();
    kite::Sprite* syringe = injection.syringe;
    syringe->setRotation(kArmTilt);
    syringe->setAnchorPoint(kNeedleEnd);
    syringe->setPosition(at(kSyringeInArm));
    // Used: it can never be picked up again.
    injection.use(at(kPlungerPushedInArm), kPushSeconds);
    syringe->runAction(kite::sequence(kite::delay(kLeaveDelay), kite::rotateTo(0, 0),
                                      kite::moveTo(kLeaveSeconds, {kOffLeftX, syringe->position().y}),
                                      kite::callFunc([this] { wound2Action(); })));
}

// The marker's place, seen from the syringe, lies in the needle tip's box.
bool NimboInjectionScene::needleInMarker() const {
    return hits(needleTip, injection.syringe->convertToNodeSpace(convertToWorldSpace(ledMarker->position())));
}

void NimboInjectionScene::injectAtMarker() {
    stepDone(InjectionStep::Inject);
    kite::Audio& audio = kite::audio();
    audio.stopAllEffects();
    audio.playEffect(sounds::kInjectionPush, false);
    audio.playEffect(kWailSound, false);
    kite::Sprite* syringe = injection.syringe;
    stopPointer();
    syringe->setAnchorPoint(kNeedleEnd);
    syringe->setPosition(kSyringeAtMarker);
    syringe->setRotation(kMarkerTilt);
    injection.use(kPlungerPushedAtMarker, kPushSeconds);
    syringe->runAction(kite::sequence(kite::delay(kLeaveDelay), kite::rotateTo(0, 0),
                                      kite::callFunc([this] { injectionOffScreen(); })));
}

void NimboInjectionScene::injectionOffScreen() {
    // The vial is done with for good: nothing may reach it afterwards.
    for (kite::Sprite** s : {&injection.vial, &injection.vialLiquid}) {
        if (*s) (*s)->removeFromParent();
        *s = nullptr;
    }
    // Once it has floated off, the cleaning follows as after the injection in the arm.
    injection.syringe->runAction(kite::sequence(kite::moveTo(kFloatOffSeconds, kSyringeOffTopLeft),
                                                kite::callFunc([this] { wound2Action(); })));
}

void NimboInjectionScene::stopPointer() { dismissHand(pointerHint); }

// --- the syringe has left ---------------------------------------------------------------

void NimboInjectionScene::wound2Action() {
    stepDone(InjectionStep::Injecting);
    kite::Audio& audio = kite::audio();
    // The crying ends.
    audio.stopAllEffects();
    celebrateWithSparkle(celebration);
    if (injection.vial) injection.vial->setVisible(false);
    audio.playEffect(sounds::kToolsComingGoing, false);
    newborn.tray->runAction(kite::sequence(kite::moveTo(kTrayDipSeconds, at(kTrayBelow)),
                                   kite::moveTo(kTrayDipSeconds, at(kTrayUp))));
    cotton->runAction(kite::sequence(kite::delay(kCottonDelay),
                                     kite::moveTo(kCottonRideSeconds, at(kCottonOnTray))));
}
