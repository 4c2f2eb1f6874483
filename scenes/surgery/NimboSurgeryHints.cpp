// The surgery's idle hint: the steps of both visits in story order, each with the node
// the hand starts on and where a carried tool has to go for its action to work.
#include <algorithm>

#include "app/IdleHint.h"
#include "app/Layout.h"
#include "scenes/surgery/NimboSurgery.h"
#include "scenes/surgery/NimboSurgeryPlaces.h"

using namespace surgery;

namespace {

using S = NimboSurgery;

// Where `part` of `tool` is while the tool is held turned by `heldRotation` (at scale 1),
// as an offset from the tool's position: the tongs are turned once picked up, so their
// tips are elsewhere than where they rest.
kite::Vec2 heldPartOffset(kite::Sprite* tool, const kite::Node* part, float heldRotation) {
    const float rotation = tool->rotation();
    const float sx = tool->scaleX(), sy = tool->scaleY();
    tool->setRotation(heldRotation);
    tool->setScale(1.0f);
    const kite::Vec2 offset = tool->convertToWorldSpace(part->position()) - worldPoint(tool);
    tool->setRotation(rotation);
    tool->setScaleX(sx);
    tool->setScaleY(sy);
    return offset;
}

}  // namespace

kite::Vec2 NimboSurgery::tongsTipsOnto(const kite::Node* target) const {
    return worldPoint(target) - heldPartOffset(tongs, tongsCotton, kTongsHeldRotation);
}

const kite::Sprite* NimboSurgery::nextUncutLine() const {
    for (const kite::Sprite* line : cutLines)
        if (line->opacity() == 0) return line;
    return nullptr;
}

const kite::Sprite* NimboSurgery::nextDropToSuck() const {
    for (const kite::Sprite* drop : bloodDrops)
        if (drop->scale() == 1.0f) return drop;
    return nullptr;
}

std::span<const HintStep<NimboSurgery>> NimboSurgery::hintSteps() {
    static const HintStep<S> steps[] = {
        // --- first visit ---
        {"markerButton", HintKind::Tap, [](const S& s) { return s.step == Step::Marker && !s.markerTool.isOut(); },
         [](const S& s) { return worldPoint(s.markerButton); }},
        {"marker", HintKind::Tap, [](const S& s) { return s.step == Step::Marker && s.markerTool.isHeld(); },
         [](const S& s) { return worldPoint(s.marker); }},
        // The tongs take the clean cotton, dip it, and rub the belly with it.
        {"tongs", HintKind::Drag,
         [](const S& s) {
             return s.step == Step::Disinfecting && s.tongs->opacity() == 255 && s.trayCotton->isVisible();
         },
         [](const S& s) { return worldPoint(s.tongs); }, [](const S& s) { return s.tongsTipsOnto(s.trayCotton); }},
        {"tongs", HintKind::Drag,
         [](const S& s) { return s.step == Step::Disinfecting && s.tongsCotton->isVisible(); },
         [](const S& s) { return worldPoint(s.tongs); }, [](const S& s) { return s.tongsTipsOnto(s.disinfectant); }},
        {"tongs", HintKind::Drag,
         [](const S& s) { return s.step == Step::Disinfecting && s.dippedCotton->isVisible() && !s.patch.atEnd(); },
         [](const S& s) { return worldPoint(s.tongs); }, [](const S& s) { return s.tongsTipsOnto(s.liquidSpread); }},
        // The patch is complete once the tongs are let go.
        {"tongs", HintKind::Tap, [](const S& s) { return s.step == Step::Disinfecting && s.patch.atEnd(); },
         [](const S& s) { return worldPoint(s.tongs); }},
        // The cutter, once it is in, cuts the next line with its blade, a little below the finger.
        {"cutter", HintKind::Drag,
         [](const S& s) {
             return s.step == Step::Incisions && s.cutter->numberOfRunningActions() == 0 && s.nextUncutLine();
         },
         [](const S& s) { return worldPoint(s.cutter); },
         [](const S& s) {
             return worldPoint(s.nextUncutLine()) + kite::Vec2{0, kBladeBelow * s.cutter->contentSize().height};
         },
         [](const S& s) { return int(std::count_if(s.cutLines.begin(), s.cutLines.end(),
                                                     [](const kite::Sprite* l) { return l->opacity() != 0; })); }},
        // Every line is cut: the cutter leaves with the next touch's end.
        {"cutter", HintKind::Tap,
         [](const S& s) { return s.step == Step::Incisions && s.cutter->numberOfRunningActions() == 0; },
         [](const S& s) { return worldPoint(s.cutter); }},
        // The remover's nozzle onto the next fully grown drop.
        {"bloodRemover", HintKind::Drag,
         [](const S& s) { return s.step == Step::BloodRemoval && s.nextDropToSuck(); },
         [](const S& s) { return worldPoint(s.bloodRemover); },
         [](const S& s) {
             return carriedTo(s.bloodRemover, worldCentre(s.suctionTip), worldPoint(s.nextDropToSuck()));
         },
         [](const S& s) { return int(std::count_if(s.bloodDrops.begin(), s.bloodDrops.end(),
                                                     [](const kite::Sprite* d) { return d->scale() != 1.0f; })); }},
        // Every drop is gone: the remover leaves with the end of a touch that took it.
        {"bloodRemover", HintKind::Tap,
         [](const S& s) {
             return s.step == Step::BloodRemoval &&
                    std::all_of(s.bloodDrops.begin(), s.bloodDrops.end(),
                                [](const kite::Sprite* d) { return d->scale() == 0; });
         },
         [](const S& s) { return worldPoint(s.bloodRemover); }},
        // A picker out of its button is tapped to set it; then the other one.
        {"lowerPicker", HintKind::Tap, [](const S& s) { return s.lowerPickerTool.isHeld(); },
         [](const S& s) { return worldPoint(s.lowerPicker); }},
        {"upperPicker", HintKind::Tap, [](const S& s) { return s.upperPickerTool.isHeld(); },
         [](const S& s) { return worldPoint(s.upperPicker); }},
        {"lowerPickerButton", HintKind::Tap,
         [](const S& s) { return s.step == Step::Pickers && !s.lowerPickerTool.isOut() && s.lowerPickerButton->numberOfRunningActions() == 0; },
         [](const S& s) { return worldPoint(s.lowerPickerButton); }},
        {"upperPickerButton", HintKind::Tap,
         [](const S& s) { return s.step == Step::Pickers && !s.upperPickerTool.isOut() && s.upperPickerButton->numberOfRunningActions() == 0; },
         [](const S& s) { return worldPoint(s.upperPickerButton); }},
        // --- second visit: the needle onto the next stitch point ---
        {"stitchingMachine", HintKind::Drag,
         [](const S& s) { return s.machineTool.isHeld() && s.stitchingMachine->numberOfRunningActions() == 0; },
         [](const S& s) { return worldPoint(s.stitchingMachine); },
         [](const S& s) {
             const kite::Vec2 needleAt = s.stitchingMachine->convertToWorldSpace(s.needle->boundingBox().center());
             return carriedTo(s.stitchingMachine, needleAt, s.stitchPoints[size_t(s.stitchCount)]);
         },
         [](const S& s) { return s.stitchCount; }},
    };
    return steps;
}

void NimboSurgery::startIdleHint() {
    idleHint.start(*this, handGuide, [this](bool places) { return nextHintStep<S>(*this, hintSteps(), places); });
}
