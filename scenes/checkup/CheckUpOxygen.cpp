// The oxygen: the mask is dragged (inside its rectangle) onto the face, the cylinder
// slides in, and a tap on its pulsing on-button starts the pump; mist gathers in front of
// the face. When the oxygen is done the mask leaves, a tear drop grows on the face and
// the fan's turn begins. Let go too early, the mask slides back beside its button.
#include "app/SceneServices.h"
#include "app/Touch.h"
#include "engine/actions/Action.h"
#include "engine/audio/Audio.h"
#include "scenes/checkup/CheckUpPlaces.h"
#include "scenes/checkup/CheckUpScene.h"

using namespace checkup;

namespace {

constexpr const char* kPumpSound = "sounds/pump.wav";

constexpr WindowFraction kMaskOnFace{.459408, .752329};
constexpr WindowFraction kCylinderPlace{.115799, .140825};
constexpr WindowFraction kMaskGone{.201595, .831795};
constexpr WindowFraction kTearOnFace{.55625, .756641};
constexpr double kCylinderGoneFx = -1;

}  // namespace

void CheckUpScene::maskOnFace() {
    oxygenCylinder->stopAllActions();
    oxygenReady = true;
    toolComingSound();
    oxygenMask->runAction(kite::sequence(kite::moveTo(0.3, at(kMaskOnFace)), kite::delay(3)));
    oxygenCylinder->runAction(kite::sequence(kite::delay(0.5), kite::moveTo(0.5, at(kCylinderPlace))));
}

bool CheckUpScene::onOxygenOnButton(kite::Vec2 p) const {
    // The on-button is a child of the cylinder: the touch is tested in the cylinder's space.
    return isStage(CheckUpStage::Oxygen) && oxygenReady && hits(oxygenOnButton, oxygenCylinder->convertToNodeSpace(p));
}

void CheckUpScene::startOxygen(kite::Vec2) {
    oxygenOnButton->stopAllActions();
    playClick();
    oxygenOnButton->runAction(kite::sequence(kite::scaleTo(0.1, 0.8f), kite::scaleTo(0.1, 1.0f)));
    oxygenMask->runAction(kite::sequence(kite::callFunc([this] { oxygen(); }), kite::delay(3),
                                         kite::callFunc([this] { oxygenEnd(); })));
    oxygenReady = false;
}

void CheckUpScene::oxygen() {
    kite::audio().playEffect(kPumpSound, true);
    maskSteam->runAction(kite::sequence(kite::fadeIn(1), kite::delay(2), kite::fadeOut(2)));
    // The mist stays until the fan blows it away.
    oxySteam->runAction(kite::fadeIn(3.5));
}

void CheckUpScene::oxygenEnd() {
    // The tissue-box button pulses from now on, still off-screen until its arrival.
    tissueBoxButton->runAction(scaleLoop(0.8f, 0.2, 1.0f, 0.3).action());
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
    celebrateWithSparkle(celebration);
    oxygenCylinder->runAction(
        kite::moveTo(1, {float(kCylinderGoneFx * winSize.width), oxygenCylinder->position().y}));
}

void CheckUpScene::oxywireVisible() {
    if (trayToolBack(CheckUpStage::Oxygen)) openAfter(CheckUpStage::Oxygen);
}
