// The injection scene's creation: the music change, the layout tables, the tray's
// arrival and the cotton's pulse; its story table, and the touch tests every step shares.
#include "scenes/newborn/NimboInjectionScene.h"

#include "app/Layout.h"
#include "app/SceneServices.h"
#include "app/SceneSounds.h"
#include "app/Touch.h"
#include "app/TouchRules.h"
#include "engine/actions/Action.h"
#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "scenes/newborn/NimboInjectionPlaces.h"

using namespace injection;

namespace {

using S = NimboInjectionScene;

constexpr const char* kMusic = "sounds/kid.wav";

constexpr const char* kNeedleTipPicture = "ultraSound/particle.png";

constexpr SyringePictures kSyringePictures{"injection/1.png", "injection/3.png", "injection/2.png",
                                           "injection/4.png", "injection/5.png"};

constexpr NewbornOnTable::Look kNewborn{cornerAtOrigin(), false, FaceSwitch::By::Opacity, kTrayBelow};

// The injection button slides onto the tray once the tray is up.
constexpr WindowFraction kButtonOnTray{.536916, .126572};
constexpr double kButtonDelay = 1;
constexpr double kTraySeconds = 1;

}  // namespace

bool NimboInjectionScene::init() {
    if (!kite::Layer::init()) return false;
    // The crying loops from the start; the lullaby takes over from the title music.
    kite::Audio& audio = kite::audio();
    audio.playEffect(sounds::kNewbornCry, true);
    audio.stopMusic();
    audio.playMusic(kMusic, true);
    winSize = kite::director().winSize();
    // The syringe's and the button's scale 0.8 and the button's pulse are in their rows.
    placeScene();
    newborn.tray->runAction(kite::moveTo(kTraySeconds, at(kTrayUp)));
    injectionButton->runAction(
        kite::sequence(kite::delay(kButtonDelay), kite::moveTo(kTraySeconds, at(kButtonOnTray))));
    placeCotton();
    dirtWiping = WipeProgress::fadingOut(newborn.dirtPatch, 1);
    // Let go partly off the screen (taken while it still rides in), the pad slides back
    // fully onto it.
    cottonTool = {.tool = cotton, .marksTag = false, .offScreen = OffScreen::SlideInside,
                  .screen = kite::Rect{{0, 0}, winSize}};
    startIdleHint();
    setTouchEnabled(true);
    showParticle1();
    return true;
}

std::vector<std::string> NimboInjectionScene::pictures() {
    std::vector<std::string> all{kNeedleTipPicture};
    NewbornOnTable::addPictures(all);
    SyringeAndVial::addPictures(all, kSyringePictures);
    for (auto rows : {buttonRows(), overSyringeRows(), cottonRows()}) addPictures(all, rows);
    return all;
}

std::span<const LayoutRow<NimboInjectionScene>> NimboInjectionScene::buttonRows() {
    static const LayoutRow<S> button[] = {
        {&S::injectionButton, "injectionButton", imageFile("ultraSound/injection-btn.png"), frac(.736916, -1.076572), 3,
         {.scale = 0.8f, .loop = scaleLoop(0.8f, 0.5, 1.0f, 0.5)}},
    };
    return button;
}

std::span<const LayoutRow<NimboInjectionScene>> NimboInjectionScene::overSyringeRows() {
    static const LayoutRow<S> rows[] = {
        {&S::pointerHint, "pointerHint", imageFile("ultraSound/chracter.png"), frac(.871926, .326756), 2,
         {.visible = false}},
        // Only its box is used: the drop zone on the baby's arm.
        {&S::injectionTarget, "injectionTarget", imageFile("injection/2.png"), frac(.287065, .494276), 3,
         {.visible = false}},
        {&S::ledMarker, "ledMarker", imageFile("ultraSound/led.png"), frac(.812499, .765626), 0, {.visible = false}},
        {&S::handGuide, "handGuide", imageFile("handGuid.png"), frac(.5, .5), 100, {.visible = false}},
    };
    return rows;
}

void NimboInjectionScene::placeScene() {
    // In the order of the scene's description: the newborn on the table, the button, the
    // syringe and the vial, the pointer and the target. The two markers of the second
    // injection place come last: the one beside the vial, and the one at the needle's tip.
    newborn.place(*this, winSize, kNewborn);

    placeLayout<S>(*this, winSize, buttonRows());
    injection.place(*this, winSize, kSyringePictures, {.736916, .076572});
    placeLayout<S>(*this, winSize, overSyringeRows());
    needleTip = placeSprite(*injection.syringe, winSize, "needleTip", imageFile(kNeedleTipPicture),
                            points(32.478195, 234.62875), 0, {.visible = false, .scale = 0.7f});
}

std::span<const LayoutRow<NimboInjectionScene>> NimboInjectionScene::cottonRows() {
    // The pads wait below the screen until the tray brings them; the soiled one is unseen
    // until the rubbing shows it.
    static const LayoutRow<S> rows[] = {
        {&S::cotton, "cotton", imageFile("surgery scene/baby care scene/cotton.png"), frac(.475, -1.120833), 0,
         {.loop = scaleLoop(0.8f, 1.0, 1.0f, 1.0)}},
        {&S::usedCotton, "usedCotton", imageFile("surgery scene/baby care scene/cotton copy.png"),
         frac(.227383, .355335), 0, {.opacity = 0}},
    };
    return rows;
}

