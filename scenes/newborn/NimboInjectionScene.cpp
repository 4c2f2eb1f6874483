// The injection scene's creation: the music change, the layout tables, the tray's
// arrival and the cotton's pulse; and the order of the touch tests of each phase.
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
    // Armed from the start, but out of every finger's reach until the tray brings it.
    cottonArmed = true;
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

// --- the touch tests, in order; each runs whatever the ones before it did -------------

TouchPhases<NimboInjectionScene> NimboInjectionScene::touchPhases() {
    static const TouchRule<S> began[] = {
        {"injection button", &S::injectionButtonTouched, &S::bringSyringe},
        {"syringe pick-up", &S::syringeCanBePickedUp, &S::pickUpSyringe},
        {"syringe fill", &S::syringeCanBeFilled, &S::fillSyringe},
        {"cotton", &S::cottonCanBeGrabbed, &S::grabCotton},
    };
    static const TouchRule<S> moved[] = {
        {"syringe", &S::syringeFollows, &S::moveSyringe},
        {"cotton", &S::holdingCotton, &S::moveCotton},
    };
    static const TouchRule<S> ended[] = {
        {"cotton", &S::holdingCotton, &S::letGoOfCotton},
        {"syringe", &S::carryingSyringe, &S::letGoOfSyringe},
    };
    return {began, moved, ended};
}

// --- shared steps ---------------------------------------------------------------------

kite::Vec2 NimboInjectionScene::at(WindowFraction f) const { return windowPoint(winSize, f); }
