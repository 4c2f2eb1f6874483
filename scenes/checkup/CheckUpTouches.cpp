// The check-up's touch phases: which control or tool a touch may take and under which
// gates, how a picked-up tool follows the finger, which test completes a treatment, and
// what goes back to the tray when the finger is lifted too early. No test consumes the
// touch: every test of a phase runs on every call, in order.
#include "scenes/checkup/CheckUpScene.h"

#include <algorithm>

#include "app/SceneRegistry.h"
#include "app/SceneServices.h"
#include "app/Touch.h"
#include "engine/actions/Action.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "scenes/title/MainScene.h"

using checkup::WindowFraction;

namespace {

constexpr const char* kNextSceneClass = "NimboSurgery";
constexpr const char* kFanSound = "sounds/Fan.wav";
constexpr const char* kInjectionPushSound = "sounds/inj_push.wav";
constexpr const char* kOuchSound = "sounds/Ouch Small Boy.wav";
constexpr const char* kItHurtsSound = "sounds/It Hurts.wav";
constexpr const char* kHeartbeatSound = "sounds/heart beat.wav";

// Drip button: the stand comes in, the tray leaves.
constexpr WindowFraction kDripStandPlace{.664156, .449881};
constexpr double kTrayExitFx = -1.5;

// Injection button: the syringe rises beside the vial while the pointer bobs below it.
constexpr WindowFraction kSyringeStart{.175028, .466366};
constexpr kite::Vec2 kSyringeBesideVial{553.69495f, 570.45526f};
constexpr kite::Vec2 kPointerLow{564.03296f, 303.68558f};
constexpr kite::Vec2 kPointerHigh{564.03296f, 369.68552f};
constexpr double kPointerDelay = 1.7;

// Syringe fill and injection: where the plunger is drawn out to and pushed back in to.
constexpr WindowFraction kInjectionSite{.740137, .593383};
constexpr kite::Vec2 kPlungerDrawn{34.565304f, -46.073883f};
constexpr kite::Vec2 kPlungerPushed{34.56f, 63.89525f};
constexpr WindowFraction kSyringeAtSite{.739314, .606248};
constexpr double kSyringeExitFx = -1.086572;
// Used tools and the tissue leave to the right, well past the edge.
constexpr float kOffRightX = 1111;

// Stethoscope: where to listen, the place it settles on, and the rectangle it stays in.
constexpr WindowFraction kListenPlace{.633105, .579386};
constexpr WindowFraction kStethoSettled{.589095, .584855};
constexpr WindowFraction kStethoMin{.126595, .071379}, kStethoMax{.582845, .596379};

// Oxygen mask: its rectangle, its place on the face, and the cylinder's place.
constexpr WindowFraction kMaskMin{.095345, .110962}, kMaskMax{.782845, .831795};
constexpr WindowFraction kMaskOnFace{.459408, .752329};
constexpr WindowFraction kCylinderPlace{.115799, .140825};
constexpr WindowFraction kMaskReturnPlace{.161595, .635312};

// Thermometer on the face.
constexpr WindowFraction kThermoOnFace{.488054, .704257};
constexpr float kThermoTilt = 130;

// The tissue takes this much of the drop's opacity per move: 85 moves wipe it away.
constexpr int kWipePerMove = 3;
constexpr WindowFraction kTissueStart{.241667, .673698};

kite::Vec2 clampInto(kite::Vec2 p, kite::Vec2 min, kite::Vec2 max) {
    return {std::clamp(p.x, min.x, max.x), std::clamp(p.y, min.y, max.y)};
}

// A scene change by direct replacement; a scene that cannot be built leaves this one running.
void goTo(std::unique_ptr<kite::Scene> next, const char* className) {
    if (!next) {
        kite::logError("scene: cannot build %s", className);
        return;
    }
    kite::director().replaceScene(std::move(next));
}

}  // namespace

void CheckUpScene::onBackKey() { showExitDialog(); }

