// The syringe and vial both injections share: their rows, the rise, the fill, the
// pick-up and the emptying.
#include "scenes/common/SyringeAndVial.h"

#include <utility>

#include "app/SceneSounds.h"
#include "app/Touch.h"
#include "engine/actions/Action.h"
#include "engine/audio/Audio.h"

namespace {

using V = SyringeAndVial;

// In the syringe's own space, since the plunger's row hangs it in the syringe: about 111 points
// below its starting y of 65.4.
constexpr kite::Vec2 kPlungerDrawn{34.565304f, -46.073883f};
constexpr double kRiseSeconds = 1.5;
// The vial's fade ends at 1.7 s, 0.2 s after the syringe's rise.
constexpr double kVialFadeDelay = 1, kVialFadeSeconds = 0.7;

}  // namespace

std::array<LayoutRow<SyringeAndVial>, 5> SyringeAndVial::rows(const SyringePictures& pic, WindowFraction syringeAt) {
    // Anchors set which edge stays put when a liquid is scaled in y: the syringe's liquid keeps
    // its top edge, the vial's its bottom edge, so its level sinks as it empties.
    return {{
        {&V::plunger, "plunger", imageFile(pic.plunger), in(&V::syringe, points(34.562668, 65.40677)), -1,
         {.flipY = true}},
        {&V::syringeLiquid, "syringeLiquid", imageFile(pic.liquid), in(&V::syringe, points(34.12509, 139.72763)), -1,
         {.scaleY = 0.0f, .anchor = {0.5f, 1.0f}}},
        {&V::syringe, "syringe", imageFile(pic.syringe), frac(syringeAt), 3,
         {.visible = false, .scale = 0.8f, .flipY = true}},
        {&V::vialLiquid, "vialLiquid", imageFile(pic.vialLiquid), points(607.71875, 676.8118), 3,
         {.opacity = 0, .rotation = 10, .anchor = {1.0f, 0.0f}}},
        {&V::vial, "vial", imageFile(pic.vial), points(kVialRest), 3, {.opacity = 0, .rotation = 10}},
    }};
}

void SyringeAndVial::addPictures(std::vector<std::string>& into, const SyringePictures& pictures) {
    // Only the image names matter here, so the syringe's place is left at zero.
    const auto all = rows(pictures, {});
    ::addPictures<SyringeAndVial>(into, all);
}

void SyringeAndVial::place(kite::Node& layer, kite::Size win, const SyringePictures& pictures,
                           WindowFraction syringeAt) {
    const auto all = rows(pictures, syringeAt);
    placeLayoutIn<SyringeAndVial>(*this, layer, win, all);
    // Must follow the layout, which sets the syringe pointer. The tag is left to pickUp and use,
    // because it holds the syringe's state.
    drag = {.tool = syringe, .pickUpSound = sounds::kClick, .stopsActions = false, .marksTag = false};
}

void SyringeAndVial::bringUp() {
    syringe->setVisible(true);
    syringe->runAction(kite::moveTo(kRiseSeconds, kBesideVial));
    for (kite::Sprite* s : {vial, vialLiquid})
        s->runAction(kite::sequence(kite::delay(kVialFadeDelay), kite::fadeIn(kVialFadeSeconds)));
}

bool SyringeAndVial::canBeFilled(kite::Vec2 p) const { return fillArmed && hits(syringe, p); }

void SyringeAndVial::fill(double seconds, std::function<void()> filled) {
    kite::audio().playEffect(sounds::kInjectionPush, false);
    // Only one fill: the tap closes its own gate.
    fillArmed = false;
    plunger->runAction(kite::moveTo(seconds, kPlungerDrawn));
    syringeLiquid->runAction(kite::scaleTo(seconds, 1.0f));
    // All three actions last `seconds`, so `filled`, the last step of this sequence, runs when the
    // plunger and both liquids have arrived.
    vialLiquid->runAction(kite::sequence(kite::scaleTo(seconds, 1.0f, 0.0f), kite::callFunc(std::move(filled))));
}

// Later calls only count on: a third returns 3 and changes nothing.
int SyringeAndVial::nextFillStep(double vialBackSeconds) {
    ++fillStep;
    if (fillStep == 1) {
        fillArmed = true;
    } else if (fillStep == 2) {
        syringeArmed = true;
        vial->runAction(kite::moveTo(vialBackSeconds, kVialRest));
        // The liquid is a node of its own and would not travel back with the vial.
        vialLiquid->setVisible(false);
    }
    return fillStep;
}

bool SyringeAndVial::canBePickedUp(kite::Vec2 p) const {
    // The gate stays open once armed; the used tag is what ends picking up. A syringe already
    // tagged 1 passes, so a new touch can carry it again.
    return syringeArmed && syringe->isVisible() && syringe->tag() != kUsedTag && hits(syringe, p);
}

void SyringeAndVial::pickUp() {
    drag.pickUp();
    syringe->setTag(kPickedUpTag);
}

bool SyringeAndVial::followsFinger(kite::Vec2 p) const {
    return syringe->isVisible() && syringe->tag() == kPickedUpTag && (drag.isHeld() || hits(syringe, p));
}

// Tests no state itself, so the caller decides when. Tag 2 makes both canBePickedUp and
// followsFinger refuse from here on, even with the finger still on the syringe.
void SyringeAndVial::use(kite::Vec2 plungerIn, double seconds) {
    drag.letGo();
    syringe->setTag(kUsedTag);
    // `plungerIn` is in the syringe's space, like kPlungerDrawn.
    plunger->runAction(kite::sequence(kite::delay(0), kite::moveTo(seconds, plungerIn)));
    syringeLiquid->runAction(kite::sequence(kite::delay(0), kite::scaleTo(seconds, 1.0f, 0.0f)));
}
