// The check-up's call-backs, in the order the treatments happen: thermometer, stethoscope,
// oxygen, fan, tissue, injection, drip. Each finishing call-back celebrates and opens the
// next treatment; the "visible" call-backs also end a failed try, and `progress` tells
// the two apart.
#include "scenes/checkup/CheckUpScene.h"

#include "engine/actions/Action.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"

using checkup::WindowFraction;

namespace {

constexpr const char* kFeverSound = "sounds/fever thermometer.wav";
constexpr const char* kPumpSound = "sounds/pump.wav";

// The guide hand's gestures per stage.
constexpr WindowFraction kHandAtUpperButton{.217847, .643701};
constexpr WindowFraction kHandAtLowerButton{.216545, .482568};
constexpr WindowFraction kHandToFace{.620191, .718896};
constexpr WindowFraction kHandToHeart{.689201, .581201};
constexpr WindowFraction kHandTapLower{.316545, .482568};
constexpr WindowFraction kHandTapUpper{.316545, .643701};
constexpr WindowFraction kHandAtUpperTap{.216545, .643701};

// Thermometer readings slide in from the right, change twice and leave to the right.
constexpr WindowFraction kReadingOffRight{1.849258, .519919};
constexpr WindowFraction kReadingShown{.849258, .519919};
constexpr WindowFraction kReadingGone{1.949258, .519919};

// Finished tools fly off to the left, past the tray.
constexpr WindowFraction kThermoGone{-1.088888, .635312};
constexpr double kToolGoneFx = -1.088888;

constexpr double kMonitorShownFx = .75, kMonitorGoneFx = 1.85;

constexpr WindowFraction kMaskGone{.201595, .831795};
constexpr WindowFraction kTearOnFace{.55625, .756641};
constexpr double kCylinderGoneFx = -1;

constexpr kite::Vec2 kVialHome{571.72186f, 724.5042f};
constexpr WindowFraction kPointerAtSyringe{.693802, .353839};
constexpr WindowFraction kPointerNudged{.684427, .366339};

constexpr WindowFraction kDripStandGone{1.699312, .376639};
// One step of the drip per tick; the drip is over once the level is this low.
constexpr double kDripStep = 0.01;
constexpr double kDripEmpty = 0.01;

}  // namespace

// --- thermometer ---------------------------------------------------------------------

void CheckUpScene::click() {
    thermoStage = true;
    // The hand shows from the first treatment on: a child needs the hint from the start.
    dragGesture(at(kHandAtUpperButton), at(kHandToFace));
}

void CheckUpScene::drip1() {
    thermoReading1->setPosition(at(kReadingOffRight));
    thermoReading1->setVisible(true);
    thermoReading1->runAction(kite::sequence(
        kite::moveTo(0.3, at(kReadingShown)), kite::delay(0.5), kite::callFunc([this] { temp1Fun(); }),
        kite::delay(0.5), kite::callFunc([this] { temp2Fun(); }), kite::delay(0.5),
        kite::callFunc([this] { temp3Fun(); })));
}

void CheckUpScene::temp1Fun() {
    kite::audio().playEffect(kFeverSound, false);
    thermoReading1->setVisible(false);
    thermoReading2->setVisible(true);
}

void CheckUpScene::temp2Fun() {
    thermoReading3->setPosition(at(kReadingShown));
    thermoReading2->setVisible(false);
    thermoReading3->setVisible(true);
}

void CheckUpScene::temp3Fun() {
    buttonsEnabled = true;
    kite::audio().stopAllEffects();
    thermoReading3->runAction(kite::sequence(kite::delay(1), kite::moveTo(0.3, at(kReadingGone))));
}

void CheckUpScene::thermoEnd() {
    restartCelebration();
    playSparkle();
    progress = 1;
    toolComingSound();
    smileexpression();
    thermometer->runAction(
        kite::sequence(kite::moveTo(0.4, at(kThermoGone)), kite::callFunc([this] { thermoVisible(); })));
    thermometer->runAction(kite::rotateTo(0.5, 0));
}

void CheckUpScene::thermoVisible() {
    buttonsEnabled = true;
    thermoBusy = false;
    thermometer->setVisible(false);
    if (progress == 1) {
        thermoButton->setVisible(false);
        thermoStage = false;
        stethoStage = true;
        dragGesture(at(kHandAtLowerButton), at(kHandToHeart));
    } else {
        // Back without a reading: the child may try again.
        thermoButton->setVisible(true);
    }
}

// --- stethoscope ---------------------------------------------------------------------

void CheckUpScene::stethoEnd() {
    restartCelebration();
    // Ends the looping heartbeat.
    kite::audio().stopAllEffects();
    playSparkle();
    thinkingBubble->setVisible(false);
    toolComingSound();
    smileexpression();
    float monitorY = heartbeatMonitor->position().y;
    heartbeatMonitor->runAction(kite::sequence(kite::moveTo(0.5, {float(kMonitorShownFx * winSize.width), monitorY}),
                                               kite::delay(0.6),
                                               kite::moveTo(0.5, {float(kMonitorGoneFx * winSize.width), monitorY})));
    progress = 2;
    stethoscope->runAction(
        kite::sequence(kite::moveTo(0.3, {float(kToolGoneFx * winSize.width), stethoscope->position().y}),
                       kite::callFunc([this] { stethoVisible(); })));
}