void CheckUpScene::onTouchesBegan(const std::vector<kite::Touch>& touches) {
    kite::Vec2 point = touchPoint(touches);
    beginHome(point);
    beginNext(point);
    beginFanButton(point);
    beginDripButton(point);
    beginSyringePickUp(point);
    beginSyringeFill(point);
    beginOxygenOnButton(point);
    // The tray buttons come before the tools, so one touch on a button brings its tool
    // and, where the tool shows under the finger, picks it up at once.
    beginStethoButton(point);
    beginTissueBoxButton(point);
    beginThermoButton(point);
    beginOxygenButton(point);
    beginInjectionButton(point);
    beginToolPickUp(point);
}

void CheckUpScene::beginHome(kite::Vec2 point) {
    if (!homeButton->isVisible() || !hits(homeButton, point)) return;
    playClick();
    goTo(MainScene::scene(), MainScene::className);
}

void CheckUpScene::beginNext(kite::Vec2 point) {
    if (!nextButton->isVisible() || !hits(nextButton, point)) return;
    playClick();
    goTo(SceneRegistry::instance().make(kNextSceneClass), kNextSceneClass);
}

void CheckUpScene::beginFanButton(kite::Vec2 point) {
    // The fan only starts once the mist is fully there to be blown away.
    if (!hits(fanButton, point) || !fanButton->isVisible() || machineBusy || oxySteam->opacity() != 255 ||
        !fanStage)
        return;
    playClick();
    dismissHand();
    machineBusy = true;
    simpleexpression();
    fanButton->setVisible(false);
    fan->setVisible(true);
    kite::audio().playEffect(kFanSound, false);
    oxySteam->runAction(kite::sequence(kite::fadeOut(3), kite::callFunc([this] { fanstop(); })));
}

void CheckUpScene::beginDripButton(kite::Vec2 point) {
    if (!hits(dripButton, point) || !dripButton->isVisible() || dripUsed || machineBusy || !dripStage) return;
    playClick();
    dismissHand();
    progress = 10;
    dripButton->setVisible(false);
    machineBusy = true;
    // Seeing 10, this closes every stage: no earlier tool can be used any more.
    simpleexpression();
    dripUsed = true;
    simpleexpression();
    dripStand->runAction(kite::sequence(kite::moveTo(0.5, at(kDripStandPlace)),
                                        kite::callFunc([this] { simpleexpression(); }), kite::delay(0.8),
                                        kite::callFunc([this] { simpleexpression(); })));
    dripBag->runAction(kite::sequence(kite::delay(0.6), kite::callFunc([this] { dripfluidaction(); })));
    tray->runAction(kite::moveTo(0.5, {float(kTrayExitFx * winSize.width), tray->position().y}));
}

void CheckUpScene::beginSyringePickUp(kite::Vec2 point) {
    if (!syringeArmed || !syringe->isVisible() || syringe->tag() == 2 || !injectionStage || !hits(syringe, point))
        return;
    playClick();
    syringe->setTag(1);
}

