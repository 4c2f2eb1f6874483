// Task 4: the soap is picked up from its button and rubbed over the baby's body; every
// move with the soap on the body leaves a bit of foam, two hundred in all.
#include "app/DragTool.h"
#include "app/HandGuide.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "scenes/newborn/BabySpaScene.h"
#include "scenes/newborn/BabySpaPlaces.h"

using namespace spa;

void BabySpaScene::activateSoapIcon() {
    celebrateAt(soapButton->position());
    shower->setVisible(false);
    startGuideCycle(kGuideAtSoap, kGuideToBody);
    soapIconFlagTrue();
}

void BabySpaScene::soapIconFlagTrue() {
    kite::log("%s", "avhlvaksfsajga");
    armedTask = SpaTask::Soap;
    soap->setZOrder(kToolAtRestZ);
    soap->setVisible(false);
}

void BabySpaScene::beginSoap(kite::Vec2 p) {
    if (!pickingUp(SpaTask::Soap, soapButton, p)) return;
    soap->setVisible(true);
    soap->stopAllActions();
    soap->setScale(1);
    soap->setTag(1);
    soap->setZOrder(kToolInHandZ);
    kite::audio().playEffect(kClickSound, false);
}

void BabySpaScene::moveSoap(kite::Vec2 p) {
    if (armedTask != SpaTask::Soap || !inHand(soap)) return;
    const DragTool bar{.tool = soap};
    bar.follow(p);
    if (!bar.reached(bodyZone)) return;

    pauseGuide();
    kite::Audio& audio = kite::audio();
    // The scrub and the crying start with the first step of each touch.
    if (!soapScrubbing) {
        audio.stopEffect(scrubSoundId);
        soapScrubbing = true;
        scrubSoundId = audio.playEffect(kScrubSound, true);
        audio.playEffect(kCrySound, true);
    }
    faceCrying();
    addFoam(soapFoam, "soapFoam", kSoapFoamZ, p);
    if (soapFoam.size() != kSoapFoamToRub) return;

    // Soaped all over: quiet, and the soap goes home, where it stays in sight.
    audio.stopEffect(scrubSoundId);
    audio.stopAllEffects();
    soapScrubbing = false;
    dismissHand(handGuide);
    armedTask = SpaTask::None;
    sendHome(soap, kSoapHome, &BabySpaScene::activateShowerSoap);
}

void BabySpaScene::endSoap() {
    if (armedTask != SpaTask::Soap || !inHand(soap)) return;
    letGoOfRubbingTool(soap, kSoapHome, &BabySpaScene::soapIconFlagTrue);
}
