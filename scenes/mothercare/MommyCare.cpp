// The mother-care scene's creation and layout, its story table and the order of its
// touch tests, and the animation pieces its stages use: eating animations, the hand
// guide, the chewing blink, the faces, the fly-away, the praise sounds and the
// celebration burst.
#include "scenes/mothercare/MommyCare.h"

#include <iterator>

#include "app/FrameAnimation.h"
#include "app/HandGuide.h"
#include "app/Layout.h"
#include "app/SceneServices.h"
#include "app/TouchRules.h"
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

// Where the hand starts its mime for each stage, on the tray beside its item.
struct GuideStart {
    MommyCare::FeedingStage stage;
    WindowFraction start;
};
// The hand is placed at the apple's start point when the scene is built.
constexpr WindowFraction kAppleGuideStart{.260816, .627099};
constexpr GuideStart kGuideStarts[] = {
    {MommyCare::FeedingStage::Apple, kAppleGuideStart},
    {MommyCare::FeedingStage::Banana, {.230149, .513156}},
    {MommyCare::FeedingStage::Strawberries, {.256816, .358733}},
    {MommyCare::FeedingStage::Cherries, {.151483, .348238}},
    {MommyCare::FeedingStage::JuiceBox1, {.146149, .24554}},
    {MommyCare::FeedingStage::JuiceBox2, {.226149, .24554}},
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

// An item let go away from her face slides back to the tray in this time.
constexpr double kBackToTraySeconds = 0.3;

WindowFraction guideStartFor(MommyCare::FeedingStage stage) {
    for (const GuideStart& g : kGuideStarts)
        if (g.stage == stage) return g.start;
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

// --- the story ------------------------------------------------------------------------

std::span<const MommyCare::Course> MommyCare::story() {
    using S = MommyCare;
    using F = FeedingStage;
    using Grip = Course::Grip;
    static const Course courses[] = {
        // stage, opened by the marker, the item's tool and the item, how it is taken, its
        //   target; eaten (eating sprite, frames) or drunk (at her mouth); debug lines;
        //   the call-back that closes it, and the stage after it.
        {F::Apple, nullptr, &S::appleTool, &S::appleItem, Grip::Free, &S::faceSimple,
         &S::appleEating, "apple - %d.png", 6, {}, nullptr, nullptr, &S::appleanimvisible, F::Banana},
        {F::Banana, &S::bananaStage, &S::bananaTool, &S::bananaItem, Grip::Free, &S::faceSimple,
         &S::bananaEating, "banana%d.png", 5, {}, "bnana->isVisible Began", "bnana->isVisible Moved",
         &S::bananaanimvisible, F::Strawberries},
        {F::Strawberries, &S::strawberryStage, &S::strawberryTool1, &S::strawberryItem1, Grip::OneAtATime,
         &S::faceSimple, &S::strawberryEating1, "strawberry%d.png", 5, {}, nullptr, nullptr, &S::stra1animvisible,
         F::Cherries},
        {F::Strawberries, &S::strawberryStage, &S::strawberryTool2, &S::strawberryItem2, Grip::OneAtATime,
         &S::faceSimple, &S::strawberryEating2, "strawberry%d.png", 5, {}, nullptr, nullptr, &S::stra2animvisible,
         F::Cherries},
        {F::Cherries, &S::cherryStage, &S::cherryTool1, &S::cherryItem1, Grip::OneAtATime, &S::faceSimple,
         &S::cherryEating1, "cherry%d.png", 4, {}, nullptr, nullptr, &S::chery1animvisible, F::JuiceBox1},
        {F::Cherries, &S::cherryStage, &S::cherryTool2, &S::cherryItem2, Grip::OneAtATime, &S::faceSimple,
         &S::cherryEating2, "cherry%d.png", 4, {}, nullptr, nullptr, &S::chery2animvisible, F::JuiceBox1},
        {F::Cherries, &S::cherryStage, &S::cherryTool3, &S::cherryItem3, Grip::OneAtATime, &S::faceSimple,
         &S::cherryEating3, "cherry%d.png", 4, {}, nullptr, nullptr, &S::chery3animvisible, F::JuiceBox1},
        {F::JuiceBox1, &S::juice1Stage, &S::juiceBoxTool1, &S::juiceBox1, Grip::Free, &S::faceSimple,
         nullptr, nullptr, 0, {.423981, .740556}, nullptr, nullptr, &S::juicebox1away, F::JuiceBox2},
        {F::JuiceBox2, &S::juice2Stage, &S::juiceBoxTool2, &S::juiceBox2, Grip::Free, &S::faceSimple,
         nullptr, nullptr, 0, {.429314, .742805}, nullptr, nullptr, &S::juicebox2away, F::Done},
    };
    return courses;
}

// Each item is a tool the child picks up by touching it; let go away from her face it
// slides back to its place on the tray. Only the small foods are marked held by their tag.
void MommyCare::makeTrayTools() {
    for (const Course& c : story()) {
        kite::Sprite* item = this->*c.item;
        this->*c.tool = {.tool = item, .home = item->position(), .homeSeconds = kBackToTraySeconds,
                         .marksTag = c.grip == Course::Grip::OneAtATime};
    }
}

// The touch tests of each phase, in order; every one asks the story table.
TouchPhases<MommyCare> MommyCare::touchPhases() {
    using S = MommyCare;
    static const TouchRule<S> began[] = {
        {"tray item", &S::onTrayItem, &S::takeTrayItems},
        {"next", &S::onNext, &S::goNext},
    };
    static const TouchRule<S> moved[] = {{"carried item", &S::carrying, &S::moveCarried}};
    static const TouchRule<S> ended[] = {{"carried item", &S::carrying, &S::sendBackToTray}};
    return {began, moved, ended};
}

// --- creation ---------------------------------------------------------------------------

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
    makeTrayTools();
    faces = FaceSwitch(FaceSwitch::By::Opacity, {faceSimple, faceSmile});

    startGuide(FeedingStage::Apple);
    static const HintStep<MommyCare> steps[] = {
        {"nextButton", HintKind::Tap, [](const MommyCare& s) { return s.nextButton->isVisible(); },
         [](const MommyCare& s) { return worldPoint(s.nextButton); }},
    };
    idleHint.start(*this, handGuide, [this](bool places) { return nextHintStep<MommyCare>(*this, steps, places); });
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

void MommyCare::startGuide(FeedingStage stage) {
    showDragMime(handGuide, windowPoint(winSize, guideStartFor(stage)), windowPoint(winSize, kGuideMouth));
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
