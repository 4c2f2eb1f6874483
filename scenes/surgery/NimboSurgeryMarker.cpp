// First step of the first visit: the marker, taken from the tray into the hand, draws the
// line of the incision across the belly at a touch; then the disinfecting tools come in.
#include <utility>

#include "app/SceneServices.h"
#include "app/SceneSounds.h"
#include "engine/actions/Action.h"
#include "scenes/surgery/NimboSurgery.h"
#include "scenes/surgery/NimboSurgeryPlaces.h"

using namespace surgery;

namespace {

// The stroke: to the start of the line, a pause, along the line.
constexpr WindowFraction kStrokeStart{0.254792, 0.18966};
constexpr WindowFraction kStrokeEnd{0.751667, 0.18966};
constexpr double kStrokeLegSeconds = 0.5, kStrokePauseSeconds = 0.5;
// The line shows while the marker runs along it.
constexpr double kLineDelaySeconds = 1.3, kLineFadeSeconds = 1;
constexpr float kMarkerAwayY = -211;

// Where the disinfecting tools settle, in the order they are sent.
constexpr WindowFraction kDisinfectantSpot{0.34375, 0.132293};
constexpr WindowFraction kBowlSpot{0.425, 0.110417};
constexpr WindowFraction kTrayCottonSpot{0.670312, 0.108334};
constexpr double kToolsDelaySeconds = 1, kToolsMoveSeconds = 1;
// The tongs can be taken once this fade has finished.
constexpr double kTongsFadeSeconds = 1;

}  // namespace

void NimboSurgery::startStroke(DragTool& tool) {
    playEffect(sounds::kClick);
    tool.letGo();
    marker->runAction(kite::sequence(kite::moveTo(kStrokeLegSeconds, at(kStrokeStart)),
                                     kite::delay(kStrokePauseSeconds),
                                     kite::moveTo(kStrokeLegSeconds, at(kStrokeEnd)),
                                     kite::callFunc([this] { markerFun(); })));
    markerLine->runAction(kite::sequence(kite::delay(kLineDelaySeconds), kite::fadeIn(kLineFadeSeconds)));
}

void NimboSurgery::markerFun() {
    celebrateWithSparkle(celebration);
    // The marker leaves downwards; its x becomes its old height, as it always has.
    marker->runAction(kite::moveTo(1, {marker->position().y, kMarkerAwayY}));
    openAfter(Step::Marker);
}

void NimboSurgery::disinfectingToolsComeIn() {
    trayDipsAndReturns();
    playEffect(sounds::kToolsComingGoing);
    auto settle = [this](kite::Sprite* tool, WindowFraction spot) {
        tool->runAction(kite::sequence(kite::delay(kToolsDelaySeconds), kite::moveTo(kToolsMoveSeconds, at(spot))));
    };
    settle(disinfectant, kDisinfectantSpot);
    settle(bowl, kBowlSpot);
    settle(trayCotton, kTrayCottonSpot);
    settle(tongs, kTongsOnTray);
    tongs->runAction(kite::fadeIn(kTongsFadeSeconds));
}
