// The pieces every bath task uses: the star burst, the loops and the crying, the foam, the
// water drops.
#include "scenes/newborn/BabySpaBath.h"

#include <memory>
#include <string>

#include "app/SceneServices.h"
#include "engine/actions/Action.h"
#include "engine/audio/Audio.h"
#include "scenes/newborn/BabySpaPlaces.h"

using namespace spa;

kite::Vec2 SpaBath::at(WindowFraction f) const { return windowPoint(winSize, f); }

void SpaBath::celebrateAt(kite::Vec2 place) {
    taskBurst->setPosition(place);
    celebrateWithSparkle(taskBurst);
}

void SpaBath::startLoops(const char* loop) {
    if (loopsPlaying) return;
    kite::Audio& audio = kite::audio();
    audio.stopEffect(loopSoundId);
    loopsPlaying = true;
    loopSoundId = audio.playEffect(loop, true);
    audio.playEffect(kCrySound, true);
}

void SpaBath::quiet() {
    kite::audio().stopAllEffects();
    loopsPlaying = false;
}

void SpaBath::quietAfterWork() {
    kite::audio().stopEffect(loopSoundId);
    quiet();
}

void SpaBath::addFoam(std::vector<kite::Sprite*>& list, const char* listName, int z, kite::Vec2 p) {
    std::unique_ptr<kite::Sprite> foam = kite::Sprite::create(kFoamPicture);
    foam->setName(std::string(listName) + "[" + std::to_string(list.size()) + "]");
    foam->setPosition(p);
    list.push_back(layer->addChild(std::move(foam), z));
}

// A fade-in sets the opacity from its own progress and the one started last decides what
// is seen, so every hit starts the drops again from transparent. The older fades have no
// say from the newest one's first step on; only the one just before it still matters
// until then. Taking turns between two tags keeps those two and stops the rest, instead
// of piling up a fade per move for 5 s.
void SpaBath::gatherDrops() {
    constexpr int kFadeTags[2] = {1, 2};
    dropsFadeTag = dropsFadeTag == kFadeTags[0] ? kFadeTags[1] : kFadeTags[0];
    waterDrops->stopActionByTag(dropsFadeTag);
    kite::ActionPtr fade = kite::fadeIn(kDropsFadeInSeconds);
    fade->setTag(dropsFadeTag);
    waterDrops->runAction(std::move(fade));
}