void CheckUpScene::beginSyringeFill(kite::Vec2 point) {
    if (!injectionStage || !fillArmed || !hits(syringe, point)) return;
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

void CheckUpScene::beginOxygenOnButton(kite::Vec2 point) {
    if (!oxygenStage || !oxygenReady || !hits(oxygenOnButton, oxygenCylinder->convertToNodeSpace(point))) return;
    oxygenOnButton->stopAllActions();
    playClick();
    oxygenOnButton->runAction(kite::sequence(kite::scaleTo(0.1, 0.8f), kite::scaleTo(0.1, 1.0f)));
    oxygenMask->runAction(kite::sequence(kite::callFunc([this] { oxygen(); }), kite::delay(3),
                                         kite::callFunc([this] { oxygenEnd(); })));
    oxygenReady = false;
}

void CheckUpScene::beginStethoButton(kite::Vec2 point) {
    if (!stethoStage || !buttonsEnabled || !hits(stethoButton, point)) return;
    buttonsEnabled = false;
    playClick();
    stethoButton->setVisible(false);
    stethoscope->setVisible(true);
}

void CheckUpScene::beginTissueBoxButton(kite::Vec2 point) {
    if (!tissueStage || !tissueBoxReady || !buttonsEnabled || !hits(tissueBoxButton, point)) return;
    playClick();
    dismissHand();
    tissue->setPosition(at(kTissueStart));
    buttonsEnabled = false;
    tissue->setVisible(true);
    thinkingTissue->setVisible(false);
    tissueBoxButton->stopAllActions();
    tissueBoxButton->setVisible(false);
    tissueBoxReady = false;
}

void CheckUpScene::beginThermoButton(kite::Vec2 point) {
    if (!thermoStage || !buttonsEnabled || !hits(thermoButton, point)) return;
    buttonsEnabled = false;
    playClick();
    thermoReading3->setVisible(false);
    thermoButton->setVisible(false);
    thermometer->setVisible(true);
}

void CheckUpScene::beginOxygenButton(kite::Vec2 point) {
    if (!oxygenStage || !buttonsEnabled || !hits(oxygenButton, point)) return;
    buttonsEnabled = false;
    playClick();
    oxygenButton->setVisible(false);
    oxygenMask->setVisible(true);
}

void CheckUpScene::beginInjectionButton(kite::Vec2 point) {
    if (!injectionStage || !buttonsEnabled || injectionButtonUses != 0 || !hits(injectionButton, point)) return;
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

void CheckUpScene::beginToolPickUp(kite::Vec2 point) {
    // Picking a tool up: a click, the mother's face squashes, the tool follows the finger.
    auto pickUp = [this](kite::Sprite* tool) {
        playClick();
        simpleexpression();
        squashFace();
        tool->stopAllActions();
        tool->setTag(1);
    };
    if (stethoStage && stethoscope->isVisible() && !stethoBusy && hits(stethoscope, point)) {
        // The stethoscope's pick-up also shows the marker where to listen.
        playClick();
        simpleexpression();
        squashFace();
        pointMarker->setPosition(at(kListenPlace));
        pointMarker->setVisible(true);
        stethoscope->stopAllActions();
        stethoscope->setTag(1);
    }
    // Once the drop is wiped (flattened) the tissue is on its way out: catching it then
    // would stop the flight that opens the injection and leave an invisible drop to wipe.
    if (tissueStage && tissue->isVisible() && tearDrop->scaleY() != 0 && hits(tissue, point)) pickUp(tissue);
    if (thermoStage && thermometer->isVisible() && !thermoBusy && hits(thermometer, point)) pickUp(thermometer);
    if (oxygenStage && oxygenMask->isVisible() && !oxygenBusy && hits(oxygenMask, point)) pickUp(oxygenMask);
}

void CheckUpScene::onTouchesMoved(const std::vector<kite::Touch>& touches) {
    kite::Vec2 point = touchPoint(touches);
    moveSyringe(point);
    moveStethoscope(point);
    moveOxygenMask(point);
    moveThermometer(point);
    moveTissue(point);
}

void CheckUpScene::moveSyringe(kite::Vec2 point) {
    // The syringe follows only while the finger stays on it.
    if (!syringe->isVisible() || syringe->tag() != 1 || !hits(syringe, point)) return;
    syringe->setPosition(point);
    kite::Vec2 target =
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

void CheckUpScene::moveStethoscope(kite::Vec2 point) {
    if (stethoscope->tag() != 1) return;
    stethoscope->setPosition(clampInto(point, at(kStethoMin), at(kStethoMax)));
    if (!overlaps(stethoscope, pointMarker)) return;
    dismissHand();
    thinkingBubble->setVisible(true);
    kite::audio().playEffect(kHeartbeatSound, true);
    stethoBusy = true;
    pointMarker->setVisible(false);
    stethoscope->setTag(0);
    stethoscope->runAction(kite::sequence(kite::moveTo(0.3, at(kStethoSettled)), kite::delay(3),
                                          kite::callFunc([this] { stethoEnd(); })));
}

void CheckUpScene::moveOxygenMask(kite::Vec2 point) {
    if (oxygenMask->tag() != 1) return;
    oxygenMask->setPosition(clampInto(point, at(kMaskMin), at(kMaskMax)));
    if (!overlaps(oxygenMask, faceZone)) return;
    dismissHand();
    oxygenCylinder->stopAllActions();
    oxygenBusy = true;
    oxygenReady = true;
    oxygenMask->setTag(0);
    kite::audio().playEffect(checkup::kToolSound, false);
    oxygenMask->runAction(kite::sequence(kite::moveTo(0.3, at(kMaskOnFace)), kite::delay(3)));
    oxygenCylinder->runAction(kite::sequence(kite::delay(0.5), kite::moveTo(0.5, at(kCylinderPlace))));
}

void CheckUpScene::moveThermometer(kite::Vec2 point) {
    if (thermometer->tag() != 1) return;
    thermometer->setPosition(point);
    if (!overlaps(thermometer, faceZone)) return;
    dismissHand();
    simpleexpression();
    thermoBusy = true;
    thermometer->setTag(0);
    thermometer->runAction(kite::sequence(kite::delay(0.5), kite::callFunc([this] { drip1(); })));
    thermometer->runAction(kite::sequence(kite::moveTo(0.3, at(kThermoOnFace)), kite::delay(3),
                                          kite::callFunc([this] { thermoEnd(); })));
    thermometer->runAction(kite::rotateTo(0.5, kThermoTilt));
}

void CheckUpScene::moveTissue(kite::Vec2 point) {
    // The tissue has no way back: once picked up it follows every move until the drop is gone.
    if (tissue->tag() != 1) return;
    tissue->setPosition(point);
    if (!overlaps(tissue, tearDrop)) return;
    if (tearDrop->opacity() > 0) tearDrop->setOpacity(uint8_t(std::max(0, tearDrop->opacity() - kWipePerMove)));
    if (tearDrop->opacity() != 0) return;
    restartCelebration();
    playSparkle();
    smileexpression();
    tissue->setTag(0);
    buttonsEnabled = true;
    // The drop is flat again and fully opaque, so it can no longer be seen.
    tearDrop->setScaleY(0);
    tearDrop->setOpacity(255);
    tissue->runAction(kite::sequence(kite::moveTo(0.5, {kOffRightX, tissue->position().y}),
                                     kite::callFunc([this] { activeInjection(); })));
}

void CheckUpScene::onTouchesEnded(const std::vector<kite::Touch>&) { endSendToolsBack(); }

void CheckUpScene::endSendToolsBack() {
    // A tool that is out but not at its target goes back to its button.
    if (stethoscope->isVisible() && !stethoBusy) {
        stethoBusy = true;
        pointMarker->setVisible(false);
        stethoscope->setTag(0);
        kite::audio().playEffect(checkup::kToolSound, false);
        stethoscope->runAction(kite::sequence(kite::moveTo(checkup::kArrivalSeconds, at(checkup::kLowerTrayPlace)),
                                              kite::callFunc([this] { stethoVisible(); })));
    }
    if (oxygenMask->isVisible() && !oxygenBusy) {
        oxygenBusy = true;
        oxygenMask->setTag(0);
        kite::audio().playEffect(checkup::kToolSound, false);
        oxygenMask->runAction(kite::sequence(kite::moveTo(checkup::kArrivalSeconds, at(kMaskReturnPlace)),
                                             kite::callFunc([this] { oxywireVisible(); })));
    }
    if (thermometer->isVisible() && !thermoBusy) {
        thermoBusy = true;
        thermometer->setTag(0);
        kite::audio().playEffect(checkup::kToolSound, false);
        thermometer->runAction(kite::sequence(kite::moveTo(checkup::kArrivalSeconds, at(checkup::kUpperTrayPlace)),
                                              kite::callFunc([this] { thermoVisible(); })));
    }
}
