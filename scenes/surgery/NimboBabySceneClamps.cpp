// The two clamps: each is dragged from the tray onto the cord, slides to its place on it
// and closes there. The first one calms the crying into a gentle smile and opens the
// second; the second opens the scissors.
#include "scenes/surgery/NimboBabyScene.h"

#include "app/Touch.h"
#include "engine/actions/Action.h"
#include "scenes/surgery/NimboBabySceneConstants.h"

namespace {

// Where each open clamp slides once it touches the cord, and how long it takes.
constexpr WindowFraction kClampOneOnCord{.486758, .351169};
constexpr WindowFraction kClampTwoOnCord{.843008, .440752};
constexpr double kClampSlideSeconds = 1;
// The second clamp turns as it goes on, to lie the way its closed picture does.
constexpr float kClampTwoTurn = -150;

}  // namespace

// --- first clamp -------------------------------------------------------------------------

bool NimboBabyScene::clampOneOnCord() const { return overlaps(clampOneOpen, cord); }

void NimboBabyScene::closeClampOne() {
    newborn.faces.show(newborn.faceSmile2);
    clampOneOpen->runAction(kite::sequence(kite::moveTo(kClampSlideSeconds, at(kClampOneOnCord)),
                                           kite::callFunc([this] { picker1(); })));
}

void NimboBabyScene::picker1() {
    playPluck();
    clampOneOpen->setVisible(false);
    clampOneClosed->setVisible(true);
    openAfter(CordStep::ClampOne);
}

// --- second clamp ------------------------------------------------------------------------

bool NimboBabyScene::clampTwoOnCord() const { return overlaps(clampTwoOpen, cord); }

void NimboBabyScene::closeClampTwo() {
    clampTwoOpen->runAction(kite::sequence(kite::moveTo(kClampSlideSeconds, at(kClampTwoOnCord)),
                                           kite::callFunc([this] { picker2(); })));
    clampTwoOpen->runAction(kite::rotateTo(kClampSlideSeconds, kClampTwoTurn));
}

void NimboBabyScene::picker2() {
    playPluck();
    clampTwoOpen->setVisible(false);
    clampTwoClosed->setVisible(true);
    openAfter(CordStep::ClampTwo);
}
