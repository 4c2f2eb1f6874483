// The tape: dragged onto the navel it makes the newborn laugh, settles there, and the
// scene fades back to the surgery, which then builds its second visit.
#include "scenes/surgery/NimboBabyScene.h"

#include "app/SceneFlow.h"
#include "app/SceneSounds.h"
#include "app/Touch.h"
#include "engine/actions/Action.h"
#include "engine/audio/Audio.h"
#include "scenes/surgery/NimboBabySceneConstants.h"

namespace {

constexpr const char* kNextSceneClass = "NimboSurgery";
constexpr double kTapeSettleSeconds = 0.5;

}  // namespace

// The hidden cut mark's box is the tape's target.
bool NimboBabyScene::tapeOnNavel() const { return overlaps(tape, cutMark); }

void NimboBabyScene::putOnTape() {
    newborn.faces.show(newborn.faceSmile1);
    tape->runAction(kite::sequence(kite::moveTo(kTapeSettleSeconds, at(babycare::kNavel)),
                                   kite::callFunc([this] { end(); })));
}

void NimboBabyScene::end() {
    kite::audio().playEffect(sounds::kStitch, false);
    goToScene(kNextSceneClass, kFadeOneSecond);
}
