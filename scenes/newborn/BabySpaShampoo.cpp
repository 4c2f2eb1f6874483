// Tasks 1 and 2: the shampoo bottle is dragged onto the head and pours a drop; then the
// child rubs the head with a finger until a hundred bits of foam are on it.
#include "app/HandGuide.h"
#include "app/SceneSounds.h"
#include "engine/actions/Action.h"
#include "engine/audio/Audio.h"
#include "scenes/newborn/BabySpaPlaces.h"
#include "scenes/newborn/BabySpaScene.h"

using namespace spa;

// --- task 1: pour shampoo ----------------------------------------------------------------------

void BabySpaScene::pourShampoo(SpaTask done) {
    // Over the head: it tips, a drop falls, and the bottle leaves to the right for good.
    kite::audio().playEffect(sounds::kClick, false);
    dismissHand(handGuide, true);
    bottleTool.letGo();
    shampooBottle->setRotation(kBottleTilt);
    shampooDrop->setVisible(true);
    const kite::Vec2 pour = at(kBottlePour);
    // It leaves at the height it poured from, far past the right edge.
    const kite::Vec2 gone{float(kBottleGoneX * winSize.width), pour.y};
    shampooBottle->runAction(kite::sequence(kite::moveTo(0, pour), kite::delay(kBottleTiltHoldSeconds),
                                            kite::rotateTo(kBottleStandUpSeconds, 0),
                                            kite::moveTo(kBottleLeaveSeconds, gone)));
    shampooDrop->runAction(kite::sequence(kite::moveTo(kDropFallSeconds, at(kDropOnHead)),
                                          kite::callFunc([this, done] { openAfter(done); })));
}

// --- task 2: rub the shampoo in ---------------------------------------------------------------

bool BabySpaScene::rubInShampoo(kite::Vec2 p) {
    pauseHand(handGuide);
    faces.show(faceSad);
    startLoops(kScrubSound);
    addFoam(shampooFoam, "shampooFoam", kShampooFoamZ, p);
    return shampooFoam.size() == kShampooFoamToRub;
}

void BabySpaScene::shampooRubbedIn(SpaTask done) {
    // The head is all foam: quiet, the drop is used up, and the shower comes next, from
    // the next action update rather than from inside this touch.
    kite::audio().stopEffect(loopSoundId);
    quiet();
    handGuide->stopAllActions();
    shampooDrop->setOpacity(0);
    runAction(kite::sequence(kite::callFunc([this, done] {
        placeShower();
        openAfter(done);
    })));
}
