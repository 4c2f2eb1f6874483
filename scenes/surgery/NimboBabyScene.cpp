// The cord care's creation: the layout table, the crying, the celebration burst, and the
// order in which each touch phase tests the four tools (first clamp, second clamp,
// scissors, tape). No test consumes the touch; every tool is tested on every phase.
#include "scenes/surgery/NimboBabyScene.h"

#include "app/DragTool.h"
#include "app/Layout.h"
#include "app/SceneServices.h"
#include "app/Touch.h"
#include "engine/actions/Action.h"
#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "scenes/surgery/NimboBabySceneConstants.h"

namespace {

using S = NimboBabyScene;

constexpr const char* kCrySound = "sounds/Baby Cry-1.wav";

constexpr CelebrationStyle kCelebration{"checkup scene/rainbow magicals.plist", 0.9f, 15, 0.3f, 0.1f};

// A tool in hand is drawn above every other picture of the table (all at 0), below the
// celebration.
constexpr int kHeldToolZ = 1;
// A tool let go partly off the screen slides back onto it in this time.
constexpr double kBackOnScreenSeconds = 0.25;

// The tools' pulse while they wait to be taken, and the pointer's.
constexpr RowLoop kToolPulse = scaleLoop(0.8f, 1.0, 1.0f, 1.0);
constexpr RowLoop kPointerPulse = scaleLoop(0.4f, 1.0, 0.6f, 1.0);

}  // namespace

bool NimboBabyScene::init() {
    if (!kite::Layer::init()) return false;
    winSize = kite::director().winSize();
    screen = 1;
    // The crying goes on until the cut stops every effect.
    kite::audio().playEffect(kCrySound, true);

    // All at z-order 0: they draw in table order. The blade area waits for the scissors.
    static const LayoutRow<S> rows[] = {
        {&S::background, "background", imageFile("baby scene/bg.png"), frac(0.5, 0.5), 0, {.flipX = true}},
        {&S::babyBody, "babyBody", imageFile("baby scene/body.png"), frac(.440625, .495833)},
        {&S::dirtPatch, "dirtPatch", imageFile("surgery scene/baby care scene/dirt.png"), frac(.468008, .503252), 0,
         {.opacity = 255}},
        {&S::faceSmile2, "faceSmile2", imageFile("baby scene/smile-2.png"), frac(.446133, .582418), 0,
         {.visible = false}},
        {&S::faceSad, "faceSad", imageFile("baby scene/sad.png"), frac(.446133, .582418)},
        {&S::faceSmile1, "faceSmile1", imageFile("baby scene/smile-1.png"), frac(.446133, .582418), 0,
         {.visible = false}},
        {&S::eyesClosed, "eyesClosed", imageFile("baby scene/eye-close.png"), frac(.446133, .661585)},
        {&S::tray, "tray", imageFile("surgery scene/tray.png"), frac(.5, .060493)},
        {&S::cord, "cord", imageFile("baby scene/vein.png"), frac(.746875, .33125)},
        {&S::clampOneOpen, "clampOneOpen", imageFile("baby scene/2.png"), frac(.2375, .160416), 0,
         {.loop = kToolPulse}},
        {&S::clampOneClosed, "clampOneClosed", imageFile("baby scene/1.png"), frac(.496875, .308333), 0,
         {.visible = false}},
        {&S::clampTwoOpen, "clampTwoOpen", imageFile("baby scene/2.png"), frac(.483633, .159502)},
        {&S::clampTwoClosed, "clampTwoClosed", imageFile("baby scene/1.png"), frac(.777383, .432419), 0,
         {.visible = false, .rotation = -150}},
        {&S::scissorsOpen, "scissorsOpen", imageFile("baby scene/c1.png"), frac(.721133, .153252)},
        {&S::scissorsClosed, "scissorsClosed", imageFile("baby scene/c2.png"), frac(.383633, .344919), 0,
         {.visible = false, .rotation = 30}},
        {&S::cutMark, "cutMark", imageFile("baby scene/tape.png"), frac(.452383, .422002), 0, {.visible = false}},
        {&S::scissorsTip, "scissorsTip", imageFile("baby scene/tape.png"),
         in(&S::scissorsOpen, frac(.080508, .188669)), 0, {.visible = false}},
        // Off-screen right until the cut.
        {&S::tape, "tape", imageFile("baby scene/tape.png"), frac(1.552383, .515752), 0, {.scale = 2.0f}},
        {&S::pointerHint, "pointerHint", imageFile("baby scene/point.png"), frac(.502383, .392835), 0,
         {.scale = 0.5f, .loop = kPointerPulse}},
    };
    placeLayout<S>(*this, winSize, rows);

    clampOneArmed = true;
    setTouchEnabled(true);
    showParticle1();
    return true;
}

