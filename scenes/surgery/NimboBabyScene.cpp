// The cord care's creation (the layout table, the crying, the celebration burst), its
// story as one table in story order (first clamp, second clamp, scissors, tape), and the
// touch tests every step shares. No test consumes the touch.
#include "scenes/surgery/NimboBabyScene.h"

#include "app/Layout.h"
#include "app/SceneServices.h"
#include "app/SceneSounds.h"
#include "app/TouchRules.h"
#include "app/Touch.h"
#include "engine/actions/Action.h"
#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "scenes/surgery/NimboBabySceneConstants.h"

namespace {

using S = NimboBabyScene;

// A tool in hand is drawn above every other picture of the table (all at 0), below the
// celebration.
constexpr int kHeldToolZ = 1;
// A tool let go partly off the screen slides back onto it in this time.
constexpr double kBackOnScreenSeconds = 0.25;

// The tools' pulse while they wait to be taken, and the pointer's and the tape's.
constexpr RowLoop kToolPulse = scaleLoop(0.8f, 1.0, 1.0f, 1.0);
constexpr RowLoop kPointerPulse = scaleLoop(0.4f, 1.0, 0.6f, 1.0);
constexpr RowLoop kTapePulse = scaleLoop(1.5f, 1.0, 2.0f, 1.0);

// Where the pointer stands at first: where the first clamp goes.
constexpr WindowFraction kFirstClampHint{.502383, .392835};

constexpr NewbornOnTable::Look kNewborn{frac(0.5, 0.5), true, FaceSwitch::By::Visibility, {.5, .060493}};

}  // namespace

// One step of the cord care: its tool, where the pointer shows it goes and how the tool
// pulses while it waits, what says it is there, what that does (its call-back opens the
// next step), and the next step.
struct NimboBabyScene::StoryStep {
    CordStep step;
    DragTool S::*tool;
    WindowFraction hint;
    RowLoop pulse;
    bool (S::*reached)() const;
    void (S::*finish)();
    CordStep next;
};

std::span<const NimboBabyScene::StoryStep> NimboBabyScene::story() {
    using C = CordStep;
    static const StoryStep steps[] = {
        // step     tool              pointer at           pulse        finishes when        then does           next
        {C::ClampOne, &S::clampOneTool, kFirstClampHint, kToolPulse, &S::clampOneOnCord, &S::closeClampOne,
         C::ClampTwo},
        {C::ClampTwo, &S::clampTwoTool, babycare::kSecondClampHint, kToolPulse, &S::clampTwoOnCord,
         &S::closeClampTwo, C::Scissors},
        {C::Scissors, &S::scissorsTool, babycare::kNavel, kToolPulse, &S::bladesOnCutMark, &S::cutCord, C::Tape},
        {C::Tape, &S::tapeTool, babycare::kNavel, kTapePulse, &S::tapeOnNavel, &S::putOnTape, C::None},
    };
    return steps;
}

std::span<const LayoutRow<NimboBabyScene>> NimboBabyScene::layoutRows() {
    // All at z-order 0: they draw in table order, over the newborn. The blade area waits
    // for the scissors.
    static const LayoutRow<S> rows[] = {
        {&S::cord, "cord", imageFile("baby scene/vein.png"), frac(.746875, .33125)},
        {&S::clampOneOpen, "clampOneOpen", imageFile("baby scene/2.png"), frac(.2375, .160416), 0, {.loop = kToolPulse}},
        {&S::clampOneClosed, "clampOneClosed", imageFile("baby scene/1.png"), frac(.496875, .308333), 0,
         {.visible = false}},
        {&S::clampTwoOpen, "clampTwoOpen", imageFile("baby scene/2.png"), frac(.483633, .159502)},
        {&S::clampTwoClosed, "clampTwoClosed", imageFile("baby scene/1.png"), frac(.777383, .432419), 0,
         {.visible = false, .rotation = -150}},
        {&S::scissorsOpen, "scissorsOpen", imageFile("baby scene/c1.png"), frac(.721133, .153252)},
        {&S::scissorsClosed, "scissorsClosed", imageFile("baby scene/c2.png"), frac(.383633, .344919), 0,
         {.visible = false, .rotation = 30}},
        {&S::cutMark, "cutMark", imageFile("baby scene/tape.png"), frac(.452383, .422002), 0, {.visible = false}},
        {&S::scissorsTip, "scissorsTip", imageFile("baby scene/tape.png"), in(&S::scissorsOpen, frac(.080508, .188669)),
         0, {.visible = false}},
        // Off-screen right until the cut.
        {&S::tape, "tape", imageFile("baby scene/tape.png"), frac(1.552383, .515752), 0, {.scale = 2.0f}},
        {&S::pointerHint, "pointerHint", imageFile("baby scene/point.png"), frac(kFirstClampHint), 0,
         {.scale = 0.5f, .loop = kPointerPulse}},
        {&S::handGuide, "handGuide", imageFile("handGuid.png"), frac(kFirstClampHint), 2, {.visible = false}},
    };
    return rows;
}

