// Tasks 6 and 7: the towel rubs the water drops away, then the rubber duck is put in the
// bath and the baby laughs.
#include "app/DragTool.h"
#include "app/HandGuide.h"
#include "app/WipeProgress.h"
#include "engine/actions/Action.h"
#include "engine/audio/Audio.h"
#include "scenes/newborn/BabySpaBath.h"
#include "scenes/newborn/BabySpaPlaces.h"

namespace spa {

// --- task 6: dry the baby ----------------------------------------------------------------------

// Each move takes a little of the drops away (a fade-in still running puts them back);
// the move after they are gone finishes the drying.
bool dryDrops(SpaBath& b, DragTool*, kite::Vec2) {
    dismissHand(b.handGuide);
    return WipeProgress::fadingOut(b.waterDrops, kDryingStep).rub() == WipeProgress::Step::Done;
}

void dried(SpaBath& b, DragTool* towel) {
    b.waterDrops->setOpacity(0);
    b.quiet();
    towel->sendHome([&b, towel] {
        towel->tool->setVisible(false);
        b.openNext();
    });
}

// --- task 7: the bath toy -------------------------------------------------------------------

void toyInBath(SpaBath& b, DragTool* toy) {
    // In the bath for good; the hand has shown everything and does not come back.
    toy->letGo();
    dismissHand(b.handGuide, true);
    toy->tool->setPosition(b.at(kToyInBath));
    // The baby laughs for 1.6 s, squeezing four times, then the gentle smile is back.
    b.faceSmile2->runAction(kite::sequence(kite::fadeOut(0), kite::delay(kLaughSeconds), kite::fadeIn(0)));
    b.faceSmile1->setOpacity(255);
    b.faceSmile1->setScaleY(kLaughSquash);
    b.faceSmile1->runAction(kite::sequence(
        kite::repeat(kite::sequence(kite::scaleTo(kLaughLegSeconds, 1, kLaughSquash), kite::scaleTo(kLaughLegSeconds, 1, 1)),
                     kLaughSqueezes),
        kite::fadeOut(0), kite::callFunc([&b] { b.openNext(); })));
    kite::audio().playEffect(kGiggleSound, false);
}

}  // namespace spa
