// Tasks 1 and 2: the shampoo bottle is dragged onto the head and pours a drop; then the
// child rubs the head with a finger until a hundred bits of foam are on it.
#include <utility>

#include "app/DragTool.h"
#include "app/HandGuide.h"
#include "app/Touch.h"
#include "engine/actions/Action.h"
#include "engine/audio/Audio.h"
#include "scenes/newborn/BabySpaScene.h"
#include "scenes/newborn/BabySpaPlaces.h"

using namespace spa;

// --- task 1: pour shampoo ----------------------------------------------------------------------

void BabySpaScene::beginShampooBottle(kite::Vec2 p) {
    if (!pickingUp(SpaTask::Shampoo, shampooButton, p)) return;
    // It stays on its button until the finger moves.
    shampooBottle->setVisible(true);
    shampooBottle->setTag(1);
    shampooBottle->setZOrder(kToolInHandZ);
    kite::audio().playEffect(kClickSound, false);
}

void BabySpaScene::moveShampooBottle(kite::Vec2 p) {
    if (armedTask != SpaTask::Shampoo || !inHand(shampooBottle)) return;
    const DragTool bottle{.tool = shampooBottle};
    bottle.follow(p);
    if (!bottle.reached(headZone)) return;

    // Over the head: it tips, a drop falls, and the bottle leaves to the right for good.
    kite::audio().playEffect(kClickSound, false);
    dismissHand(handGuide, true);
    bottle.letGo();
    armedTask = SpaTask::None;
    shampooBottle->setRotation(kBottleTilt);
    shampooDrop->setVisible(true);
    const kite::Vec2 pour = at(kBottlePour);
    // It leaves at the height it poured from, far past the right edge.
    const kite::Vec2 gone{float(kBottleGoneX * winSize.width), pour.y};
    shampooBottle->runAction(kite::sequence(kite::moveTo(0, pour), kite::delay(kBottleTiltHoldSeconds),
                                            kite::rotateTo(kBottleStandUpSeconds, 0),
                                            kite::moveTo(kBottleLeaveSeconds, gone)));
    shampooDrop->runAction(kite::sequence(kite::moveTo(kDropFallSeconds, at(kDropOnHead)),
                                          kite::callFunc([this] { activateSpongeShampoo(); })));
}

void BabySpaScene::endShampooBottle() {
    if (armedTask != SpaTask::Shampoo || !inHand(shampooBottle)) return;
    resumeGuide();
    armedTask = SpaTask::None;
    sendHome(shampooBottle, kBottleHome, &BabySpaScene::IconShampooTrue);
}

void BabySpaScene::IconShampooTrue() {
    armedTask = SpaTask::Shampoo;
    shampooBottle->setZOrder(kToolAtRestZ);
    shampooBottle->setVisible(false);
}

// --- task 2: rub the shampoo in ---------------------------------------------------------------

void BabySpaScene::activateSpongeShampoo() {
    celebrateAt(shampooDrop->position());
    // The hand rubs to and fro beside the head.
    handGuide->setRotation(0);
    showTapMime(handGuide, at(kGuideRubFrom), at(kGuideRubTo), at(kGuideRubFrom),
                {.tilt = 0, .legSeconds = kGuideRubLegSeconds});
    spongeShampooTrue();
}

void BabySpaScene::spongeShampooTrue() { armedTask = SpaTask::RubShampoo; }

void BabySpaScene::rubShampoo(kite::Vec2 p) {
    if (armedTask != SpaTask::RubShampoo || !hits(headZone, p)) return;
    pauseGuide();
    faceCrying();
    kite::Audio& audio = kite::audio();
    // The scrub and the crying start with the first step of each touch.
    if (!shampooScrubbing) {
        audio.stopEffect(scrubSoundId);
        shampooScrubbing = true;
        scrubSoundId = audio.playEffect(kScrubSound, true);
        audio.playEffect(kCrySound, true);
    }
    addFoam(shampooFoam, "shampooFoam", kShampooFoamZ, p);
    if (shampooFoam.size() != kShampooFoamToRub) return;

    // The head is all foam: quiet, the drop is used up, and the shower comes next, from
    // the next action update rather than from inside this touch.
    audio.stopEffect(scrubSoundId);
    audio.stopAllEffects();
    shampooScrubbing = false;
    armedTask = SpaTask::None;
    handGuide->stopAllActions();
    shampooDrop->setOpacity(0);
    runAction(kite::sequence(kite::callFunc([this] { activateShowerShampoo(); })));
}

void BabySpaScene::endRubShampoo() {
    if (armedTask != SpaTask::RubShampoo) return;
    kite::audio().stopAllEffects();
    shampooScrubbing = false;
    // Rubbing may go on from the next action update, with the next touch.
    armedTask = SpaTask::None;
    runAction(kite::sequence(kite::callFunc([this] { spongeShampooTrue(); })));
    resumeGuide();
}
