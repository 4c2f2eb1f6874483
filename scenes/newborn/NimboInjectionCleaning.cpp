// The cleaning, in story order: the cotton is grabbed (its pulse ends for good), both
// pads follow the finger, each move with the pad over the dirt wipes one step, and the
// last step makes the baby laugh and sends the soiled pad away; then on to the spa.
#include "scenes/newborn/NimboInjectionScene.h"

#include <algorithm>

#include "app/SceneFlow.h"
#include "app/SceneServices.h"
#include "app/Touch.h"
#include "engine/actions/Action.h"
#include "engine/audio/Audio.h"
#include "scenes/newborn/NimboInjectionPlaces.h"

using namespace injection;

namespace {

constexpr const char* kLaughSound = "sounds/Baby laugh.wav";
constexpr const char* kNextSceneClass = "BabySpaScene";

// The soiled pad slides off to the right before the spa fades in.
constexpr float kPadAwayX = 900;
constexpr double kPadAwaySeconds = 1;

}  // namespace

void NimboInjectionScene::grabCotton(kite::Vec2) { cottonTool.pickUp(); }

bool NimboInjectionScene::holdingCotton(kite::Vec2) const { return cottonTool.isHeld(); }

void NimboInjectionScene::moveCotton(kite::Vec2 point) {
    cottonTool.follow(point);
    usedCotton->setPosition(point);
    if (toolOnTarget()) rubDirt();
}

// A pad let go partly off the screen slides back fully onto it.
void NimboInjectionScene::letGoOfCotton(kite::Vec2) {
    if (cottonTool.isHeld()) cottonTool.stay();
}

// One step per move: the dirt and the clean pad fade by one, the soiled pad shows by
// one, so 255 moves over the dirt clean it whatever the grabs in between.
void NimboInjectionScene::rubDirt() {
    newborn.faces.show(newborn.faceSmile2);
    const WipeProgress::Step step = dirtWiping.rub();
    if (step == WipeProgress::Step::Done) return;
    usedCotton->setOpacity(uint8_t(std::min(usedCotton->opacity() + 1, 255)));
    cotton->setOpacity(uint8_t(std::max(cotton->opacity() - 1, 0)));
    if (step == WipeProgress::Step::Completed) cleaningDone();
}

void NimboInjectionScene::cleaningDone() {
    celebrateWithSparkle(celebration);
    kite::audio().playEffect(kLaughSound, false);
    newborn.faces.show(newborn.faceSmile1);
    // Nothing answers a touch any more.
    stepDone(InjectionStep::Clean);
    cottonTool.letGo();
    usedCotton->runAction(kite::sequence(kite::moveTo(kPadAwaySeconds, {kPadAwayX, usedCotton->position().y}),
                                         kite::callFunc([this] { next(); })));
}

void NimboInjectionScene::next() { goToScene(kNextSceneClass, kFadeOneSecond); }
