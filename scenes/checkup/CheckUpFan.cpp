// The fan: once the mist in front of the face is fully there, a tap on the fan button
// shows the turning fan, which blows the mist away; then the tissue's turn begins.
#include "app/HandGuide.h"
#include "app/SceneServices.h"
#include "app/Touch.h"
#include "engine/actions/Action.h"
#include "engine/audio/Audio.h"
#include "scenes/checkup/CheckUpPlaces.h"
#include "scenes/checkup/CheckUpScene.h"

using namespace checkup;

namespace {

constexpr const char* kFanSound = "sounds/Fan.wav";

// The tissue's gesture: a tap from the lower tray place up to the upper one.

}  // namespace

bool CheckUpScene::onFanButton(kite::Vec2 p) const {
    // The fan only starts once the mist is fully there to be blown away.
    return hits(fanButton, p) && fanButton->isVisible() && !machineBusy && oxySteam->opacity() == 255 &&
           isStage(CheckUpStage::Fan);
}

void CheckUpScene::startFan(kite::Vec2) {
    playClick();
    dismissHand();
    machineBusy = true;
    simpleexpression();
    fanButton->setVisible(false);
    fan->setVisible(true);
    kite::audio().playEffect(kFanSound, false);
    oxySteam->runAction(kite::sequence(kite::fadeOut(3), kite::callFunc([this] { fanstop(); })));
}

void CheckUpScene::fanstop() {
    fan->stopAllActions();
    fan->runAction(kite::sequence(kite::delay(0.5), kite::callFunc([this] { fanmove(); })));
}

void CheckUpScene::fanmove() {
    smileexpression();
    fan->setVisible(false);
    fanButton->setVisible(false);
    machineBusy = false;
    celebrateWithSparkle(celebration);
    trayArrival(tissueBoxButton, 0.15, at(kUpperTrayPlace));
    trayArrival(injectionButton, 0.45, at(kLowerTrayPlace));
    openAfter(CheckUpStage::Fan);
}