void NimboInjectionScene::placeCotton() {
    placeLayout<S>(*this, winSize, cottonRows());
}

void NimboInjectionScene::showParticle1() {
    celebration = createCelebration(*this, kRainbowCelebration);
}

// --- the story ----------------------------------------------------------------------------

// One step of the injection. A touch that begins on its control (tapped) or its tool
// (taken) does the step's touch; while the tool follows the finger, each move does the
// step's move, which tests the tool against its target; the touch that held it ends with
// the step's lift. A step without a control waits for the call-back named beside it.
// Whatever ends a step arms the next with stepDone.
struct NimboInjectionScene::Step {
    InjectionStep step;
    kite::Sprite* (*control)(const S&);
    void (S::*touched)(kite::Vec2);
    const DragTool* (*tool)(const S&);
    bool (S::*follows)(kite::Vec2) const;
    void (S::*moved)(kite::Vec2);
    void (S::*lifted)(kite::Vec2);
    kite::Sprite* (*target)(const S&);
    InjectionStep next;
};

std::span<const NimboInjectionScene::Step> NimboInjectionScene::story() {
    using I = InjectionStep;
    constexpr auto button = [](const S& s) { return s.injectionButton; };
    constexpr auto syringe = [](const S& s) { return s.injection.syringe; };
    constexpr auto cotton = [](const S& s) { return s.cotton; };
    constexpr auto syringeTool = [](const S& s) { return &s.injection.drag; };
    constexpr auto cottonTool = [](const S& s) { return &s.cottonTool; };
    constexpr auto arm = [](const S& s) { return s.injectionTarget; };
    constexpr auto dirt = [](const S& s) { return s.newborn.dirtPatch; };
    static const Step steps[] = {
        // step, control and its touch; tool, follows, each move, lift, target; next
        // opened at creation: the button brings the syringe.
        {I::Button, button, &S::bringSyringe, nullptr, nullptr, nullptr, nullptr, nullptr, I::SyringeRising},
        // ends with injectionFill's first run, 1.7 s later.
        {I::SyringeRising, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, I::Fill},
        // the tap fills the syringe from the vial.
        {I::Fill, syringe, &S::fillSyringe, nullptr, nullptr, nullptr, nullptr, nullptr, I::Filling},
        // ends with injectionFill's second run, once it is full.
        {I::Filling, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, I::Inject},
        // a tap picks it up (again, if let go); the needle on the arm gives the injection.
        {I::Inject, syringe, &S::pickUpSyringe, syringeTool, &S::syringeFollows, &S::moveSyringe,
         &S::letGoOfSyringe, arm, I::Injecting},
        // ends with wound2Action, once the used syringe has left.
        {I::Injecting, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, I::Clean},
        // the cotton rubs the dirt away, one step a move; the last step ends it.
        {I::Clean, cotton, &S::grabCotton, cottonTool, &S::holdingCotton, &S::moveCotton, &S::letGoOfCotton, dirt,
         I::Leaving},
        // next, once the soiled pad has left: the spa fades in.
        {I::Leaving, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, I::None},
    };
    return steps;
}

const NimboInjectionScene::Step* NimboInjectionScene::armedStep() const {
    for (const Step& s : story())
        if (s.step == armed) return &s;
    return nullptr;
}

void NimboInjectionScene::stepDone(InjectionStep done) {
    if (armed != done) return;
    armed = armedStep()->next;
}

// --- the touch tests, the same for every step ---------------------------------------------
// Only the armed step answers a touch, so each phase has one test.

TouchPhases<NimboInjectionScene> NimboInjectionScene::touchPhases() {
    static const TouchRule<S> began[] = {{"armed step's control", &S::onArmedControl, &S::touchArmedControl}};
    static const TouchRule<S> moved[] = {{"armed step's tool", &S::armedToolFollows, &S::moveArmedTool}};
    static const TouchRule<S> ended[] = {{"armed step's tool", &S::armedToolCanBeLifted, &S::liftArmedTool}};
    return {began, moved, ended};
}

bool NimboInjectionScene::onArmedControl(kite::Vec2 point) const {
    const Step* s = armedStep();
    const kite::Sprite* control = s && s->control ? s->control(*this) : nullptr;
    return control && control->isVisible() && hits(control, point);
}

void NimboInjectionScene::touchArmedControl(kite::Vec2 point) { (this->*armedStep()->touched)(point); }

bool NimboInjectionScene::armedToolFollows(kite::Vec2 point) const {
    const Step* s = armedStep();
    return s && s->follows && (this->*s->follows)(point);
}

void NimboInjectionScene::moveArmedTool(kite::Vec2 point) { (this->*armedStep()->moved)(point); }

bool NimboInjectionScene::armedToolCanBeLifted(kite::Vec2) const {
    const Step* s = armedStep();
    return s && s->lifted;
}

void NimboInjectionScene::liftArmedTool(kite::Vec2 point) { (this->*armedStep()->lifted)(point); }

bool NimboInjectionScene::toolOnTarget() const {
    const Step* s = armedStep();
    if (!s || !s->tool || !s->target) return false;
    return s->tool(*this)->reached(s->target(*this));
}

// --- shared steps ---------------------------------------------------------------------

kite::Vec2 NimboInjectionScene::at(WindowFraction f) const { return windowPoint(winSize, f); }
