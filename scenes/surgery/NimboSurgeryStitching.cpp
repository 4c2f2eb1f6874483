// The second visit: the pickers close the belly on their own, then the child drags the
// stitching machine along the wound so that its needle reaches the ten stitch points in
// order. After the tenth stitch the machine leaves and the page turns.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "app/FrameAnimation.h"
#include "app/SceneServices.h"
#include "app/SceneSounds.h"
#include "app/Touch.h"
#include "engine/actions/Action.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "scenes/surgery/NimboSurgery.h"
#include "scenes/surgery/NimboSurgeryPlaces.h"

using namespace surgery;

namespace {

constexpr const char* kOuchSound = "sounds/ouch.wav";

// The closing: after a pause the pickers press the belly shut and leave, up and down,
// while its frames run from open to nearly closed.
constexpr double kClosingDelaySeconds = 0.5, kPickerLegSeconds = 1;
constexpr WindowFraction kUpperPickerPress{0.524792, 0.431327};
constexpr WindowFraction kUpperPickerGone{0.524792, 1.431327};
constexpr WindowFraction kLowerPickerPress{0.524792, 0.141744};
constexpr WindowFraction kLowerPickerGone{0.524792, -1.141744};
constexpr int kLastClosingFrame = 2;
constexpr double kClosingFrameSeconds = 0.25;

constexpr WindowFraction kMachineSpot{0.78125, 0.229167};
constexpr double kMachineArrivalSeconds = 1;
constexpr float kTrayAwayY = -211;

// One full turn of the needle at each stitch.
constexpr float kNeedleTurn = -360;
constexpr double kNeedleTurnSeconds = 1;
constexpr int kStitches = 10;
// The machine slides off to the left, then the page turns.
constexpr float kMachineAwayX = -1111;
constexpr double kMachineAwaySeconds = 2, kNeedleAwaySeconds = 1;
// A stroke is followed in steps this long, shorter than the needle is wide.
constexpr float kStrokeSampleStep = 4;

}  // namespace

bool NimboSurgery::bothPickersOnBelly() const {
    // Both pickers ask right after their jump; only the second finds both there.
    return lowerPicker->position() == at(kLowerPickerOnBelly) && upperPicker->position() == at(kUpperPickerOnBelly);
}

void NimboSurgery::closeBelly() {
    kite::log("%s", "dsadasdasdasdasd");
    upperPicker->runAction(kite::sequence(kite::delay(kClosingDelaySeconds),
                                          kite::moveTo(kPickerLegSeconds, at(kUpperPickerPress)),
                                          kite::moveTo(kPickerLegSeconds, at(kUpperPickerGone))));
    lowerPicker->runAction(kite::sequence(kite::delay(kClosingDelaySeconds),
                                          kite::moveTo(kPickerLegSeconds, at(kLowerPickerPress)),
                                          kite::callFunc([this] { openAfter(Step::Closing); }),
                                          kite::moveTo(kPickerLegSeconds, at(kLowerPickerGone))));
    bellyOpening->runAction(kite::sequence(kite::delay(kClosingDelaySeconds),
                                           Animation("%d.png", kLastClosingFrame, kClosingFrameSeconds),
                                           kite::delay(0), kite::fadeOut(0)));
}

void NimboSurgery::stich() {
    bellyClosed->setVisible(true);
    playEffect(sounds::kToolsComingGoing);
    tray->runAction(kite::moveTo(1, at(kTrayUp)));
    stitchingMachine->setVisible(true);
    // In the hand from now on; its arrival goes on.
    machineTool.pickUp();
    strokeFrom = at(kMachineSpot);
    stitchingMachine->runAction(kite::moveTo(kMachineArrivalSeconds, at(kMachineSpot)));
    stitchFrames->setVisible(true);
}

void NimboSurgery::stitchingStep(kite::Vec2 p) {
    // The tray leaves once, at the first drag of this stage, wherever that drag is.
    if (bellyClosed->tag() == 1) {
        bellyClosed->setTag(0);
        playEffect(sounds::kToolsComingGoing);
        tray->runAction(kite::moveTo(1, {tray->position().x, kTrayAwayY}));
    }
    stichingmachineistouched(p);
}

void NimboSurgery::stichingmachineistouched(kite::Vec2 p) {
    // The machine follows the finger only while the finger stays on it: a drag that
    // outruns it leaves it where it is.
    if (!machineTool.isHeld() || !machineTool.isOut() || !machineTool.followWhileOn(p)) return;
    kite::log("%s", "ssss");
    needle->setVisible(true);
    // The points are taken strictly in order, one a move. A fast stroke is followed along
    // its way, from where the last move ended or stitched, so the needle meets the next
    // point wherever it passed over it.
    const kite::Vec2 from = strokeFrom;
    strokeFrom = p;
    const std::optional<kite::Vec2> at = needleMeetsNextPoint(from, p);
    if (!at) return;
    strokeFrom = *at;
    kite::log("%s", "ssss....sssss");
    kite::log("%s", "runnign stiches.......");
    needle->runAction(kite::sequence(kite::rotateBy(kNeedleTurnSeconds, kNeedleTurn),
                                     kite::callFuncN([this](kite::Node* n) { SetNidelRotation(n); })));
    playEffect(sounds::kStitch);
    playEffect(kOuchSound);
    ++stitchCount;
    const std::string frame = frameName(kStitchFrame, stitchCount);
    endIfDone();
    stitchFrames->setVisible(true);
    stitchFrames->setSpriteFrame(kite::spriteFrameCache().frame(frame));
}

bool NimboSurgery::lastStitchMade() const { return stitchCount == kStitches; }

void NimboSurgery::machineLeaves() {
    stitchCount = kStitches - 1;
    celebrateWithSparkle(celebration);
    stitchingMachine->runAction(
        kite::sequence(kite::moveTo(kMachineAwaySeconds, {kMachineAwayX, stitchingMachine->position().y}),
                       kite::callFunc([this] { baby(); })));
    needle->runAction(kite::moveTo(kNeedleAwaySeconds, {kMachineAwayX, needle->position().y}));
    machineTool.letGo();
    needle->setVisible(false);
    kite::log("%s", "stiching machine goes outof screen............");
}

std::optional<kite::Vec2> NimboSurgery::needleMeetsNextPoint(kite::Vec2 from, kite::Vec2 to) const {
    // The machine stands at `to`; where it stood on the way, the point lies shifted by the
    // difference. The needle's box is in the machine's space.
    const kite::Vec2 way = to - from;
    const int samples = std::max(1, int(std::ceil(std::hypot(way.x, way.y) / kStrokeSampleStep)));
    for (int i = 0; i <= samples; ++i) {
        const kite::Vec2 on = from + way * (float(i) / float(samples));
        const kite::Vec2 point = stitchPoints[size_t(stitchCount)] + (to - on);
        if (hits(needle, stitchingMachine->convertToNodeSpace(point))) return on;
    }
    return std::nullopt;
}

void NimboSurgery::SetNidelRotation(kite::Node* node) { node->setRotation(0); }
