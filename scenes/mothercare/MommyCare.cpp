// The mother-care scene's creation and layout, and the animation pieces its stages use:
// eating animations, the hand guide, the chewing blink, the faces, the fly-away, the
// praise sounds and the celebration burst.
#include "scenes/mothercare/MommyCare.h"

#include <iterator>

#include "app/FrameAnimation.h"
#include "app/HandGuide.h"
#include "app/Layout.h"
#include "app/SceneServices.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/audio/Audio.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"

namespace {

// The eating sprites are frames of these sheets, each with its picture.
struct FrameSheet {
    const char* frames;
    const char* picture;
};
constexpr FrameSheet kSheets[] = {
    {"mommycare/apple.plist", "mommycare/apple.png"},
    {"mommycare/banana.plist", "mommycare/banana.png"},
    {"mommycare/strabry.plist", "mommycare/strabry.png"},
    {"mommycare/chery.plist", "mommycare/chery.png"},
};

constexpr const char* kEatingSound = "sounds/Eating.wav";
constexpr const char* kDrinkingSound = "sounds/Drink.wav";
// Picked by the remainder of a random 0..99 divided by 5; Yummy fills two of the slots.
constexpr const char* kPraiseSounds[] = {
    "sounds/delicious.wav", "sounds/Sweet.wav", "sounds/Tasty.wav", "sounds/Yummy.wav", "sounds/Yummy.wav",
};

// The burst keeps the duration its definition gives; its particles are this picture.
constexpr CelebrationStyle kCelebration{"particles/rainbow magicals.plist", 0.5f, 0, 0};
constexpr const char* kCelebrationPicture = "particles/spark.png";

// Where the hand starts its mime for each item, on the tray beside it.
struct GuideStart {
    MommyCare::NextItem item;
    WindowFraction start;
};
// The hand is placed at the apple's start point when the scene is built.
constexpr WindowFraction kAppleGuideStart{.260816, .627099};
constexpr GuideStart kGuideStarts[] = {
    {MommyCare::NextItem::Apple, kAppleGuideStart},
    {MommyCare::NextItem::Banana, {.230149, .513156}},
    {MommyCare::NextItem::Strawberry, {.256816, .358733}},
    {MommyCare::NextItem::Cherry, {.151483, .348238}},
    {MommyCare::NextItem::JuiceBox1, {.146149, .24554}},
    {MommyCare::NextItem::JuiceBox2, {.226149, .24554}},
};
// The mother's mouth, where every mime ends (the mime's own timings are the kit's).
constexpr WindowFraction kGuideMouth{.551482, .752287};

// Four swaps of the two faces, 0.2 s a fade.
constexpr int kBlinkSwaps = 4;
constexpr double kBlinkFadeSeconds = 0.2;

// An eaten food leaves far to the left, turned on its side.
constexpr WindowFraction kFlyAwayTarget{-1.480208, .6};
constexpr double kFlyAwaySeconds = 0.8;
constexpr float kFlyAwayTurn = 90;
constexpr double kFlyAwayTurnSeconds = 0.1;

// Stage markers are flags only: no image, hidden until their stage opens.
constexpr RowState kStageMarker{.visible = false};
// The next control pulses from the start, though it shows only once she is fed.
constexpr RowState kNextButton{.visible = false, .loop = scaleLoop(1.0f, 0.8, 0.8f, 0.5)};

WindowFraction guideStartFor(MommyCare::NextItem item) {
    for (const GuideStart& g : kGuideStarts)
        if (g.item == item) return g.start;
    return kGuideStarts[0].start;
}

// The faces swap by fading in opposite directions; `startVisible` says which way first.
kite::ActionPtr blinkFades(bool startVisible) {
    std::vector<kite::ActionPtr> fades;
    for (int i = 0; i < kBlinkSwaps; ++i) {
        fades.push_back(startVisible ? kite::fadeOut(kBlinkFadeSeconds) : kite::fadeIn(kBlinkFadeSeconds));
        fades.push_back(startVisible ? kite::fadeIn(kBlinkFadeSeconds) : kite::fadeOut(kBlinkFadeSeconds));
    }
    return kite::sequence(std::move(fades));
}

}  // namespace

