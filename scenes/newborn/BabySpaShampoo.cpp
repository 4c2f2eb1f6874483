// Tasks 1 and 2: the shampoo bottle is dragged onto the head and pours a drop; then the
// child rubs the head with a finger until a hundred bits of foam are on it.
#include "app/DragTool.h"
#include "app/HandGuide.h"
#include "app/SceneSounds.h"
#include "engine/actions/Action.h"
#include "engine/audio/Audio.h"
#include "scenes/newborn/BabySpaBath.h"
#include "scenes/newborn/BabySpaPlaces.h"

namespace spa {

// --- task 1: pour shampoo ----------------------------------------------------------------------

void pourShampoo(SpaBath& b, DragTool* bottleTool) {
    // Over the head: it tips, a drop falls, and the bottle leaves to the right for good.
    kite::audio().playEffect(sounds::kClick, false);
    dismissHand(b.handGuide, true);
    bottleTool->letGo();
    kite::Sprite* bottle = bottleTool->tool;
    bottle->setRotation(kBottleTilt);
    b.shampooDrop->setVisible(true);
    const kite::Vec2 pour = b.at(kBottlePour);
    // It leaves at the height it poured from, far past the right edge.
    const kite::Vec2 gone{float(kBottleGoneX * b.winSize.width), pour.y};
    bottle->runAction(kite::sequence(kite::moveTo(0, pour), kite::delay(kBottleTiltHoldSeconds),
                                     kite::rotateTo(kBottleStandUpSeconds, 0), kite::moveTo(kBottleLeaveSeconds, gone)));
    b.shampooDrop->runAction(
        kite::sequence(kite::moveTo(kDropFallSeconds, b.at(kDropOnHead)), kite::callFunc([&b] { b.openNext(); })));
}

// --- task 2: rub the shampoo in ---------------------------------------------------------------

bool rubInShampoo(SpaBath& b, DragTool*, kite::Vec2 p) {
    pauseHand(b.handGuide);
    b.faces.show(b.faceSad);
    b.startLoops(kScrubSound);
    b.addFoam(b.shampooFoam, "shampooFoam", kShampooFoamZ, p);
    return b.shampooFoam.size() == kShampooFoamToRub;
}

void shampooRubbedIn(SpaBath& b, DragTool*) {
    // The head is all foam: quiet, the drop is used up, and the shower comes next, from
    // the next action update rather than from inside this touch.
    b.quietAfterWork();
    b.handGuide->stopAllActions();
    b.shampooDrop->setOpacity(0);
    b.layer->runAction(kite::sequence(kite::callFunc([&b] { b.openNext(); })));
}

}  // namespace spa
