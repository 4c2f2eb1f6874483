// The injection's idle hint, for the steps its own guide does not show: the button, and
// the cotton pad onto the dirt. From the fill to the injection the scene's bobbing
// pointer shows the way (the syringe, then the spot on the arm), so the hand never shows
// beside it: one guide at a time. Each shows while its step of the story table is armed.
#include "app/IdleHint.h"
#include "scenes/newborn/NimboInjectionScene.h"

namespace {

using S = NimboInjectionScene;
using I = S::InjectionStep;

}  // namespace

std::span<const HintStep<NimboInjectionScene>> NimboInjectionScene::hintSteps() {
    static const HintStep<S> steps[] = {
        {"injectionButton", HintKind::Tap,
         // Once it has landed on the tray.
         [](const S& s) { return s.armed == I::Button && s.injectionButton->numberOfRunningActions() <= 1; },
         [](const S& s) { return worldPoint(s.injectionButton); }},
        // The pad, once the tray has brought it, over the dirt.
        {"cotton", HintKind::Drag,
         [](const S& s) {
             return s.armed == I::Clean && s.cotton->numberOfRunningActions() <= 1 &&
                    fullyOnScreen(s.cotton);
         },
         [](const S& s) { return worldPoint(s.cotton); }, [](const S& s) { return worldPoint(s.newborn.dirtPatch); }},
    };
    return steps;
}

void NimboInjectionScene::startIdleHint() {
    idleHint.start(*this, handGuide, [this](bool places) { return nextHintStep<S>(*this, hintSteps(), places); });
}