std::span<const LayoutRow<MommyCare>> MommyCare::layoutRows() {
    static const LayoutRow<MommyCare> rows[] = {
        {&MommyCare::background, "background", imageFile("mommycare/bg.png"), frac(0.5, 0.5)},
        {&MommyCare::motherBody, "motherBody", imageFile("mommycare/body/body.png"), frac(.500857, .452195)},
        {&MommyCare::motherHair, "motherHair", imageFile("mommycare/body/hair.png"), frac(.518256, .753997)},
        {&MommyCare::faceSad, "faceSad", imageFile("mommycare/body/sad.png"), frac(.497121, .783413), 0, {.opacity = 0}},
        {&MommyCare::faceSmile, "faceSmile", imageFile("mommycare/body/smile.png"), frac(.497121, .783413), 0,
         {.opacity = 0}},
        {&MommyCare::faceSimple, "faceSimple", imageFile("mommycare/body/simple.png"), frac(.497121, .783413)},
        {&MommyCare::bananaItem, "bananaItem", imageFile("mommycare/btns/banana.png"), frac(.149181, .512112)},
        {&MommyCare::appleItem, "appleItem", imageFile("mommycare/btns/apple.png"), frac(.136, .646927)},
        {&MommyCare::strawberryItem1, "strawberryItem1", imageFile("mommycare/btns/strawberry.png"), frac(.181673, .373362)},
        {&MommyCare::strawberryItem2, "strawberryItem2", imageFile("mommycare/btns/strawberry.png"), frac(.190667, .35612), 0, {.flipX = true}},
        {&MommyCare::cherryItem1, "cherryItem1", imageFile("mommycare/btns/cherry.png"), frac(.105287, .360574)},
        {&MommyCare::cherryItem2, "cherryItem2", imageFile("mommycare/btns/cherry.png"), frac(.084447, .374281)},
        {&MommyCare::cherryItem3, "cherryItem3", imageFile("mommycare/btns/cherry.png"), frac(.066245, .360788), 0,
         {.flipX = true}},
        {&MommyCare::juiceBox1, "juiceBox1", imageFile("mommycare/btns/J-1.png"), frac(.098149, .244041), 0, {.tag = 1}},
        {&MommyCare::juiceBox2, "juiceBox2", imageFile("mommycare/btns/J-2.png"), frac(.188502, .239793), 0, {.tag = 1}},
        {&MommyCare::bananaStage, "bananaStage", noImage(), frac(0, 0), 0, kStageMarker},
        {&MommyCare::cherryStage, "cherryStage", noImage(), frac(0, 0), 0, kStageMarker},
        {&MommyCare::strawberryStage, "strawberryStage", noImage(), frac(0, 0), 0, kStageMarker},
        {&MommyCare::juice1Stage, "juice1Stage", noImage(), frac(0, 0), 0, kStageMarker},
        {&MommyCare::juice2Stage, "juice2Stage", noImage(), frac(0, 0), 0, kStageMarker},
        {&MommyCare::nextButton, "nextButton", imageFile("mommycare/next-1.png"), frac(.88776, .847173), 0,
         kNextButton},
        {&MommyCare::appleEating, "appleEating", sheetFrame("apple - 1.png"), frac(.457541, .761169), 9,
         {.visible = false, .scale = 0.5f}},
        {&MommyCare::bananaEating, "bananaEating", sheetFrame("banana1.png"), frac(.537541, .730165), 9,
         {.visible = false, .scale = 0.6f}},
        {&MommyCare::strawberryEating1, "strawberryEating1", sheetFrame("strawberry1.png"), frac(.478875, .748681), 9,
         {.visible = false, .scale = 0.7f}},
        {&MommyCare::strawberryEating2, "strawberryEating2", sheetFrame("strawberry2.png"), frac(.478875, .748681), 9,
         {.visible = false, .scale = 0.7f}},
        {&MommyCare::cherryEating1, "cherryEating1", sheetFrame("cherry1.png"), frac(.479541, .781169), 9,
         {.visible = false}},
        {&MommyCare::cherryEating2, "cherryEating2", sheetFrame("cherry1.png"), frac(.479541, .781169), 9,
         {.visible = false}},
        {&MommyCare::cherryEating3, "cherryEating3", sheetFrame("cherry1.png"), frac(.479541, .781169), 9,
         {.visible = false}},
        {&MommyCare::handGuide, "handGuide", imageFile("handGuid.png"), frac(kAppleGuideStart), 100},
    };
    return rows;
}