std::vector<std::string> NimboBabyScene::pictures() {
    std::vector<std::string> all;
    NewbornOnTable::addPictures(all);
    addPictures(all, layoutRows());
    return all;
}

bool NimboBabyScene::init() {
    if (!kite::Layer::init()) return false;
    winSize = kite::director().winSize();
    screen = 1;
    // The crying goes on until the cut stops every effect.
    kite::audio().playEffect(sounds::kNewbornCry, true);

    newborn.place(*this, winSize, kNewborn);
    placeLayout<S>(*this, winSize, layoutRows());
    const kite::Rect screenRect{{0, 0}, winSize};
    for (auto [tool, sprite] : {std::pair{&clampOneTool, clampOneOpen}, std::pair{&clampTwoTool, clampTwoOpen},
                                std::pair{&scissorsTool, scissorsOpen}, std::pair{&tapeTool, tape}}) {
        *tool = {.tool = sprite, .homeSeconds = kBackOnScreenSeconds, .heldZ = kHeldToolZ,
                 .pickUpSound = sounds::kClick, .marksTag = false, .offScreen = OffScreen::SlideInside,
                 .screen = screenRect};
    }

    // The first clamp pulses from its row on, and the pointer stands at the cord.
    armed = CordStep::ClampOne;
    startIdleHint();
    setTouchEnabled(true);
    showParticle1();
    return true;
}

void NimboBabyScene::showParticle1() { celebration = createCelebration(*this, kRainbowCelebration); }

const NimboBabyScene::StoryStep* NimboBabyScene::armedStep() const {
    for (const StoryStep& s : story())
        if (s.step == armed) return &s;
    return nullptr;
}

void NimboBabyScene::openAfter(CordStep done) {
    for (const StoryStep& s : story())
        if (s.step == done) armed = s.next;
    const StoryStep* s = armedStep();
    if (!s) return;
    pointerHint->setPosition(at(s->hint));
    (this->*(s->tool)).tool->runAction(s->pulse.action());
}

// --- the touch phases ------------------------------------------------------------------

TouchPhases<NimboBabyScene> NimboBabyScene::touchPhases() {
    static const TouchRule<S> began[] = {{"armed tool", &S::onArmedTool, &S::pickUpArmedTool}};
    static const TouchRule<S> moved[] = {{"held tool", &S::holdingTool, &S::moveTool}};
    // A released tool stays where it is, unless part of it is off the screen.
    static const TouchRule<S> ended[] = {{"held tool", &S::holdingTool, &S::letGoOfTool}};
    return {began, moved, ended};
}

// Visibility is not tested: an armed tool is always out.
bool NimboBabyScene::onArmedTool(kite::Vec2 p) const {
    const StoryStep* s = armedStep();
    return s && (this->*(s->tool)).under(p);
}

void NimboBabyScene::pickUpArmedTool(kite::Vec2) { (this->*(armedStep()->tool)).pickUp(); }

// Only the armed step's tool is ever held: reaching its target lets go and ends the step.
bool NimboBabyScene::holdingTool(kite::Vec2) const {
    const StoryStep* s = armedStep();
    return s && (this->*(s->tool)).isHeld();
}

void NimboBabyScene::moveTool(kite::Vec2 p) {
    const StoryStep* s = armedStep();
    DragTool& tool = this->*(s->tool);
    tool.follow(p);
    if (!(this->*(s->reached))()) return;
    tool.letGo();
    armed = CordStep::None;
    (this->*(s->finish))();
}

void NimboBabyScene::letGoOfTool(kite::Vec2) { (this->*(armedStep()->tool)).stay(); }

// --- shared steps ------------------------------------------------------------------------

kite::Vec2 NimboBabyScene::at(WindowFraction place) const { return windowPoint(winSize, place); }

void NimboBabyScene::playPluck() { kite::audio().playEffect(babycare::kPluckSound, false); }
