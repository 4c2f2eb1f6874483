// Second stage of the first visit: the tongs take the clean cotton from the tray, dip it
// in the disinfectant and rub the belly until the patch is complete; let go then, they
// leave and the cutter comes in.
#include "app/SceneServices.h"
#include "app/SceneSounds.h"
#include "app/Touch.h"
#include "engine/actions/Action.h"
#include "engine/audio/Audio.h"
#include "scenes/surgery/NimboSurgery.h"
#include "scenes/surgery/NimboSurgeryPlaces.h"

using namespace surgery;

namespace {

constexpr const char* kCottonPickSound = "sounds/cottonpicksound.mp3";
constexpr const char* kDipSound = "sounds/dipsound.mp3";

constexpr float kTongsAwayY = -311;

constexpr WindowFraction kDisinfectantAway{0.34375, -1.132293};
constexpr WindowFraction kBowlAway{0.425, -1.110417};
constexpr double kPatchFadeSeconds = 3;

constexpr double kCutterDelaySeconds = 1;
constexpr WindowFraction kCutterSpot{0.5, 0.2};

}  // namespace

bool NimboSurgery::canPickUpTongs(kite::Vec2 p) const {
    // Only once they have faded in completely.
    return stage == Stage::Disinfecting && tongs->opacity() == 255 && hits(tongs, p);
}

void NimboSurgery::pickUpTongs(kite::Vec2) {
    // Stops the pulse, and their slide onto the tray if it still runs: they stay where they are.
    tongsTool.pickUp();
}

bool NimboSurgery::isHoldingTongs(kite::Vec2) const { return stage == Stage::Disinfecting && tongsTool.isHeld(); }

void NimboSurgery::dragTongs(kite::Vec2 p) {
    tongsTool.follow(p);
    whitecottoncollideswithtong();
    bowlwatercollideswithtong();
    applydottoleonBody();
}

void NimboSurgery::whitecottoncollideswithtong() {
    // The cotton's box between the tips counts while that cotton is still hidden.
    if (!hits(tongsCotton, positionIn(tongs, trayCotton)) || !trayCotton->isVisible()) return;
    trayCotton->setVisible(false);
    tongsCotton->setVisible(true);
    playEffect(kCottonPickSound);
}

void NimboSurgery::bowlwatercollideswithtong() {
    if (!hits(dippedCotton, positionIn(tongs, disinfectant)) || !tongsCotton->isVisible()) return;
    tongsCotton->setVisible(false);
    dippedCotton->setVisible(true);
    playEffect(kDipSound);
}

void NimboSurgery::applydottoleonBody() {
    // Only the dipped cotton disinfects; 85 steps of 3 take the patch from 0 to 255.
    if (!dippedCotton->isVisible()) return;
    if (!hits(liquidSpread, tongs->convertToWorldSpace(dippedCotton->position())) || patch.atEnd()) return;
    patch.rub();
    tongsTool.worked();
}

void NimboSurgery::releaseTongs(kite::Vec2) {
    tongsTool.letGo();
    tonggoingoutofscreen();
    tongsTool.stopLoop();
}

void NimboSurgery::tonggoingoutofscreen() {
    if (!patch.atEnd()) {
        // They stay where they were let go and must be touched again. Taken while still
        // sliding in and let go before any drag, they could stay below the edge, where no
        // touch reaches them: those go back to their place on the tray.
        tongsTool.stay();
        return;
    }
    stage = Stage::Idle;
    tongs->runAction(kite::moveTo(1, {-tongs->position().x, kTongsAwayY}));
    playEffect(sounds::kToolsComingGoing);
    trayDipsAndReturns();
    disinfectant->runAction(kite::moveTo(1, at(kDisinfectantAway)));
    liquidSpread->runAction(kite::fadeOut(kPatchFadeSeconds));
    bowl->runAction(kite::moveTo(1, at(kBowlAway)));
    celebrateWithSparkle(celebration);
    stage = Stage::Incisions;
    cutter->setOpacity(255);
    cutter->runAction(kite::sequence(kite::delay(kCutterDelaySeconds), kite::moveTo(1, at(kCutterSpot))));
}
