// The injection scene's creation: the music change, the layout tables, the tray's
// arrival and the cotton's pulse; and the order of the touch tests of each phase.
#include "scenes/newborn/NimboInjectionScene.h"

#include "app/Layout.h"
#include "app/SceneServices.h"
#include "app/Touch.h"
#include "engine/actions/Action.h"
#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "scenes/newborn/NimboInjectionPlaces.h"

using namespace injection;

namespace {

using S = NimboInjectionScene;

constexpr const char* kMusic = "sounds/kid.wav";

constexpr CelebrationStyle kCelebration{"checkup scene/rainbow magicals.plist", 0.9f, 15, 0.3f, 0.1f};

// The injection button slides onto the tray once the tray is up.
constexpr WindowFraction kButtonOnTray{.536916, .126572};
constexpr double kButtonDelay = 1;
constexpr double kTraySeconds = 1;

}  // namespace

bool NimboInjectionScene::init() {
    if (!kite::Layer::init()) return false;
    // The crying loops from the start; the lullaby takes over from the title music.
    kite::Audio& audio = kite::audio();
    audio.playEffect(kCrySound, true);
    audio.stopMusic();
    audio.playMusic(kMusic, true);
    winSize = kite::director().winSize();
    // The syringe's and the button's scale 0.8 and the button's pulse are in their rows.
    placeScene();
    tray->runAction(kite::moveTo(kTraySeconds, at(kTrayUp)));
    injectionButton->runAction(
        kite::sequence(kite::delay(kButtonDelay), kite::moveTo(kTraySeconds, at(kButtonOnTray))));
    placeCotton();
    dirtWiping = WipeProgress::fadingOut(dirtPatch, 1);
    // Armed from the start, but out of every finger's reach until the tray brings it.
    cottonArmed = true;
    setTouchEnabled(true);
    showParticle1();
    return true;
}

void NimboInjectionScene::placeScene() {
    // Everything but the cotton pads, in the order of the scene's description; the syringe's
    // plunger and liquid wait for the syringe's row. The two markers of the second injection
    // place come last: the one beside the vial, and the one at the needle's tip.
    static const LayoutRow<S> rows[] = {
        {nullptr, "background", imageFile("baby scene/bg.png"), cornerAtOrigin()},
        {&S::babyBody, "babyBody", imageFile("baby scene/body.png"), frac(.440625, .495833)},
        {&S::dirtPatch, "dirtPatch", imageFile("surgery scene/baby care scene/dirt.png"), frac(.468008, .503252), 0,
         {.opacity = 255}},
        {&S::faceSmile2, "faceSmile2", imageFile("baby scene/smile-2.png"), frac(.446133, .582418), 0, {.opacity = 0}},
        {&S::faceSad, "faceSad", imageFile("baby scene/sad.png"), frac(.446133, .582418), 0, {.opacity = 255}},
        {&S::faceSmile1, "faceSmile1", imageFile("baby scene/smile-1.png"), frac(.446133, .582418), 0, {.opacity = 0}},
        {&S::eyesClosed, "eyesClosed", imageFile("baby scene/eye-close.png"), frac(.446133, .661585)},
        {&S::tray, "tray", imageFile("surgery scene/tray.png"), frac(kTrayBelow)},
        {&S::injectionButton, "injectionButton", imageFile("ultraSound/injection-btn.png"), frac(.736916, -1.076572), 3,
         {.scale = 0.8f, .loop = scaleLoop(0.8f, 0.5, 1.0f, 0.5)}},
        {&S::plunger, "plunger", imageFile("injection/3.png"), in(&S::syringe, points(34.562668, 65.40677)), -1,
         {.flipY = true}},
        // Hangs from its top edge and grows downwards as the syringe fills.
        {&S::syringeLiquid, "syringeLiquid", imageFile("injection/2.png"), in(&S::syringe, points(34.12509, 139.72763)),
         -1, {.scaleY = 0.0f, .anchor = {0.5f, 1.0f}}},
        {&S::syringe, "syringe", imageFile("injection/1.png"), frac(.736916, .076572), 3,
         {.visible = false, .scale = 0.8f, .flipY = true}},
        {&S::vialLiquid, "vialLiquid", imageFile("injection/5.png"), points(607.71875, 676.8118), 3,
         {.opacity = 0, .rotation = 10, .anchor = {1.0f, 0.0f}}},
        {&S::vial, "vial", imageFile("injection/4.png"), points(kVialRest), 3, {.opacity = 0, .rotation = 10}},
        {&S::pointerHint, "pointerHint", imageFile("ultraSound/chracter.png"), frac(.871926, .326756), 2,
         {.visible = false}},
        // Only its box is used: the drop zone on the baby's arm.
        {&S::injectionTarget, "injectionTarget", imageFile("injection/2.png"), frac(.287065, .494276), 3,
         {.visible = false}},
        {&S::ledMarker, "ledMarker", imageFile("ultraSound/led.png"), frac(.812499, .765626), 0, {.visible = false}},
        {&S::needleTip, "needleTip", imageFile("ultraSound/particle.png"),
         in(&S::syringe, points(32.478195, 234.62875)), 0, {.visible = false, .scale = 0.7f}},
    };
    placeLayout<S>(*this, winSize, rows);
}

void NimboInjectionScene::placeCotton() {
    // The pads wait below the screen until the tray brings them; the soiled one is unseen
    // until the rubbing shows it.
    static const LayoutRow<S> rows[] = {
        {&S::cotton, "cotton", imageFile("surgery scene/baby care scene/cotton.png"), frac(.475, -1.120833), 0,
         {.loop = scaleLoop(0.8f, 1.0, 1.0f, 1.0)}},
        {&S::usedCotton, "usedCotton", imageFile("surgery scene/baby care scene/cotton copy.png"),
         frac(.227383, .355335), 0, {.opacity = 0}},
    };
    placeLayout<S>(*this, winSize, rows);
}

void NimboInjectionScene::showParticle1() {
    celebration = createCelebration(*this, kCelebration);
}

// --- the touch tests, in order; each runs whatever the ones before it did -------------

void NimboInjectionScene::onTouchesBegan(const std::vector<kite::Touch>& touches) {
    const kite::Vec2 p = touchPoint(touches);
    if (injectionButtonTouched(p)) bringSyringe();
    if (syringeCanBePickedUp(p)) pickUpSyringe();
    if (syringeCanBeFilled(p)) fillSyringe();
    if (cottonCanBeGrabbed(p)) grabCotton();
}

void NimboInjectionScene::onTouchesMoved(const std::vector<kite::Touch>& touches) {
    const kite::Vec2 p = touchPoint(touches);
    if (syringeFollows(p)) {
        moveSyringe(p);
        if (needleInArm())
            injectInArm();
        else if (needleInMarker())
            injectAtMarker();
    }
    if (cottonDragging) {
        moveCotton(p);
        if (cottonOnDirt()) rubDirt();
    }
}

void NimboInjectionScene::onTouchesEnded(const std::vector<kite::Touch>&) { cottonDragging = false; }

// --- shared steps ---------------------------------------------------------------------

kite::Vec2 NimboInjectionScene::at(WindowFraction f) const { return windowPoint(winSize, f); }

void NimboInjectionScene::showFace(kite::Sprite* face) {
    for (kite::Sprite* f : {faceSad, faceSmile1, faceSmile2}) f->setOpacity(f == face ? 255 : 0);
}
