// Tasks 3 and 5: the shower. It is made when the first rinse opens; picked up from its
// button it sprays, and every foam sprite under the spray fades and leaves its list. When
// the list is empty the rinse is done on the next move, with the shower still in the hand.
// While the soap is rinsed off, water drops gather on the baby.
//
// Cost of one move while rinsing: one transform into the shower's space, then a point-in-
// box test per foam sprite still in the task's list (at most 100 or 200), and an action
// for each sprite hit for the first time. Nothing else in the layer is looked at.
#include <algorithm>
#include <memory>
#include <utility>

#include "app/DragTool.h"
#include "app/HandGuide.h"
#include "engine/actions/Action.h"
#include "engine/audio/Audio.h"
#include "scenes/newborn/BabySpaBath.h"
#include "scenes/newborn/BabySpaPlaces.h"

namespace spa {

namespace {

constexpr float kSprayScale = 0.6f;
constexpr float kSprayStartSize = 3, kSprayEndSize = 50;
constexpr float kSprayRate = 600;
constexpr kite::Vec2 kSprayGravity{0, -700};
constexpr float kSprayRadialAcceleration = 500;
constexpr float kSprayTurn = -60;

// --- a rinsed foam sprite has faded: it leaves its list (and stays, invisible) -----------------

void removeFrom(std::vector<kite::Sprite*>& list, kite::Node* foam) {
    std::erase_if(list, [foam](const kite::Sprite* s) { return s == foam; });
}
void removeShampoo(SpaBath& b, kite::Node* foam) { removeFrom(b.shampooFoam, foam); }
void removeSoap(SpaBath& b, kite::Node* foam) { removeFrom(b.soapFoam, foam); }

// What tells the two rinses apart: their foam, where a rinsed bubble leaves its list, and
// whether the water drops gather meanwhile.
struct Rinse {
    std::vector<kite::Sprite*> SpaBath::*foam;
    void (*removeFoam)(SpaBath&, kite::Node*);
    bool gathersDrops;
};
constexpr Rinse kShampooRinse{&SpaBath::shampooFoam, removeShampoo, false};
constexpr Rinse kSoapRinse{&SpaBath::soapFoam, removeSoap, true};

// The spray on the shower, stopped; once, when the shower is made.
void showParticle(SpaBath& b, kite::Sprite* shower) {
    std::unique_ptr<kite::ParticleSystem> spray = kite::ParticleSystem::create("showerParticle.plist");
    spray->setName("showerSpray");
    spray->setPosition(b.at(kSprayPlace));
    spray->setScale(kSprayScale);
    spray->setStartSize(kSprayStartSize);
    spray->setEndSize(kSprayEndSize);
    spray->setEmissionRate(kSprayRate);
    spray->setGravity(kSprayGravity);
    spray->setRadialAccel(kSprayRadialAcceleration);
    spray->setRotation(kSprayTurn);
    b.showerSpray = shower->addChild(std::move(spray), 0);
    b.showerSpray->stop();
}

bool spray(SpaBath& b, DragTool* showerTool, const Rinse& rinse) {
    // The water and the crying start with the first move of each touch.
    if (!b.loopsPlaying) b.showerSpray->reset();
    b.startLoops(kShowerSound);

    // Foam lies in the layer, the spray zone in the shower: one transform for all of them.
    std::vector<kite::Sprite*>& foam = b.*rinse.foam;
    const kite::AffineTransform intoShower = showerTool->tool->nodeToParentTransform().inverse();
    const kite::Rect sprayBox = b.sprayZone->boundingBox();
    bool underSpray = false;
    for (auto f = foam.rbegin(); f != foam.rend(); ++f) {
        kite::Sprite* bubble = *f;
        if (!sprayBox.containsPoint(intoShower.apply(bubble->position()))) continue;
        underSpray = true;
        // Opacity 0 marks a sprite as rinsed; its fade-out still runs from full opacity.
        if (bubble->opacity() != 255) continue;
        bubble->setOpacity(0);
        bubble->runAction(kite::sequence(kite::fadeOut(kFoamFadeSeconds), kite::delay(kFoamGoneAfterFadeSeconds),
                                         kite::callFuncN([&b, remove = rinse.removeFoam](kite::Node* n) { remove(b, n); })));
    }
    if (underSpray) {
        pauseHand(b.handGuide);
        if (rinse.gathersDrops) b.gatherDrops();
    }
    return foam.empty();
}

}  // namespace

// --- the shower is made (the first rinse opens) ------------------------------------------------

void fitOutShower(SpaBath& b, kite::Sprite* shower) {
    // Its spray zone is hidden; only its box counts.
    b.sprayZone = placeSprite(*shower, b.winSize, "sprayZone", imageFile(kSprayZonePicture), frac(kSprayZonePlace), 0,
                              {.visible = false, .scale = 8});
    showParticle(b, shower);
}

// --- either rinse -------------------------------------------------------------------------------

bool sprayShampooOff(SpaBath& b, DragTool* shower, kite::Vec2) { return spray(b, shower, kShampooRinse); }

bool spraySoapOff(SpaBath& b, DragTool* shower, kite::Vec2) { return spray(b, shower, kSoapRinse); }

void rinsed(SpaBath& b, DragTool* shower) {
    // All rinsed: quiet, the resting face, and the shower goes home quickly and hides.
    b.quietAfterWork();
    dismissHand(b.handGuide);
    b.faces.show(b.faceSmile2);
    shower->sendHomeIn(kShowerBackAfterRinseSeconds, [&b, shower] {
        shower->tool->setVisible(false);
        b.openNext();
    });
    b.showerSpray->stop();
}

}  // namespace spa
