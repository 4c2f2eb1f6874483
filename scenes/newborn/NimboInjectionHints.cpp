// The injection's idle hint, in story order: the button, the tap that fills the syringe,
// the tap that picks it up, the syringe onto the arm, then the cotton pad onto the dirt.
#include "app/IdleHint.h"
#include "scenes/newborn/NimboInjectionScene.h"

namespace {

using S = NimboInjectionScene;

bool syringeWaits(const SyringeAndVial& i) { return i.syringe->tag() != 1 && i.syringe->tag() != SyringeAndVial::kUsedTag; }

}  // namespace

std::span<const HintStep<NimboInjectionScene>> NimboInjectionScene::hintSteps() {
    static const HintStep<S> steps[] = {
        {"injectionButton", HintKind::Tap,
         [](const S& s) { return s.injectionButton && s.injectionButton->numberOfRunningActions() <= 1; },
         [](const S& s) { return worldPoint(s.injectionButton); }},
        {"syringe", HintKind::Tap, [](const S& s) { return s.injection.fillArmed; },
         [](const S& s) { return worldPoint(s.injection.syringe); }},
        {"syringe", HintKind::Tap,
         [](const S& s) { return s.injection.syringeArmed && syringeWaits(s.injection); },
         [](const S& s) { return worldPoint(s.injection.syringe); }},
        {"syringe", HintKind::Drag, [](const S& s) { return s.injection.syringe->tag() == 1; },
         [](const S& s) { return worldPoint(s.injection.syringe); },
         [](const S& s) { return worldPoint(s.injectionTarget); }},
        // The pad, once the tray has brought it, over the dirt.
        {"cotton", HintKind::Drag,
         [](const S& s) {
             return s.armed == InjectionStep::Clean && s.cotton->numberOfRunningActions() <= 1 &&
                    fullyOnScreen(s.cotton);
         },
         [](const S& s) { return worldPoint(s.cotton); }, [](const S& s) { return worldPoint(s.newborn.dirtPatch); }},
    };
    return steps;
}

void NimboInjectionScene::startIdleHint() {
    idleHint.start(*this, handGuide, [this](bool places) { return nextHintStep<S>(*this, hintSteps(), places); });
}
