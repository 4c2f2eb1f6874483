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

#include "app/HandGuide.h"
#include "engine/actions/Action.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "scenes/newborn/BabySpaScene.h"
#include "scenes/newborn/BabySpaPlaces.h"

using namespace spa;

namespace {

using S = BabySpaScene;

}  // namespace

// What tells the two rinses apart: their foam, where a rinsed bubble leaves its list, and
// whether the water drops gather meanwhile.
struct BabySpaScene::Rinse {
    std::vector<kite::Sprite*> S::*foam;
    void (S::*removeFoam)(kite::Node*);
    bool gathersDrops;
};

const BabySpaScene::Rinse& BabySpaScene::rinseNow() const {
    static constexpr Rinse shampooRinse{&S::shampooFoam, &S::removeShampoo, false};
    static constexpr Rinse soapRinse{&S::soapFoam, &S::removeSoap, true};
    return armedTask == SpaTask::RinseSoap ? soapRinse : shampooRinse;
}

// --- the shower arrives (task 3 unlocked) ---------------------------------------------------

std::span<const LayoutRow<BabySpaScene>> BabySpaScene::showerRows() {
    // Held near its top-right corner; its spray zone hangs under the finger. It waits as
    // it will after every trip home, let go (tag 0).
    static const LayoutRow<S> showerRows[] = {
        {&S::shower, "shower", imageFile(kShowerPicture), frac(kShowerHome), 0,
         {.visible = false, .anchor = {0.9f, 0.95f}, .tag = 0}},
        {&S::sprayZone, "sprayZone", imageFile(kSprayZonePicture), in(&S::shower, frac(kSprayZonePlace)), 0,
         {.visible = false, .scale = 8}},
    };
    return showerRows;
}

void BabySpaScene::placeShower() {
    placeLayout<S>(*this, winSize, showerRows());
    showParticle();
    showerTool = {.button = showerButton, .tool = shower, .home = at(kShowerHome),
                  .homeSecondsFrom = [](kite::Vec2 p) { return double(p.x + p.y) / 3300; }, .heldZ = kToolInHandZ,
                  .restZ = kToolAtRestZ, .pickUpSound = kShowerSound, .toFinger = true};
}

// --- either rinse -------------------------------------------------------------------------------

bool BabySpaScene::spray(kite::Vec2) {
    const Rinse& rinse = rinseNow();
    // The water and the crying start with the first move of each touch.
    if (!loopsPlaying) showerSpray->reset();
    startLoops(kShowerSound);

    // Foam lies in the layer, the spray zone in the shower: one transform for all of them.
    std::vector<kite::Sprite*>& foam = this->*rinse.foam;
    const kite::AffineTransform intoShower = shower->nodeToParentTransform().inverse();
    const kite::Rect sprayBox = sprayZone->boundingBox();
    bool underSpray = false;
    for (auto f = foam.rbegin(); f != foam.rend(); ++f) {
        kite::Sprite* bubble = *f;
        if (!sprayBox.containsPoint(intoShower.apply(bubble->position()))) continue;
        underSpray = true;
        // Opacity 0 marks a sprite as rinsed; its fade-out still runs from full opacity.
        if (bubble->opacity() != 255) continue;
        bubble->setOpacity(0);
        bubble->runAction(kite::sequence(
            kite::fadeOut(kFoamFadeSeconds), kite::delay(kFoamGoneAfterFadeSeconds),
            kite::callFuncN([this, remove = rinse.removeFoam](kite::Node* n) { (this->*remove)(n); })));
    }
    if (underSpray) {
        pauseHand(handGuide);
        if (rinse.gathersDrops) gatherDrops();
    }
    return foam.empty();
}

void BabySpaScene::rinsed(SpaTask done) {
    // All rinsed: quiet, the resting face, and the shower goes home quickly and hides.
    kite::audio().stopEffect(loopSoundId);
    quiet();
    dismissHand(handGuide);
    faces.show(faceSmile2);
    showerTool.sendHomeIn(kShowerBackAfterRinseSeconds, [this, done] {
        shower->setVisible(false);
        openAfter(done);
    });
    showerSpray->stop();
}

void BabySpaScene::removeShampoo(kite::Node* foam) {
    std::erase_if(shampooFoam, [foam](const kite::Sprite* s) { return s == foam; });
}

void BabySpaScene::removeSoap(kite::Node* foam) {
    std::erase_if(soapFoam, [foam](const kite::Sprite* s) { return s == foam; });
}
