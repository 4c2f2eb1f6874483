// Second step of the first visit: the tongs take the clean cotton from the tray, dip it
// in the disinfectant and rub the belly until the patch is complete; let go then, they
// leave and the cutter comes in.
#include "app/SceneServices.h"
#include "app/SceneSounds.h"
#include "app/Touch.h"
#include "engine/actions/Action.h"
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

}  // namespace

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

bool NimboSurgery::patchComplete() const { return patch.atEnd(); }

void NimboSurgery::tonggoingoutofscreen() {
    // Before the patch is complete they stay where they were let go and must be touched
    // again. Taken while still sliding in and let go before any drag, they could stay
    // below the edge, where no touch reaches them: those go back to their place on the tray.
    if (!endIfDone()) tongsTool.stay();
}

void NimboSurgery::tongsLeave() {
    tongs->runAction(kite::moveTo(1, {-tongs->position().x, kTongsAwayY}));
    playEffect(sounds::kToolsComingGoing);
    trayDipsAndReturns();
    disinfectant->runAction(kite::moveTo(1, at(kDisinfectantAway)));
    liquidSpread->runAction(kite::fadeOut(kPatchFadeSeconds));
    bowl->runAction(kite::moveTo(1, at(kBowlAway)));
    celebrateWithSparkle(celebration);
    openAfter(Step::Disinfecting);
}
