// Tasks 3 and 5: the shower. It is built when the shampoo is rubbed in; picked up from its
// button it sprays, and every foam sprite under the spray fades and leaves its list. When
// the list is empty the rinse is done on the next move, with the shower still in the hand.
// While the soap is rinsed off, water drops gather on the baby.
//
// Cost of one move while rinsing: one transform into the shower's space, then a point-in-
// box test per foam sprite still in the task's list (at most 100 or 200), and an action
// for each sprite hit for the first time. Nothing else in the layer is looked at.
#include <algorithm>
#include <utility>

#include "app/DragTool.h"
#include "app/HandGuide.h"
#include "engine/actions/Action.h"
#include "engine/audio/Audio.h"
#include "scenes/newborn/BabySpaScene.h"
#include "scenes/newborn/BabySpaPlaces.h"

using namespace spa;

struct BabySpaScene::Rinse {
    SpaTask task;
    std::vector<kite::Sprite*> BabySpaScene::*foam;
    // Runs on a rinsed foam sprite once it has faded.
    void (BabySpaScene::*removeFoam)(kite::Node*);
    // The next task's unlocker, once the shower is back after the rinse.
    void (BabySpaScene::*rinsed)();
    // Re-arms the rinse when the shower is back after an early release.
    void (BabySpaScene::*backOnButton)();
    bool gathersDrops;
};

const BabySpaScene::Rinse& BabySpaScene::rinseOf(SpaTask rinseTask) {
    using S = BabySpaScene;
    static const Rinse shampooRinse{SpaTask::RinseShampoo, &S::shampooFoam, &S::removeShampoo,
                                    &S::activateSoapIcon,   &S::showerShampooFlagTrue, false};
    static const Rinse soapRinse{SpaTask::RinseSoap, &S::soapFoam,           &S::removeSoap,
                                 &S::activateTowel,  &S::showerSoapFlagTrue, true};
    return rinseTask == SpaTask::RinseSoap ? soapRinse : shampooRinse;
}

// --- the shower arrives (task 3 unlocked) ---------------------------------------------------

void BabySpaScene::activateShowerShampoo() {
    celebrateAt(showerButton->position());
    startGuideCycle(kGuideAtShower, kGuideToShampooFoam);

    using S = BabySpaScene;
    // Held near its top-right corner; its spray zone hangs under the finger.
    static const LayoutRow<S> showerRows[] = {
        {&S::shower, "shower", imageFile("spa scene/shawer-2.png"), frac(kShowerHome), 0,
         {.visible = false, .anchor = {0.9f, 0.95f}}},
        {&S::sprayZone, "sprayZone", imageFile("1.png"), in(&S::shower, frac(kSprayZonePlace)), 0,
         {.visible = false, .scale = 8}},
    };
    placeLayout<S>(*this, winSize, showerRows);
    showParticle();
    showerShampooFlagTrue();
}

void BabySpaScene::showerShampooFlagTrue() {
    armedTask = SpaTask::RinseShampoo;
    shower->setTag(0);
    shower->setVisible(false);
}

// --- either rinse -------------------------------------------------------------------------------

void BabySpaScene::beginShower(kite::Vec2 p, SpaTask rinseTask) {
    if (!pickingUp(rinseTask, showerButton, p)) return;
    shower->setVisible(true);
    shower->setTag(1);
    shower->setPosition(p);
    shower->setZOrder(kToolInHandZ);
    showerSpray->reset();
    kite::audio().playEffect(kShowerSound, false);
}

void BabySpaScene::moveShower(kite::Vec2 p, SpaTask rinseTask) {
    if (armedTask != rinseTask || !inHand(shower)) return;
    const Rinse& rinse = rinseOf(rinseTask);
    shower->setPosition(p);
    kite::Audio& audio = kite::audio();
    // The water and the crying start with the first move of each touch.
    if (!showerRunning) {
        showerRunning = true;
        showerSpray->reset();
        audio.stopEffect(showerSoundId);
        showerSoundId = audio.playEffect(kShowerSound, true);
        audio.playEffect(kCrySound, true);
    }

    // Foam lies in the layer, the spray zone in the shower: one transform for all of them.
    std::vector<kite::Sprite*>& foam = this->*rinse.foam;
    const kite::AffineTransform intoShower = shower->nodeToParentTransform().inverse();
    const kite::Rect spray = sprayZone->boundingBox();
    bool underSpray = false;
    for (auto f = foam.rbegin(); f != foam.rend(); ++f) {
        kite::Sprite* bubble = *f;
        if (!spray.containsPoint(intoShower.apply(bubble->position()))) continue;
        underSpray = true;
        // Opacity 0 marks a sprite as rinsed; its fade-out still runs from full opacity.
        if (bubble->opacity() != 255) continue;
        bubble->setOpacity(0);
        bubble->runAction(kite::sequence(
            kite::fadeOut(kFoamFadeSeconds), kite::delay(kFoamGoneAfterFadeSeconds),
            kite::callFuncN([this, remove = rinse.removeFoam](kite::Node* n) { (this->*remove)(n); })));
    }
    if (underSpray) {
        pauseGuide();
        if (rinse.gathersDrops) gatherDrops();
    }
    if (!foam.empty()) return;

    // All rinsed: quiet, the resting face, and the shower goes home quickly.
    audio.stopEffect(showerSoundId);
    showerRunning = false;
    audio.stopAllEffects();
    dismissHand(handGuide);
    armedTask = SpaTask::None;
    faceResting();
    const DragTool back{.tool = shower, .home = at(kShowerHome), .homeSeconds = kShowerBackAfterRinseSeconds};
    back.sendHome([this, next = rinse.rinsed] { (this->*next)(); });
    showerSpray->stop();
}

void BabySpaScene::endShower(SpaTask rinseTask) {
    if (armedTask != rinseTask || !inHand(shower)) return;
    kite::audio().stopAllEffects();
    showerRunning = false;
    resumeGuide();
    showerSpray->stop();
    armedTask = SpaTask::None;
    sendHome(shower, kShowerHome, rinseOf(rinseTask).backOnButton);
}

void BabySpaScene::removeShampoo(kite::Node* foam) {
    std::erase_if(shampooFoam, [foam](const kite::Sprite* s) { return s == foam; });
}

// --- the soap rinse (task 5) ------------------------------------------------------------------

void BabySpaScene::activateShowerSoap() {
    celebrateAt(showerButton->position());
    startGuideCycle(kGuideAtShower, kGuideToBody);
    showerSoapFlagTrue();
}

void BabySpaScene::showerSoapFlagTrue() {
    armedTask = SpaTask::RinseSoap;
    shower->setZOrder(kToolAtRestZ);
    shower->setVisible(false);
}

void BabySpaScene::removeSoap(kite::Node* foam) {
    std::erase_if(soapFoam, [foam](const kite::Sprite* s) { return s == foam; });
}
