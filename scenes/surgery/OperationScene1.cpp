// The interlude's creation, its popup and its one control.
#include "scenes/surgery/OperationScene1.h"

#include "app/Layout.h"
#include "app/SceneFlow.h"
#include "app/SceneServices.h"
#include "app/SceneSounds.h"
#include "app/Touch.h"
#include "engine/actions/Action.h"
#include "engine/audio/Audio.h"
#include "engine/director/Director.h"

namespace {

using S = OperationScene1;

constexpr const char* kNextSceneClass = "NimboBabyScene";
constexpr const char* kDoorSound = "sounds/OperationScene.wav";
constexpr const char* kPopSound = "sounds/pop_sounds.wav";
constexpr const char* kButtonClickSound = "sounds/btn_click.wav";

// The popup and the next control wait this long after creation.
constexpr double kPopupDelay = 1;
// The next control sits at a fixed design point, not at a window fraction.
constexpr kite::Vec2 kNextPlace{560, 820};
constexpr int kNextZ = 5;

}  // namespace

std::span<const LayoutRow<OperationScene1>> OperationScene1::layoutRows() {
    // The door and the popup, then the next control, made after the popup is scheduled.
    static const LayoutRow<S> rows[] = {
        {&S::door, "door", imageFile("operationscene/door.png"), frac(0.5, 0.5)},
        {&S::popup, "popup", imageFile("operationscene/popup.png"), frac(0.5, 0.5), 0, {.visible = false}},
        {&S::nextButton, "nextButton", imageFile("checkup scene/next.png"), points(kNextPlace), kNextZ,
         {.visible = false}},
        {&S::handGuide, "handGuide", imageFile("handGuid.png"), points(kNextPlace), kNextZ + 1, {.visible = false}},
    };
    return rows;
}

std::vector<std::string> OperationScene1::pictures() { return picturesOf(layoutRows()); }

bool OperationScene1::init() {
    if (!kite::Layer::init()) return false;
    winSize = kite::director().winSize();
    setKeypadEnabled(true);
    kite::audio().playEffect(kDoorSound, false);

    const std::span<const LayoutRow<S>> rows = layoutRows();
    constexpr size_t kDoorAndPopup = 2;
    placeLayout(*this, winSize, rows.first(kDoorAndPopup));

    runAction(kite::sequence(kite::delay(kPopupDelay), kite::callFunc([this] { displayPopup(); })));

    // The next control is made after the popup is scheduled, above everything else.
    placeLayout(*this, winSize, rows.subspan(kDoorAndPopup));
    // The one step: next, once it shows.
    static const HintStep<S> steps[] = {
        {"nextButton", HintKind::Tap, [](const S& s) { return s.nextButton->isVisible(); },
         [](const S& s) { return worldPoint(s.nextButton); }},
    };
    idleHint.start(*this, handGuide, [this](bool places) { return nextHintStep<S>(*this, steps, places); });
    setTouchEnabled(true);
    return true;
}

void OperationScene1::displayPopup() {
    // Ends the door sound if it is still playing.
    kite::audio().stopAllEffects();
    kite::audio().playEffect(sounds::kSparkle, false);
    kite::audio().playEffect(kPopSound, false);
    nextButton->setVisible(true);
    popup->runAction(scaleLoop(1.0f, 1.0, 1.2f, 1.0).action());
    popup->setVisible(true);
}

TouchPhases<OperationScene1> OperationScene1::touchPhases() {
    static const TouchRule<S> began[] = {{"next", &S::onNext, &S::goNext}};
    return {began, {}, {}};
}

bool OperationScene1::onNext(kite::Vec2 p) const { return nextButton->isVisible() && hits(nextButton, p); }

void OperationScene1::goNext(kite::Vec2) {
    kite::audio().playEffect(kButtonClickSound, false);
    goToScene(kNextSceneClass, kDirect);
}

void OperationScene1::onBackKey() { showExitDialog(); }
