// The thermometer, the first treatment: its button opens once it has landed on the tray;
// the thermometer is dragged onto the face, the three reading panels slide in and change,
// then it flies off and the stethoscope's turn begins. Let go too early, it slides back
// onto the tray and the child tries again.
#include "app/SceneServices.h"
#include "engine/actions/Action.h"
#include "engine/audio/Audio.h"
#include "scenes/checkup/CheckUpPlaces.h"
#include "scenes/checkup/CheckUpScene.h"

using namespace checkup;

namespace {

constexpr const char* kFeverSound = "sounds/fever thermometer.wav";

constexpr WindowFraction kThermoOnFace{.488054, .704257};
constexpr float kThermoTilt = 130;
constexpr WindowFraction kReadingGone{1.949258, .519919};
// Finished, it flies off to the left, past the tray.
constexpr WindowFraction kThermoGone{-1.088888, .635312};

}  // namespace

void CheckUpScene::click() {
    // The hand shows from the first treatment on: a child needs the hint from the start.
    openStage(CheckUpStage::Thermometer);
}

void CheckUpScene::hideLastReading() { thermoReading3->setVisible(false); }

void CheckUpScene::thermometerOnFace() {
    simpleexpression();
    thermometer->runAction(kite::sequence(kite::delay(0.5), kite::callFunc([this] { drip1(); })));
    thermometer->runAction(kite::sequence(kite::moveTo(0.3, at(kThermoOnFace)), kite::delay(3),
                                          kite::callFunc([this] { thermoEnd(); })));
    thermometer->runAction(kite::rotateTo(0.5, kThermoTilt));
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
    celebrateWithSparkle(celebration);
    progress = 1;
    toolComingSound();
    smileexpression();
    thermometer->runAction(
        kite::sequence(kite::moveTo(0.4, at(kThermoGone)), kite::callFunc([this] { thermoVisible(); })));
    thermometer->runAction(kite::rotateTo(0.5, 0));
}

void CheckUpScene::thermoVisible() {
    if (trayToolBack(CheckUpStage::Thermometer)) openAfter(CheckUpStage::Thermometer);
}
