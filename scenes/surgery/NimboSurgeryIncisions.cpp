// Third step of the first visit: the cutter cuts the four incision lines, each once;
// every cut line lets two blood drops grow and slide apart. Let go with every line cut,
// the cutter leaves with the tray and the blood remover appears.
#include <algorithm>

#include "app/SceneSounds.h"
#include "app/SceneServices.h"
#include "app/Touch.h"
#include "engine/actions/Action.h"
#include "scenes/surgery/NimboSurgery.h"
#include "scenes/surgery/NimboSurgeryPlaces.h"

using namespace surgery;

namespace {

constexpr uint8_t kJustCutOpacity = 10;
constexpr double kCutFadeSeconds = 0.5;
constexpr int kCutTag = 11;

// The two drops each line reveals, by the line's tag 1 to 4.
constexpr int kDropsOfLine[4][2] = {{0, 5}, {1, 6}, {2, 7}, {3, 4}};
// The drops slide apart by this share of the window width while they grow.
constexpr double kDropSlide = 0.025;
constexpr double kDropGrowSeconds = 0.5;

// The cutter comes in once the tongs have gone; the tray and the cutter leave downwards.
constexpr double kCutterDelaySeconds = 1;
constexpr WindowFraction kCutterSpot{0.5, 0.2};
constexpr float kAwayY = -444;

}  // namespace

void NimboSurgery::cutterComesIn() {
    cutter->setOpacity(255);
    cutter->runAction(kite::sequence(kite::delay(kCutterDelaySeconds), kite::moveTo(1, at(kCutterSpot))));
}

void NimboSurgery::dragCutter(kite::Vec2 p) {
    cutterTool.follow(p);
    const kite::Vec2 blade{cutter->position().x, cutter->position().y - kBladeBelow * cutter->contentSize().height};
    // Only a line not cut yet can be cut; the first in list order under the blade.
    auto uncut = std::find_if(cutLines.begin(), cutLines.end(),
                              [&](const kite::Sprite* line) { return line->opacity() == 0 && hits(line, blade); });
    if (uncut == cutLines.end()) return;
    cutLine(int(uncut - cutLines.begin()));
    cutterTool.worked();
}

void NimboSurgery::cutLine(int index) {
    kite::Sprite* line = cutLines[size_t(index)];
    line->setOpacity(kJustCutOpacity);
    line->runAction(kite::fadeIn(kCutFadeSeconds));
    const int tag = line->tag();
    if (tag < 1 || tag > 4) return;
    line->setTag(kCutTag);
    for (int d : kDropsOfLine[tag - 1]) {
        kite::Sprite* drop = bloodDrops[size_t(d)];
        const float slide = float(kDropSlide * winSize.width) * (drop->isFlippedX() ? -1.0f : 1.0f);
        drop->runAction(kite::moveBy(kDropGrowSeconds, {slide, 0}));
        drop->runAction(kite::scaleTo(kDropGrowSeconds, 1.0f));
    }
}

void NimboSurgery::releaseCutter(kite::Vec2) {
    cuttergoingoutofscreen();
    cutterTool.stopLoop();
}

bool NimboSurgery::everyLineCut() const {
    return std::all_of(cutLines.begin(), cutLines.end(), [](const kite::Sprite* line) { return line->opacity() == 255; });
}

void NimboSurgery::cuttergoingoutofscreen() {
    // Until every line has faded in completely the cutter stays in the hand: it follows
    // every later drag, and every later release asks again.
    endIfDone();
}

void NimboSurgery::cutterLeaves() {
    cutterTool.letGo();
    tray->runAction(kite::moveTo(1, {tray->position().x, kAwayY}));
    cutter->runAction(kite::moveTo(1, {-cutter->position().x, kAwayY}));
    celebrateWithSparkle(celebration);
    openAfter(Step::Incisions);
}
