// Fourth step of the first visit: the blood remover, kept inside a rectangle over the
// belly, sucks up every fully grown drop through the area at its nozzle. Let go once
// every drop has shrunk away, it leaves and the picker buttons come in.
#include <algorithm>
#include <utility>

#include "app/SceneServices.h"
#include "app/SceneSounds.h"
#include "app/Touch.h"
#include "engine/actions/Action.h"
#include "engine/audio/Audio.h"
#include "scenes/surgery/NimboSurgery.h"
#include "scenes/surgery/NimboSurgeryPlaces.h"

using namespace surgery;

namespace {

constexpr const char* kSuckingSound = "sounds/Sucking Sound.wav";

// A drop being sucked up: marked at once so it is taken only once, then it shrinks.
constexpr float kSuckedScale = 0.9f;
constexpr double kShrinkSeconds = 1;
// The suction sound may play again this long after it was closed.
constexpr double kSoundGateSeconds = 3;

constexpr float kAwayX = 1111;

// A remover let go over a drop still to be sucked up moves back up to its place, where it
// covers none, so every drop stays in sight; a new drag takes it over at once.
constexpr double kClearSeconds = 0.25;
constexpr int kClearTag = 7;

}  // namespace

void NimboSurgery::removerShows() {
    bloodRemover->setPosition(at(kRemoverPlace));
    bloodRemover->setVisible(true);
}

void NimboSurgery::dragRemover(kite::Vec2 p) {
    bloodRemover->stopActionByTag(kClearTag);
    removerTool.follow(p);
    for (kite::Sprite* drop : bloodDrops)
        if (hits(suctionTip, positionIn(bloodRemover, drop))) suckDrop(drop);
}

void NimboSurgery::suckDrop(kite::Sprite* drop) {
    const bool fullyGrown = drop->scale() == 1.0f;
    if (babyImage->tag() == 1) {
        babyImage->setTag(0);
        playEffect(kSuckingSound);
        // A drop that does not start shrinking now brings no reopening of its own (it is
        // gone already, or still growing or shrinking): reopen the sound all the same, or
        // the next drops would be sucked up in silence.
        if (!fullyGrown) runAction(kite::sequence(kite::delay(kSoundGateSeconds), kite::callFunc([this] { sound(); })));
    }
    if (!fullyGrown) return;
    drop->setScale(kSuckedScale);
    runAction(kite::sequence(kite::delay(kSoundGateSeconds), kite::callFunc([this] { sound(); })));
    drop->runAction(kite::scaleTo(kShrinkSeconds, 0));
}

void NimboSurgery::sound() { babyImage->setTag(1); }

void NimboSurgery::releaseRemover(kite::Vec2) {
    removerTool.letGo();
    boviegoingoutofscreen();
    if (step != Step::BloodRemoval) return;
    const bool coversADrop = std::any_of(bloodDrops.begin(), bloodDrops.end(), [this](const kite::Sprite* drop) {
        return drop->scale() == 1.0f && overlaps(bloodRemover, drop);
    });
    if (!coversADrop) return;
    kite::ActionPtr clear = kite::moveTo(kClearSeconds, at(kRemoverPlace));
    clear->setTag(kClearTag);
    bloodRemover->runAction(std::move(clear));
}

bool NimboSurgery::everyDropGone() const {
    return std::all_of(bloodDrops.begin(), bloodDrops.end(), [](const kite::Sprite* drop) { return drop->scale() == 0; });
}

void NimboSurgery::boviegoingoutofscreen() {
    // Until every drop has shrunk to nothing the remover keeps following every drag; only
    // the release of a drag that began on it asks again.
    endIfDone();
}

void NimboSurgery::removerLeaves() {
    removerDragging = false;
    kite::audio().stopAllEffects();
    celebrateWithSparkle(celebration);
    bloodRemover->runAction(kite::sequence(kite::moveTo(1, {kAwayX, bloodRemover->position().y}),
                                           kite::callFunc([this] { openAfter(Step::BloodRemoval); })));
}
