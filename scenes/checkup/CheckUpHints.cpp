// The check-up's idle hint, for the steps its own guide does not show: the tap on the
// oxygen's on-button once the cylinder is in, the tissue, once out, onto the tear, and
// next once the check-up is done.
#include "app/IdleHint.h"
#include "scenes/checkup/CheckUpScene.h"

namespace {

using S = CheckUpScene;

}  // namespace

std::span<const HintStep<CheckUpScene>> CheckUpScene::hintSteps() {
    static const HintStep<S> steps[] = {
        {"oxygenOnButton", HintKind::Tap,
         [](const S& s) {
             return s.isStage(CheckUpStage::Oxygen) && s.oxygenReady && s.oxygenCylinder->numberOfRunningActions() == 0;
         },
         [](const S& s) { return worldPoint(s.oxygenOnButton); }},
        {"tissue", HintKind::Drag,
         [](const S& s) { return s.isStage(CheckUpStage::Tissue) && s.tissue->isVisible() && s.tearDrop->scaleY() != 0; },
         [](const S& s) { return worldPoint(s.tissue); }, [](const S& s) { return worldPoint(s.tearDrop); }},
        {"nextButton", HintKind::Tap, [](const S& s) { return s.nextButton->isVisible(); },
         [](const S& s) { return worldPoint(s.nextButton); }},
    };
    return steps;
}

void CheckUpScene::startIdleHint() {
    idleHint.start(*this, handGuide, [this](bool places) { return nextHintStep<S>(*this, hintSteps(), places); });
}
