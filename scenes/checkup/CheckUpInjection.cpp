// The injection: the injection button brings the syringe up beside the vial; a tap
// fills it (the plunger is drawn out, the vial empties), another tap picks it up, and
// dragging it so the injection point lies inside the plunger's box gives the injection.
// The used syringe and the vial leave, and the drip's turn begins.
#include "app/HandGuide.h"
#include "app/Touch.h"
#include "engine/actions/Action.h"
#include "engine/audio/Audio.h"
#include "scenes/checkup/CheckUpPlaces.h"
#include "scenes/checkup/CheckUpScene.h"

using namespace checkup;

namespace {

constexpr const char* kInjectionPushSound = "sounds/inj_push.wav";
constexpr const char* kOuchSound = "sounds/Ouch Small Boy.wav";
constexpr const char* kItHurtsSound = "sounds/It Hurts.wav";

// The syringe rises beside the vial while the pointer bobs below it.
constexpr WindowFraction kSyringeStart{.175028, .466366};
constexpr kite::Vec2 kSyringeBesideVial{553.69495f, 570.45526f};
constexpr kite::Vec2 kPointerLow{564.03296f, 303.68558f};
constexpr kite::Vec2 kPointerHigh{564.03296f, 369.68552f};
constexpr double kPointerDelay = 1.7;
// Once the syringe is full the pointer points at it.
constexpr WindowFraction kPointerAtSyringe{.693802, .353839};
constexpr WindowFraction kPointerNudged{.684427, .366339};

// Where the plunger is drawn out to and pushed back in to.
constexpr kite::Vec2 kPlungerDrawn{34.565304f, -46.073883f};
constexpr kite::Vec2 kPlungerPushed{34.56f, 63.89525f};
constexpr WindowFraction kSyringeAtSite{.739314, .606248};
constexpr double kSyringeExitFx = -1.086572;
constexpr float kOffRightX = 1111;


}  // namespace

void CheckUpScene::activeInjection() {
    stage = CheckUpStage::Injection;
    showTapMime(handGuide, at(kHandAtLowerButton), at(kHandTapLower), at(kHandAtLowerButton));
}

bool CheckUpScene::onInjectionButton(kite::Vec2 p) const {
    return isStage(CheckUpStage::Injection) && buttonsEnabled && injectionButtonUses == 0 && hits(injectionButton, p);
}

void CheckUpScene::bringSyringe(kite::Vec2) {
    dismissHand();
    injectionButton->setVisible(false);
    buttonsEnabled = false;
    ++injectionButtonUses;
    playClick();
    syringe->setPosition(at(kSyringeStart));
    syringe->setVisible(true);
    syringe->runAction(kite::moveTo(1.5, kSyringeBesideVial));
    vial->runAction(kite::sequence(kite::delay(1), kite::fadeIn(0.7)));
    vialLiquid->runAction(kite::sequence(kite::delay(1), kite::fadeIn(0.7)));
    pointerHint->setRotation(-90);
    pointerHint->setFlippedX(false);
    pointerHint->setPosition(kPointerLow);
    // The pointer is shown but transparent: its instant fade-in makes it appear exactly
    // when the syringe can be tapped to fill it.
    pointerHint->setOpacity(0);
    pointerHint->setVisible(true);
    pointerHint->runAction(kite::sequence(kite::delay(kPointerDelay), kite::fadeIn(0),
                                          kite::callFunc([this] { injectionFill(); })));
    pointerHint->runAction(
        kite::repeatForever(kite::sequence(kite::moveTo(0.7, kPointerHigh), kite::moveTo(0.7, kPointerLow))));
}

bool CheckUpScene::onSyringeToFill(kite::Vec2 p) const {
    return isStage(CheckUpStage::Injection) && fillArmed && hits(syringe, p);
}

void CheckUpScene::fillSyringe(kite::Vec2) {
    kite::audio().playEffect(kInjectionPushSound, false);
    // The marker now shows where the injection goes.
    pointMarker->setPosition(at(kInjectionSite));
    pointMarker->setVisible(true);
    pointerHint->setVisible(false);
    pointerHint->stopAllActions();
    fillArmed = false;
    plunger->runAction(kite::moveTo(1, kPlungerDrawn));
    syringeLiquid->runAction(kite::scaleTo(1, 1.0f));
    vialLiquid->runAction(
        kite::sequence(kite::scaleTo(1, 1.0f, 0.0f), kite::callFunc([this] { injectionFill(); })));
}

void CheckUpScene::injectionFill() {
    ++fillStep;
    if (fillStep == 1) {
        // The syringe is beside the vial: a tap fills it.
        fillArmed = true;
    } else if (fillStep == 2) {
        // The vial is empty and the syringe full: it may be picked up.
        syringeArmed = true;
        vial->runAction(kite::moveTo(1, kVialHome));
        vialLiquid->setVisible(false);
        pointerHint->stopAllActions();
        pointerHint->setRotation(45);
        pointerHint->setFlippedX(true);
        pointerHint->setPosition(at(kPointerAtSyringe));
        // The pointer stays shown through the injection: now it points at the full syringe.
        pointerHint->setVisible(true);
        pointerHint->runAction(kite::repeatForever(
            kite::sequence(kite::moveTo(0.7, at(kPointerNudged)), kite::moveTo(0.7, at(kPointerAtSyringe)))));
    }
}

bool CheckUpScene::onFilledSyringe(kite::Vec2 p) const {
    return syringeArmed && syringe->isVisible() && syringe->tag() != 2 && isStage(CheckUpStage::Injection) &&
           hits(syringe, p);
}

void CheckUpScene::pickUpSyringe(kite::Vec2) {
    playClick();
    syringe->setTag(1);
}

bool CheckUpScene::holdingSyringe(kite::Vec2 p) const {
    // The syringe follows only while the finger stays on it.
    return syringe->isVisible() && syringe->tag() == 1 && hits(syringe, p);
}

void CheckUpScene::moveSyringe(kite::Vec2 p) {
    syringe->setPosition(p);
    const kite::Vec2 target =
        syringe->convertToNodeSpace(injectionTarget->parent()->convertToWorldSpace(injectionTarget->position()));
    if (plunger->boundingBox().containsPoint(target)) giveInjection();
}

void CheckUpScene::giveInjection() {
    pointMarker->setVisible(false);
    kite::audio().stopAllEffects();
    kite::audio().playEffect(kInjectionPushSound, false);
    kite::audio().playEffect(kOuchSound, false);
    kite::audio().playEffect(kItHurtsSound, false);
    simpleexpression();
    pointerHint->setVisible(false);
    pointerHint->stopAllActions();
    syringe->setTag(2);
    syringe->runAction(kite::rotateTo(0, 0));
    syringe->setAnchorPoint({0.5f, 1.0f});
    syringe->setPosition(at(kSyringeAtSite));
    plunger->runAction(kite::sequence(kite::delay(0), kite::moveTo(1, kPlungerPushed)));
    syringeLiquid->runAction(kite::sequence(kite::delay(0), kite::scaleTo(1, 1.0f, 0.0f)));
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
    restartCelebration();
    playSparkle();
    smileexpression();
    vial->setVisible(false);
    syringe->setVisible(false);
    toolComingSound();
    stage = CheckUpStage::Drip;
    showTapMime(handGuide, at(kHandAtLowerButton), at(kHandTapLower), at(kHandAtLowerButton));
    trayArrival(dripButton, 0.45, at(kDripButtonPlace));
}
