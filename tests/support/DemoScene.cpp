// The demo scene of the tests: a ball to drag into a basket, a link panel and the back key.
#include "tests/support/DemoScene.h"

#include <array>

#include "app/Layout.h"
#include "app/SceneRegistry.h"
#include "app/SceneServices.h"
#include "app/Touch.h"
#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace {

// Shared by the layout row and the return flight, so a ball dropped outside the basket goes back
// to the spot where it was first placed.
constexpr WindowFraction kBallHome{0.25, 0.5};
constexpr double kBallReturnSeconds = 0.3;
constexpr const char* kPickSound = "sounds/demo-pick.wav";
constexpr const char* kBurstDefinition = "checkup scene/rainbow magicals.plist";

const std::array<LayoutRow<DemoScene>, 3> kLayout{{
    {&DemoScene::ball, "ball", noImage({100, 100}), frac(kBallHome), 2, {.tag = 0}},
    {&DemoScene::basket, "basket", noImage({160, 120}), frac(0.75, 0.5), 1},
    {&DemoScene::linkButton, "linkButton", noImage({200, 80}), frac(0.5, 0.1), 1},
}};

}  // namespace

bool DemoScene::init() {
    if (!kite::Layer::init()) return false;
    // Set before the layout, which needs it; onTouchesEnded reads it again to work out the ball's
    // home.
    winSize = kite::director().winSize();
    restartTitleMusic();
    placeLayout<DemoScene>(*this, winSize, kLayout);
    celebration = createCelebration(*this, kBurstDefinition, 0.7f, 100, 0.3f, 0.5f);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

void DemoScene::onTouchesBegan(const std::vector<kite::Touch>& touches) {
    kite::Vec2 p = touchPoint(touches);
    // A ball already in the basket is hidden and can't be picked up again. Where ball and link
    // overlap, the ball wins.
    if (ball->isVisible() && hits(ball, p)) {
        // Ends a return flight still running, which would otherwise keep pulling the ball away
        // from the finger.
        ball->stopAllActions();
        ball->setTag(1);
        kite::director().audio().playEffect(kPickSound, false);
        return;
    }
    if (hits(linkButton, p)) openURL(appStoreUrl());
}

void DemoScene::onTouchesMoved(const std::vector<kite::Touch>& touches) {
    // The grab offset isn't kept: the ball's position jumps to the touch point on the first move.
    if (ball->tag() == 1) ball->setPosition(touchPoint(touches));
}

void DemoScene::onTouchesEnded(const std::vector<kite::Touch>& touches) {
    if (ball->tag() != 1) return;
    // Cleared before either outcome, so later moves can't drag a ball that is flying home or
    // hidden.
    ball->setTag(0);
    if (overlaps(ball, basket)) {
        ballInBasket();
        return;
    }
    ball->runAction(kite::moveTo(kBallReturnSeconds, windowPoint(winSize, kBallHome)));
}

void DemoScene::onBackKey() { showExitDialog(); }

void registerDemoScene() { SceneRegistry::instance().add(DemoScene::className, &DemoScene::scene); }

void DemoScene::ballInBasket() {
    ball->setVisible(false);
    celebrate(celebration);
    kite::log("demo: ball in basket");
}
