// Task 4: the soap is picked up from its button and rubbed over the baby's body; every
// move with the soap on the body leaves a bit of foam, two hundred in all.
#include "app/HandGuide.h"
#include "engine/audio/Audio.h"
#include "scenes/newborn/BabySpaPlaces.h"
#include "scenes/newborn/BabySpaScene.h"

using namespace spa;

bool BabySpaScene::soapBody(kite::Vec2 p) {
    pauseHand(handGuide);
    startLoops(kScrubSound);
    faces.show(faceSad);
    addFoam(soapFoam, "soapFoam", kSoapFoamZ, p);
    return soapFoam.size() == kSoapFoamToRub;
}

void BabySpaScene::soaped(SpaTask done) {
    // Soaped all over: quiet, and the soap goes home, where it stays in sight.
    kite::audio().stopEffect(loopSoundId);
    quiet();
    dismissHand(handGuide);
    soapTool.sendHome([this, done] { openAfter(done); });
}
