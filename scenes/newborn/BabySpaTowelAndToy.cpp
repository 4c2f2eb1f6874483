// Tasks 6 and 7 and the way out: the towel rubs the water drops away, the rubber duck is
// put in the bath and the baby laughs; then the next button turns the page to the
// closing scene.
#include "app/DragTool.h"
#include "app/HandGuide.h"
#include "app/SceneFlow.h"
#include "app/Touch.h"
#include "app/WipeProgress.h"
#include "engine/actions/Action.h"
#include "engine/audio/Audio.h"
#include "scenes/newborn/BabySpaScene.h"
#include "scenes/newborn/BabySpaPlaces.h"

using namespace spa;

// --- task 6: dry the baby ----------------------------------------------------------------------

void BabySpaScene::activateTowel() {
    shower->setVisible(false);
    celebrateAt(towelButton->position());
    startGuideCycle(kGuideAtTowel, kGuideToDrops);
    towelTrue();
}

void BabySpaScene::towelTrue() {
    armedTask = SpaTask::Towel;
    towel->setTag(0);
    towel->setVisible(false);
}

void BabySpaScene::beginTowel(kite::Vec2 p) {
    if (!pickingUp(SpaTask::Towel, towelButton, p)) return;
    towel->setVisible(true);
    towel->setTag(1);
    towel->setPosition(p);
    towel->setZOrder(kToolInHandZ);
    kite::audio().playEffect(kClickSound, false);
}

void BabySpaScene::moveTowel(kite::Vec2 p) {
    if (armedTask != SpaTask::Towel || !inHand(towel)) return;
    const DragTool cloth{.tool = towel};
    cloth.follow(p);
    if (!cloth.reached(waterDrops)) return;
    dismissHand(handGuide);
    // Each move takes a little of the drops away (a fade-in still running puts them back);
    // the move after they are gone finishes the drying.
    if (WipeProgress::fadingOut(waterDrops, kDryingStep).rub() != WipeProgress::Step::Done) return;

    waterDrops->setOpacity(0);
    armedTask = SpaTask::None;
    kite::audio().stopAllEffects();
    soapScrubbing = false;
    sendHome(towel, kTowelHome, &BabySpaScene::activateDuck);
}

void BabySpaScene::endTowel() {
    if (armedTask != SpaTask::Towel || !inHand(towel)) return;
    letGoOfRubbingTool(towel, kTowelHome, &BabySpaScene::towelTrue);
}

// --- task 7: the bath toy -------------------------------------------------------------------

void BabySpaScene::activateDuck() {
    celebrateAt(toyButton->position());
    towel->setVisible(false);
    startGuideCycle(kGuideAtToy, kGuideToToyTarget);
    toyDuckFlagTrue();
}

void BabySpaScene::toyDuckFlagTrue() {
    armedTask = SpaTask::Toy;
    toy->setZOrder(kToolAtRestZ);
    toy->setVisible(false);
}

void BabySpaScene::beginToy(kite::Vec2 p) {
    if (!pickingUp(SpaTask::Toy, toyButton, p)) return;
    toy->setVisible(true);
    toy->setTag(1);
    toy->setZOrder(kToolInHandZ);
    kite::audio().playEffect(kClickSound, false);
}

void BabySpaScene::moveToy(kite::Vec2 p) {
    if (armedTask != SpaTask::Toy || !inHand(toy)) return;
    const DragTool duck{.tool = toy};
    duck.follow(p);
    if (!duck.reached(toyTarget)) return;

    // In the bath for good; the hand has shown everything and does not come back.
    armedTask = SpaTask::None;
    duck.letGo();
    dismissHand(handGuide, true);
    toy->setPosition(at(kToyInBath));
    // The baby laughs for 1.6 s, squeezing four times, then the gentle smile is back.
    faceSmile2->runAction(
        kite::sequence(kite::fadeOut(0), kite::delay(kLaughSeconds), kite::fadeIn(0)));
    faceSmile1->setOpacity(255);
    faceSmile1->setScaleY(kLaughSquash);
    faceSmile1->runAction(kite::sequence(
        kite::repeat(kite::sequence(kite::scaleTo(kLaughLegSeconds, 1, kLaughSquash), kite::scaleTo(kLaughLegSeconds, 1, 1)),
                     kLaughSqueezes),
        kite::fadeOut(0), kite::callFunc([this] { activateBall(); })));
    kite::audio().playEffect(kGiggleSound, false);
}

void BabySpaScene::endToy() {
    if (armedTask != SpaTask::Toy || !inHand(toy)) return;
    // The hand stays away.
    armedTask = SpaTask::None;
    sendHome(toy, kToyHome, &BabySpaScene::toyDuckFlagTrue);
}

// --- all done ------------------------------------------------------------------------------------

void BabySpaScene::activateBall() {
    celebrateAt(at(kWindowCentre));
    nextButton->setVisible(true);
}

void BabySpaScene::beginNext(kite::Vec2 p) {
    if (!nextButton->isVisible() || !hits(nextButton, p)) return;
    kite::audio().playEffect(kClickSound, false);
    goToScene("LastScene", kPageTurnOneSecond);
}