void NimboBabyScene::showParticle1() {
    celebration = createCelebration(*this, kCelebration);
}

// --- the touch phases ------------------------------------------------------------------

std::span<const NimboBabyScene::Tool> NimboBabyScene::tools() {
    // The order in which every phase tests them, which is also the order of their use.
    static const Tool rows[] = {
        {&S::clampOneOpen, &S::clampOneArmed, &S::clampOneDragging, &S::clampOneOnCord, &S::closeClampOne},
        {&S::clampTwoOpen, &S::clampTwoArmed, &S::clampTwoDragging, &S::clampTwoOnCord, &S::closeClampTwo},
        {&S::scissorsOpen, &S::scissorsArmed, &S::scissorsDragging, &S::bladesOnCutMark, &S::cutCord},
        {&S::tape, &S::tapeArmed, &S::tapeDragging, &S::tapeOnNavel, &S::putOnTape},
    };
    return rows;
}

void NimboBabyScene::onTouchesBegan(const std::vector<kite::Touch>& touches) {
    kite::Vec2 point = touchPoint(touches);
    // Visibility is not tested: an armed tool is always out.
    for (const Tool& tool : tools())
        if (this->*tool.armed && hits(this->*tool.sprite, point)) pickUp(tool);
}

void NimboBabyScene::onTouchesMoved(const std::vector<kite::Touch>& touches) {
    kite::Vec2 point = touchPoint(touches);
    for (const Tool& tool : tools()) {
        if (!(this->*tool.dragging)) continue;
        (this->*tool.sprite)->setPosition(point);
        if ((this->*tool.reached)()) (this->*tool.onReached)();
    }
}

void NimboBabyScene::onTouchesEnded(const std::vector<kite::Touch>&) {
    // A released tool stays where it is, unless part of it is off the screen.
    for (const Tool& tool : tools())
        if (this->*tool.dragging) letGo(tool);
}

void NimboBabyScene::pickUp(const Tool& tool) {
    kite::Sprite* sprite = this->*tool.sprite;
    kite::audio().playEffect(babycare::kClickSound, false);
    // Stops its pulse, its slide in or its way back onto the screen.
    sprite->stopAllActions();
    this->*tool.dragging = true;
    sprite->setZOrder(kHeldToolZ);
}

void NimboBabyScene::letGo(const Tool& tool) {
    this->*tool.dragging = false;
    kite::Sprite* sprite = this->*tool.sprite;
    kite::Vec2 onScreen = keptInside(*sprite, kite::Rect{{0, 0}, winSize});
    if (onScreen != sprite->position()) sprite->runAction(kite::moveTo(kBackOnScreenSeconds, onScreen));
}

// --- shared steps ------------------------------------------------------------------------

kite::Vec2 NimboBabyScene::at(WindowFraction place) const { return windowPoint(winSize, place); }

void NimboBabyScene::pulse(kite::Sprite* sprite) { sprite->runAction(kToolPulse.action()); }

void NimboBabyScene::playPluck() { kite::audio().playEffect(babycare::kPluckSound, false); }