void CheckUpScene::stethoVisible() {
    buttonsEnabled = true;
    stethoBusy = false;
    stethoscope->setVisible(false);
    if (progress == 2) {
        stethoButton->setVisible(false);
        trayArrival(oxygenButton, 0.15, at(checkup::kUpperTrayPlace));
        trayArrival(fanButton, 0.45, at(checkup::kLowerTrayPlace));
        stethoStage = false;
        oxygenStage = true;
        dragGesture(at(kHandAtUpperButton), at(kHandToFace));
    } else {
        stethoButton->setVisible(true);
    }
}

// --- oxygen --------------------------------------------------------------------------

void CheckUpScene::oxygen() {
    kite::audio().playEffect(kPumpSound, true);
    maskSteam->runAction(kite::sequence(kite::fadeIn(1), kite::delay(2), kite::fadeOut(2)));
    // The mist stays until the fan blows it away.
    oxySteam->runAction(kite::fadeIn(3.5));
}

void CheckUpScene::oxygenEnd() {
    restartCelebration();
    // The tissue-box button pulses from now on, still off-screen until its arrival.
    tissueBoxButton->runAction(
        kite::repeatForever(kite::sequence(kite::scaleTo(0.2, 0.8f), kite::scaleTo(0.3, 1.0f))));
    simpleexpression();
    progress = 3;
    oxygenMask->runAction(
        kite::sequence(kite::moveTo(0.3, at(kMaskGone)), kite::callFunc([this] { oxywireVisible(); })));
    // Ends the looping pump.
    kite::audio().stopAllEffects();
    // The drop grows in on the face and wobbles once.
    tearDrop->setPosition(at(kTearOnFace));
    tearDrop->runAction(kite::sequence(kite::scaleTo(0.5, 1.0f, 1.0f), kite::scaleTo(0.5, 1.0f, 0.8f),
                                       kite::scaleTo(0.5, 1.0f, 1.0f)));
    tissueBoxReady = true;
    playSparkle();
    oxygenCylinder->runAction(
        kite::moveTo(1, {float(kCylinderGoneFx * winSize.width), oxygenCylinder->position().y}));
}

void CheckUpScene::oxywireVisible() {
    buttonsEnabled = true;
    oxygenBusy = false;
    oxygenMask->setVisible(false);
    if (progress == 3) {
        oxygenButton->setVisible(false);
        oxygenStage = false;
        fanStage = true;
        tapGesture(at(kHandAtLowerButton), at(kHandTapLower), at(kHandAtLowerButton));
    } else {
        oxygenButton->setVisible(true);
    }
}

// --- fan -----------------------------------------------------------------------------

void CheckUpScene::fanstop() {
    fan->stopAllActions();
    fan->runAction(kite::sequence(kite::delay(0.5), kite::callFunc([this] { fanmove(); })));
}

void CheckUpScene::fanmove() {
    restartCelebration();
    smileexpression();
    fan->setVisible(false);
    fanButton->setVisible(false);
    machineBusy = false;
    playSparkle();
    fanStage = false;
    tissueStage = true;
    trayArrival(tissueBoxButton, 0.15, at(checkup::kUpperTrayPlace));
    trayArrival(injectionButton, 0.45, at(checkup::kLowerTrayPlace));
    tapGesture(at(kHandAtLowerButton), at(kHandTapUpper), at(kHandAtUpperTap));
}

// --- injection -----------------------------------------------------------------------

void CheckUpScene::activeInjection() {
    tissueStage = false;
    injectionStage = true;
    tapGesture(at(kHandAtLowerButton), at(kHandTapLower), at(kHandAtLowerButton));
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

void CheckUpScene::wound2Action() {
    buttonsEnabled = true;
    restartCelebration();
    playSparkle();
    smileexpression();
    vial->setVisible(false);
    syringe->setVisible(false);
    toolComingSound();
    injectionStage = false;
    dripStage = true;
    tapGesture(at(kHandAtLowerButton), at(kHandTapLower), at(kHandAtLowerButton));
    trayArrival(dripButton, 0.45, at(checkup::kDripButtonPlace));
}

// --- drip ----------------------------------------------------------------------------

void CheckUpScene::dripfluidaction() {
    // A repeat-forever of a zero-length body runs it once a tick.
    dripBag->runAction(kite::repeatForever(kite::sequence(kite::callFunc([this] { dripscaledown(); }))));
}

void CheckUpScene::dripscaledown() {
    // Compared and lowered in double precision, stored as float: from 1.0 the level takes
    // 100 steps to reach 0.01 or below, and the 101st run ends the drip.
    if (double(dripLevel) > kDripEmpty) {
        kite::log("%f", double(dripLevel));
        dripLevel = float(double(dripLevel) - kDripStep);
        dripBag->setScaleY(dripLevel);
    } else {
        dripBag->stopAllActions();
        dripmove();
    }
}

void CheckUpScene::dripmove() {
    smileexpression();
    restartCelebration();
    playSparkle();
    dripStand->runAction(
        kite::sequence(kite::moveTo(0.5, at(kDripStandGone)), kite::callFunc([this] { dripfluidvisible(); })));
    machineBusy = false;
}

void CheckUpScene::dripfluidvisible() {
    // The stand is off-screen by now: the bag is refilled out of sight.
    dripLevel = 1.0f;
    dripBag->setScaleY(1.0f);
    dripButton->setVisible(false);
    nextButton->setVisible(true);
}
