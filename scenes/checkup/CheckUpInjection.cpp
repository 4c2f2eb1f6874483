// The injection: the injection button brings the syringe up beside the vial; a tap
// fills it (the plunger is drawn out, the vial empties), another tap picks it up, and
// dragging it so the injection point lies inside the plunger's box gives the injection.
// The used syringe and the vial leave, and the drip's turn begins.
#include "app/HandGuide.h"
#include "app/SceneServices.h"
#include "app/SceneSounds.h"
#include "app/Touch.h"
#include "engine/actions/Action.h"
#include "engine/audio/Audio.h"
#include "scenes/checkup/CheckUpPlaces.h"
#include "scenes/checkup/CheckUpScene.h"

using namespace checkup;

namespace {

constexpr const char* kOuchSound = "sounds/Ouch Small Boy.wav";
constexpr const char* kItHurtsSound = "sounds/It Hurts.wav";

// The syringe rises beside the vial while the pointer bobs below it, pointing up.
constexpr WindowFraction kSyringeStart{.175028, .466366};
constexpr kite::Vec2 kPointerLow{564.03296f, 303.68558f};
constexpr kite::Vec2 kPointerHigh{564.03296f, 369.68552f};
constexpr PointerMime kPointerAtRisingSyringe{.rotation = -90, .start = kPointerLow, .p = kPointerHigh, .q = kPointerLow};
constexpr double kPointerDelay = 1.7;
// The syringe fills, and the vial goes back to rest, in this time.
constexpr double kFillSeconds = 1;
// Once the syringe is full the pointer points at it.
constexpr WindowFraction kPointerAtSyringe{.693802, .353839};
constexpr WindowFraction kPointerNudged{.684427, .366339};

// Where the plunger is pushed back in to.
constexpr kite::Vec2 kPlungerPushed{34.56f, 63.89525f};
constexpr WindowFraction kSyringeAtSite{.739314, .606248};
constexpr double kSyringeExitFx = -1.086572;
constexpr float kOffRightX = 1111;

}  // namespace

void CheckUpScene::activeInjection() { openAfter(CheckUpStage::Tissue); }

bool CheckUpScene::onInjectionButton(kite::Vec2 p) const {
    return isStage(CheckUpStage::Injection) && buttonsEnabled && injectionButtonUses == 0 && hits(injectionButton, p);
}

void CheckUpScene::bringSyringe(kite::Vec2) {
    dismissHand();
    injectionButton->setVisible(false);
    buttonsEnabled = false;
    ++injectionButtonUses;
    playClick();
    injection.syringe->setPosition(at(kSyringeStart));
    injection.bringUp();
    // The pointer is shown but transparent: its instant fade-in makes it appear exactly
    // when the syringe can be tapped to fill it.
    pointerHint->setOpacity(0);
    showPointerMime(pointerHint, kPointerAtRisingSyringe);
    pointerHint->runAction(kite::sequence(kite::delay(kPointerDelay), kite::fadeIn(0),
                                          kite::callFunc([this] { injectionFill(); })));
}

bool CheckUpScene::onSyringeToFill(kite::Vec2 p) const {
    return isStage(CheckUpStage::Injection) && injection.canBeFilled(p);
}

void CheckUpScene::fillSyringe(kite::Vec2) {
    // The marker now shows where the injection goes.
    injection.fill(kFillSeconds, [this] { injectionFill(); });
    pointMarker->setPosition(at(kInjectionSite));
    pointMarker->setVisible(true);
    ::dismissHand(pointerHint);
}

void CheckUpScene::injectionFill() {
    // The first step (the syringe is beside the vial) opens the fill tap; the second (the
    // vial is empty and the syringe full) the pick-up, and the pointer stays shown through
    // the injection, pointing at the full syringe.
    if (injection.nextFillStep(kFillSeconds) == 2)
        showPointerMime(pointerHint, {.rotation = 45, .flipX = true, .start = at(kPointerAtSyringe),
                                      .p = at(kPointerNudged), .q = at(kPointerAtSyringe)});
}

bool CheckUpScene::onFilledSyringe(kite::Vec2 p) const {
    return isStage(CheckUpStage::Injection) && injection.canBePickedUp(p);
}

void CheckUpScene::pickUpSyringe(kite::Vec2) { injection.pickUp(); }

bool CheckUpScene::holdingSyringe(kite::Vec2 p) const { return injection.followsFinger(p); }

bool CheckUpScene::carryingSyringe(kite::Vec2) const { return injection.drag.isHeld(); }

void CheckUpScene::letGoOfSyringe(kite::Vec2) { injection.fingerLifted(); }

void CheckUpScene::moveSyringe(kite::Vec2 p) {
    injection.drag.follow(p);
    kite::Sprite* syringe = injection.syringe;
    const kite::Vec2 target =
        syringe->convertToNodeSpace(injectionTarget->parent()->convertToWorldSpace(injectionTarget->position()));
    if (injection.plunger->boundingBox().containsPoint(target)) giveInjection();
}

void CheckUpScene::giveInjection() {
    pointMarker->setVisible(false);
    kite::audio().stopAllEffects();
    kite::audio().playEffect(sounds::kInjectionPush, false);
    kite::audio().playEffect(kOuchSound, false);
    kite::audio().playEffect(kItHurtsSound, false);
    simpleexpression();
    ::dismissHand(pointerHint);
    kite::Sprite* syringe = injection.syringe;
    kite::Sprite* vial = injection.vial;
    syringe->runAction(kite::rotateTo(0, 0));
    syringe->setAnchorPoint({0.5f, 1.0f});
    syringe->setPosition(at(kSyringeAtSite));
    injection.use(kPlungerPushed, 1);
    wound->runAction(kite::scaleTo(1, 0.0f));
    // Nothing moves the syringe or the vial vertically any more, so their heights now are
    // their heights when they leave.
    syringe->runAction(kite::sequence(kite::delay(1.1), kite::rotateTo(0, 0),
                                      kite::moveTo(1, {float(kSyringeExitFx * winSize.width), syringe->position().y}),
                                      kite::callFunc([this] { wound2Action(); })));
    vial->runAction(kite::sequence(kite::delay(1.1), kite::rotateTo(0, 0),
                                   kite::moveTo(1, {kOffRightX, vial->position().y})));
}

void CheckUpScene::wound2Action() {
    buttonsEnabled = true;
    celebrateWithSparkle(celebration);
    smileexpression();
    injection.vial->setVisible(false);
    injection.syringe->setVisible(false);
    toolComingSound();
    openAfter(CheckUpStage::Injection);
    trayArrival(dripButton, 0.45, at(kDripButtonPlace));
}
