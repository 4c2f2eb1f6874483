// The injection's idle hint, in story order: the button, the tap that fills the syringe,
// the tap that picks it up, the syringe onto the arm, then the cotton pad onto the dirt.
// Each shows while its step of the story table is armed.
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
        {"syringe", HintKind::Tap, [](const S& s) { return s.armed == I::Fill; },
         [](const S& s) { return worldPoint(s.injection.syringe); }},
        // Full, a tap picks it up; picked up (let go or not), it goes onto the arm.
        {"syringe", HintKind::Tap, [](const S& s) { return s.armed == I::Inject && s.injection.syringe->tag() != 1; },
         [](const S& s) { return worldPoint(s.injection.syringe); }},
        {"syringe", HintKind::Drag, [](const S& s) { return s.armed == I::Inject && s.injection.syringe->tag() == 1; },
         [](const S& s) { return worldPoint(s.injection.syringe); },
         [](const S& s) { return worldPoint(s.injectionTarget); }},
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
