// The tissue: the tissue-box button hands out a tissue, which follows the finger once
// picked up; every move over the tear drop wipes 3 off its opacity, so 85 moves wipe it
// away. Then the tissue flies off and the injection's turn begins. A released tissue
// stays where it is, still in the hand's reach.
#include "app/SceneServices.h"
#include "app/Touch.h"
#include "engine/actions/Action.h"
#include "scenes/checkup/CheckUpPlaces.h"
#include "scenes/checkup/CheckUpScene.h"

using namespace checkup;

namespace {

constexpr WindowFraction kTissueStart{.241667, .673698};
// Used tools and the tissue leave to the right, well past the edge.
constexpr float kOffRightX = 1111;

}  // namespace

bool CheckUpScene::onTissueBoxButton(kite::Vec2 p) const {
    return isStage(CheckUpStage::Tissue) && tissueBoxReady && buttonsEnabled && hits(tissueBoxButton, p);
}

void CheckUpScene::takeTissue(kite::Vec2) {
    playClick();
    dismissHand();
    tissue->setPosition(at(kTissueStart));
    buttonsEnabled = false;
    tissue->setVisible(true);
    thinkingTissue->setVisible(false);
    tissueBoxButton->stopAllActions();
    tissueBoxButton->setVisible(false);
    tissueBoxReady = false;
}

bool CheckUpScene::onTissue(kite::Vec2 p) const {
    // Once the drop is wiped (flattened) the tissue is on its way out: catching it then
    // would stop the flight that opens the injection and leave an invisible drop to wipe.
    return isStage(CheckUpStage::Tissue) && tissueTool.isOut() && tearDrop->scaleY() != 0 && tissueTool.under(p);
}

void CheckUpScene::pickUpTissue(kite::Vec2) { pickUpTool(tissueTool); }

bool CheckUpScene::holdingTissue(kite::Vec2) const { return tissueTool.isHeld(); }

void CheckUpScene::wipeTear(kite::Vec2 p) {
    // The tissue has no way back: once picked up it follows every move until the drop is gone.
    tissueTool.follow(p);
    if (!tissueTool.reached(tearDrop)) return;
    if (tearWipe.rub() != WipeProgress::Step::Completed) return;
    celebrateWithSparkle(celebration);
    smileexpression();
    tissueTool.letGo();
    buttonsEnabled = true;
    // The drop is flat again and fully opaque, so it can no longer be seen.
    tearDrop->setScaleY(0);
    tearDrop->setOpacity(255);
    tissue->runAction(kite::sequence(kite::moveTo(0.5, {kOffRightX, tissue->position().y}),
                                     kite::callFunc([this] { activeInjection(); })));
}
