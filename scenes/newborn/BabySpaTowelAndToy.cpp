// Tasks 6 and 7 and the way out: the towel rubs the water drops away, the rubber duck is
// put in the bath and the baby laughs; then the next button turns the page to the
// closing scene.
#include "app/HandGuide.h"
#include "app/SceneFlow.h"
#include "app/SceneSounds.h"
#include "app/Touch.h"
#include "app/WipeProgress.h"
#include "engine/actions/Action.h"
#include "engine/audio/Audio.h"
#include "scenes/newborn/BabySpaPlaces.h"
#include "scenes/newborn/BabySpaScene.h"

using namespace spa;

// --- task 6: dry the baby ----------------------------------------------------------------------

// Each move takes a little of the drops away (a fade-in still running puts them back);
// the move after they are gone finishes the drying.
bool BabySpaScene::dryDrops(kite::Vec2) {
    dismissHand(handGuide);
    return WipeProgress::fadingOut(waterDrops, kDryingStep).rub() == WipeProgress::Step::Done;
}

void BabySpaScene::dried(SpaTask done) {
    waterDrops->setOpacity(0);
    quiet();
    towelTool.sendHome([this, done] {
        towel->setVisible(false);
        openAfter(done);
    });
}

// --- task 7: the bath toy -------------------------------------------------------------------

void BabySpaScene::toyInBath(SpaTask done) {
    // In the bath for good; the hand has shown everything and does not come back.
    toyTool.letGo();
    dismissHand(handGuide, true);
    toy->setPosition(at(kToyInBath));
    // The baby laughs for 1.6 s, squeezing four times, then the gentle smile is back.
    faceSmile2->runAction(kite::sequence(kite::fadeOut(0), kite::delay(kLaughSeconds), kite::fadeIn(0)));
    faceSmile1->setOpacity(255);
    faceSmile1->setScaleY(kLaughSquash);
    faceSmile1->runAction(kite::sequence(
        kite::repeat(kite::sequence(kite::scaleTo(kLaughLegSeconds, 1, kLaughSquash), kite::scaleTo(kLaughLegSeconds, 1, 1)),
                     kLaughSqueezes),
        kite::fadeOut(0), kite::callFunc([this, done] { openAfter(done); })));
    kite::audio().playEffect(kGiggleSound, false);
}

// --- all done ------------------------------------------------------------------------------------

bool BabySpaScene::onNext(kite::Vec2 p) const { return nextButton->isVisible() && hits(nextButton, p); }

void BabySpaScene::goNext(kite::Vec2) {
    kite::audio().playEffect(sounds::kClick, false);
    goToScene("LastScene", kPageTurnOneSecond);
}
