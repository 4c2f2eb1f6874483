// The drip, the last treatment: a tap on the drip button brings the stand in and sends
// the tray away; the fluid sinks one step a tick until the bag is empty, the stand leaves
// and the next control shows.
#include "app/SceneServices.h"
#include "app/Touch.h"
#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "scenes/checkup/CheckUpPlaces.h"
#include "scenes/checkup/CheckUpScene.h"

using namespace checkup;

namespace {

constexpr WindowFraction kDripStandPlace{.664156, .449881};
constexpr double kTrayExitFx = -1.5;
// One step of the drip per tick; the drip is over once the level is this low.
constexpr double kDripStep = 0.01;
constexpr double kDripEmpty = 0.01;

}  // namespace

bool CheckUpScene::onDripButton(kite::Vec2 p) const {
    return hits(dripButton, p) && dripButton->isVisible() && !dripUsed && !machineBusy && isStage(CheckUpStage::Drip);
}

void CheckUpScene::startDrip(kite::Vec2) {
    playClick();
    dismissHand();
    dripButton->setVisible(false);
    machineBusy = true;
    // From here on no earlier tool can be used any more: every treatment is closed.
    stage = CheckUpStage::None;
    simpleexpression();
    dripUsed = true;
    simpleexpression();
    dripStand->runAction(kite::sequence(kite::moveTo(0.5, at(kDripStandPlace)),
                                        kite::callFunc([this] { simpleexpression(); }), kite::delay(0.8),
                                        kite::callFunc([this] { simpleexpression(); })));
    dripBag->runAction(kite::sequence(kite::delay(0.6), kite::callFunc([this] { dripfluidaction(); })));
    tray->runAction(kite::moveTo(0.5, {float(kTrayExitFx * winSize.width), tray->position().y}));
}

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
    celebrateWithSparkle(celebration);
    dripStand->runAction(
        kite::sequence(kite::moveTo(0.5, at(kDripStandAway)), kite::callFunc([this] { dripfluidvisible(); })));
    machineBusy = false;
}

void CheckUpScene::dripfluidvisible() {
    // The stand is off-screen by now: the bag is refilled out of sight.
    dripLevel = 1.0f;
    dripBag->setScaleY(1.0f);
    dripButton->setVisible(false);
    nextButton->setVisible(true);
}