std::vector<std::string> MommyCare::pictures() {
    std::vector<std::string> all{kCelebrationPicture};
    for (const FrameSheet& sheet : kSheets) all.emplace_back(sheet.picture);
    addPictures(all, layoutRows());
    return all;
}

bool MommyCare::init() {
    if (!kite::Layer::init()) return false;
    setKeypadEnabled(true);
    winSize = kite::director().winSize();

    for (const FrameSheet& sheet : kSheets) kite::spriteFrameCache().addSpriteFramesWithFile(sheet.frames);

    placeLayout(*this, winSize, layoutRows());
    for (kite::Sprite* item : {appleItem, bananaItem, strawberryItem1, strawberryItem2, cherryItem1, cherryItem2,
                               cherryItem3, juiceBox1, juiceBox2})
        trayPlaces.emplace_back(item, item->position());
    faces = FaceSwitch(FaceSwitch::By::Opacity, {faceSimple, faceSmile});

    startGuide(NextItem::Apple);
    static const HintStep<MommyCare> steps[] = {
        {"nextButton", HintKind::Tap, [](const MommyCare& s) { return s.nextButton->isVisible(); },
         [](const MommyCare& s) { return worldPoint(s.nextButton); }},
    };
    idleHint.start(*this, handGuide, [this](bool places) { return nextHintStep<MommyCare>(*this, steps, places); });
    // Nothing small can be picked until the banana has been eaten.
    busy = true;
    setTouchEnabled(true);
    showParticle();
    return true;
}

kite::ActionPtr MommyCare::Animation(const std::string& pattern, int count, double delay) {
    return framesNamed(pattern, 1, count, delay);
}

void MommyCare::eatingsound() { kite::audio().playEffect(kEatingSound, false); }

void MommyCare::juicesound() { kite::audio().playEffect(kDrinkingSound, false); }

void MommyCare::createEffect() {
    const int n = int(kite::random().nextDouble() * 100);
    kite::audio().playEffect(kPraiseSounds[n % std::size(kPraiseSounds)], false);
}

void MommyCare::showParticle() {
    celebration = createCelebration(*this, kCelebration);
}

void MommyCare::startGuide(NextItem item) {
    showDragMime(handGuide, windowPoint(winSize, guideStartFor(item)), windowPoint(winSize, kGuideMouth));
}

void MommyCare::hideGuide() { dismissHand(handGuide, true); }

void MommyCare::startChewingBlink() {
    faceSmile->runAction(blinkFades(true));
    faceSimple->runAction(blinkFades(false));
}

void MommyCare::makeFaceSmiling() { faces.show(faceSmile); }

void MommyCare::makeFaceNeutral() { faces.show(faceSimple); }

void MommyCare::flyAway(kite::Sprite* eating) {
    eating->runAction(kite::moveTo(kFlyAwaySeconds, windowPoint(winSize, kFlyAwayTarget)));
    eating->runAction(kite::repeatForever(kite::sequence(kite::rotateTo(kFlyAwayTurnSeconds, kFlyAwayTurn),
                                                         kite::rotateTo(kFlyAwayTurnSeconds, kFlyAwayTurn))));
}
