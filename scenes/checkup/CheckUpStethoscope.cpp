// The stethoscope: dragged (inside its rectangle) onto the marker over the heart, it
// settles there while the heartbeat is heard and a thought bubble shows a pulsing heart;
// then the monitor slides through, the stethoscope flies off and the oxygen's turn
// begins. Let go too early, it slides back onto the tray.
#include "app/SceneServices.h"
#include "engine/actions/Action.h"
#include "engine/audio/Audio.h"
#include "scenes/checkup/CheckUpPlaces.h"
#include "scenes/checkup/CheckUpScene.h"

using namespace checkup;

namespace {

constexpr const char* kHeartbeatSound = "sounds/heart beat.wav";

// Where to listen, and the place the stethoscope settles on.
constexpr WindowFraction kListenPlace{.633105, .579386};
constexpr WindowFraction kStethoSettled{.589095, .584855};

constexpr double kMonitorShownFx = .75, kMonitorGoneFx = 1.85;
// Finished tools fly off to the left, past the tray.
constexpr double kToolGoneFx = -1.088888;

}  // namespace

void CheckUpScene::showListenPlace() {
    // The marker now shows where to listen.
    pointMarker->setPosition(at(kListenPlace));
    pointMarker->setVisible(true);
}

void CheckUpScene::hideListenPlace() { pointMarker->setVisible(false); }

void CheckUpScene::stethoscopeOnHeart() {
    thinkingBubble->setVisible(true);
    kite::audio().playEffect(kHeartbeatSound, true);
    pointMarker->setVisible(false);
    stethoscope->runAction(kite::sequence(kite::moveTo(0.3, at(kStethoSettled)), kite::delay(3),
                                          kite::callFunc([this] { stethoEnd(); })));
}

void CheckUpScene::stethoEnd() {
    // Ends the looping heartbeat.
    kite::audio().stopAllEffects();
    celebrateWithSparkle(celebration);
    thinkingBubble->setVisible(false);
    toolComingSound();
    smileexpression();
    const float monitorY = heartbeatMonitor->position().y;
    heartbeatMonitor->runAction(kite::sequence(kite::moveTo(0.5, {float(kMonitorShownFx * winSize.width), monitorY}),
                                               kite::delay(0.6),
                                               kite::moveTo(0.5, {float(kMonitorGoneFx * winSize.width), monitorY})));
    progress = 2;
    stethoscope->runAction(
        kite::sequence(kite::moveTo(0.3, {float(kToolGoneFx * winSize.width), stethoscope->position().y}),
                       kite::callFunc([this] { stethoVisible(); })));
}

void CheckUpScene::stethoVisible() {
    if (!trayToolBack(CheckUpStage::Stethoscope)) return;
    trayArrival(oxygenButton, 0.15, at(kUpperTrayPlace));
    trayArrival(fanButton, 0.45, at(kLowerTrayPlace));
    openAfter(CheckUpStage::Stethoscope);
}
