// The scissors: dragged until the navel falls inside their blade area, they slide to the
// cut and snap shut; the crying ends for good. Half a second later the clamps, the cut
// cord and the scissors slide off to the right and the tape comes in.
#include "scenes/surgery/NimboBabyScene.h"

#include "app/SceneServices.h"
#include "app/SceneSounds.h"
#include "engine/actions/Action.h"
#include "engine/audio/Audio.h"
#include "scenes/surgery/NimboBabySceneConstants.h"

namespace {

constexpr const char* kScissorsSound = "sounds/scisorsound.mp3";

// Where the scissors slide and turn to for the cut.
constexpr WindowFraction kCutPlace{.402383, .372002};
constexpr float kCutTurn = 30;
constexpr double kCutSlideSeconds = 1;
// The tools stay this long after the cut before they leave.
constexpr double kAfterCutSeconds = 0.5;

// Everything used leaves for this point off the right edge.
constexpr WindowFraction kAwayRight{1.4, .4};
constexpr double kAwayDelay = 0.5, kAwaySeconds = 1;

// The tape slides in to the tray after a pause (and pulses while it waits).
constexpr WindowFraction kTapeOnTray{.627383, .122002};
constexpr double kTapeDelay = 0.5, kTapeSlideSeconds = 0.5;

}  // namespace

// Only the blades cut: the navel must lie in the blade area, whatever else the scissors cover.
bool NimboBabyScene::bladesOnCutMark() const {
    kite::Vec2 mark = scissorsOpen->convertToNodeSpace(cutMark->parent()->convertToWorldSpace(cutMark->position()));
    return scissorsTip->boundingBox().containsPoint(mark);
}

void NimboBabyScene::cutCord() {
    newborn.faces.show(newborn.faceSad);
    scissorsOpen->runAction(kite::sequence(kite::moveTo(kCutSlideSeconds, at(kCutPlace)),
                                           kite::callFunc([this] { scissor(); }), kite::delay(kAfterCutSeconds),
                                           kite::callFunc([this] { scissor1(); })));
    scissorsOpen->runAction(kite::rotateTo(kCutSlideSeconds, kCutTurn));
}

void NimboBabyScene::scissor() {
    // Ends the crying; nothing starts it again.
    kite::audio().stopAllEffects();
    kite::audio().playEffect(kScissorsSound, false);
    celebrateWithSparkle(celebration);
    scissorsOpen->setVisible(false);
    scissorsClosed->setVisible(true);
}

void NimboBabyScene::scissor1() {
    scissorsClosed->setVisible(false);
    scissorsOpen->setVisible(true);
    scissorsOpen->runAction(kite::sequence(kite::delay(kAwayDelay), kite::callFunc([this] { sound(); }),
                                           kite::moveTo(kAwaySeconds, at(kAwayRight))));
    for (kite::Sprite* used : {scissorsClosed, clampOneClosed, clampTwoClosed, cord})
        used->runAction(kite::sequence(kite::delay(kAwayDelay), kite::moveTo(kAwaySeconds, at(kAwayRight))));
    tape->runAction(kite::sequence(kite::delay(kTapeDelay), kite::moveTo(kTapeSlideSeconds, at(kTapeOnTray))));
    openAfter(CordStep::Scissors);
}

void NimboBabyScene::sound() { kite::audio().playEffect(sounds::kToolsComingGoing, false); }
