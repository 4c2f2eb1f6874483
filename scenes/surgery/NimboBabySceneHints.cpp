// The cord care's idle hint: the armed tool, once it lies on the screen, glides to where
// it works (the clamps onto the cord, the blades onto the navel, the tape onto it).
#include "app/IdleHint.h"
#include "scenes/surgery/NimboBabyScene.h"

namespace {

using S = NimboBabyScene;

}  // namespace

std::span<const HintStep<NimboBabyScene>> NimboBabyScene::hintSteps() {
    using C = CordStep;
    static const HintStep<S> steps[] = {
        {"clampOneOpen", HintKind::Drag,
         [](const S& s) { return s.armed == C::ClampOne && fullyOnScreen(s.clampOneOpen); },
         [](const S& s) { return worldPoint(s.clampOneOpen); }, [](const S& s) { return worldPoint(s.cord); }},
        {"clampTwoOpen", HintKind::Drag,
         [](const S& s) { return s.armed == C::ClampTwo && fullyOnScreen(s.clampTwoOpen); },
         [](const S& s) { return worldPoint(s.clampTwoOpen); }, [](const S& s) { return worldPoint(s.cord); }},
        // Only the blades cut: their area onto the navel.
        {"scissorsOpen", HintKind::Drag,
         [](const S& s) { return s.armed == C::Scissors && fullyOnScreen(s.scissorsOpen); },
         [](const S& s) { return worldPoint(s.scissorsOpen); },
         [](const S& s) {
             const kite::Vec2 blades = s.scissorsOpen->convertToWorldSpace(s.scissorsTip->boundingBox().center());
             return carriedTo(s.scissorsOpen, blades, worldPoint(s.cutMark));
         }},
        {"tape", HintKind::Drag, [](const S& s) { return s.armed == C::Tape && fullyOnScreen(s.tape); },
         [](const S& s) { return worldPoint(s.tape); }, [](const S& s) { return worldPoint(s.cutMark); }},
    };
    return steps;
}

void NimboBabyScene::startIdleHint() {
    idleHint.start(*this, handGuide, [this](bool places) { return nextHintStep<S>(*this, hintSteps(), places); });
}
