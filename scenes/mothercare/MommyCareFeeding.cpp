// Feeding the mother: the touch tests the story table's items share, eating and
// drinking, and the call-backs that close each stage and open the next (apple, banana,
// strawberries, cherries, juice box 1, juice box 2, then the next control).
#include "scenes/mothercare/MommyCare.h"

#include "app/Layout.h"
#include "app/SceneFlow.h"
#include "app/SceneServices.h"
#include "app/SceneSounds.h"
#include "app/Touch.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace {

// Every eating animation shows its frames 0.3 s each.
constexpr double kEatingFrameSeconds = 0.3;
// She chews (or drinks) this long before the stage's call-back runs.
constexpr double kFeedingSeconds = 2;
constexpr double kJuiceMoveSeconds = 0.5;
constexpr WindowFraction kJuiceAway{-2.381314, .547902};

}  // namespace

// --- what the story table says about an item now ------------------------------------------

kite::Sprite* MommyCare::markerOf(FeedingStage stage) const {
    for (const Course& c : story())
        if (c.stage == stage) return c.openWhile ? this->*c.openWhile : nullptr;
    return nullptr;
}

bool MommyCare::isOpen(const Course& c) const { return !c.openWhile || (this->*c.openWhile)->isVisible(); }

bool MommyCare::waiting(const Course& c) const {
    const kite::Sprite* item = this->*c.item;
    return item->isVisible() && (c.eating || item->tag() == 1);
}

bool MommyCare::anyWaiting(FeedingStage stage) const {
    for (const Course& c : story())
        if (c.stage == stage && waiting(c)) return true;
    return false;
}

// An eaten food is gone from the hand with the tray (a small one keeps its tag 1).
bool MommyCare::inHand(const Course& c) const {
    const DragTool& tool = this->*c.tool;
    return tool.isOut() && tool.isHeld();
}

const MommyCare::Course* MommyCare::carried() const {
    for (const Course& c : story())
        if (inHand(c)) return &c;
    return nullptr;
}

// --- the touch tests ------------------------------------------------------------------------

bool MommyCare::onTrayItem(kite::Vec2 point) const {
    for (const Course& c : story())
        if ((this->*c.tool).isOut() && (this->*c.tool).under(point)) return true;
    return false;
}

void MommyCare::takeTrayItems(kite::Vec2 point) {
    for (const Course& c : story()) {
        DragTool& tool = this->*c.tool;
        if (!tool.isOut() || !tool.under(point)) continue;
        // One small food at a time, and only from the stage that is open: a cherry taken
        // while the strawberries are out could never move.
        if (c.grip == Course::Grip::OneAtATime) {
            if (!isOpen(c) || carried()) continue;
            tool.pickUp();
            makeFaceSmiling();
            continue;
        }
        if (c.beganLog) kite::log("%s", c.beganLog);
        makeFaceSmiling();
        // A touch that begins on a juice box once its stage is open takes it; a given one
        // stays where it is.
        if (isOpen(c) && waiting(c) && !carried()) tool.pickUp();
    }
}

bool MommyCare::onNext(kite::Vec2 point) const { return nextButton->isVisible() && hits(nextButton, point); }

void MommyCare::goNext(kite::Vec2) { leadToCheckUp(); }

bool MommyCare::carrying(kite::Vec2) const { return carried(); }

// Once taken, an item follows its touch wherever it goes, however fast.
void MommyCare::moveCarried(kite::Vec2 point) {
    const Course& c = *carried();
    if (!isOpen(c)) return;
    DragTool& tool = this->*c.tool;
    if (c.movedLog) kite::log("%s", c.movedLog);
    tool.follow(point);
    if (!tool.reached(this->*c.target)) return;
    if (c.eating)
        eat(c);
    else
        drink(c);
}

// Not eaten: back to its place on the tray, where the hand shows it; a small food is no
// longer held (tag 0), so it or another one can be taken next.
void MommyCare::sendBackToTray(kite::Vec2) { (this->*carried()->tool).sendHome(); }

void MommyCare::onBackKey() { showExitDialog(); }

// --- eating and drinking ----------------------------------------------------------------------

void MommyCare::eat(const Course& c) {
    kite::Sprite* eating = this->*c.eating;
    hideGuide();
    eatingsound();
    (this->*c.item)->setVisible(false);
    eating->runAction(Animation(c.framePattern, c.frameCount, kEatingFrameSeconds));
    eating->setVisible(true);
    auto fed = c.fed;
    eating->runAction(kite::sequence(kite::delay(kFeedingSeconds), kite::callFunc([this, fed] { (this->*fed)(); })));
    startChewingBlink();
}

void MommyCare::drink(const Course& c) {
    kite::Sprite* box = this->*c.item;
    (this->*c.tool).letGo();
    hideGuide();
    juicesound();
    // Given: it no longer follows the finger.
    box->setTag(0);
    makeFaceNeutral();
    box->runAction(kite::moveTo(kJuiceMoveSeconds, windowPoint(winSize, c.mouth)));
    auto fed = c.fed;
    box->runAction(kite::sequence(kite::delay(kFeedingSeconds), kite::callFunc([this, fed] { (this->*fed)(); })));
}

void MommyCare::praiseAndClear(kite::Sprite* eating) {
    createEffect();
    makeFaceNeutral();
    flyAway(eating);
}

void MommyCare::takeAway(kite::Sprite* box) {
    box->runAction(kite::moveTo(kJuiceMoveSeconds, windowPoint(winSize, kJuiceAway)));
}

// --- opening the stages -------------------------------------------------------------------

void MommyCare::openStage(FeedingStage stage) {
    // Fed: the next control, and the hand stays away.
    if (stage == FeedingStage::Done) {
        nextButton->setVisible(true);
        return;
    }
    // Two small foods eaten close together call back twice: by the second call-back the
    // child may already hold the next item to her mouth, and the hand must not come back
    // to the tray for it.
    if (anyWaiting(stage)) startGuide(stage);
    if (kite::Sprite* marker = markerOf(stage)) marker->setVisible(true);
}

void MommyCare::openAfter(FeedingStage done) {
    for (const Course& c : story())
        if (c.stage == done) return openStage(c.next);
}

void MommyCare::closeStage(FeedingStage stage) {
    if (kite::Sprite* marker = markerOf(stage)) marker->setVisible(false);
}

// --- the call-backs, 2 s after an item was fed, in story order -------------------------------

void MommyCare::appleanimvisible() {
    praiseAndClear(appleEating);
    openAfter(FeedingStage::Apple);
    celebrate(celebration);
}

void MommyCare::bananaanimvisible() {
    kite::log("bananaanimvisible");
    praiseAndClear(bananaEating);
    // The banana's marker stays up: nothing of its stage is left to take.
    openAfter(FeedingStage::Banana);
    celebrate(celebration);
}

void MommyCare::stra1animvisible() { afterSmallFood(strawberryEating1, FeedingStage::Strawberries); }

void MommyCare::stra2animvisible() { afterSmallFood(strawberryEating2, FeedingStage::Strawberries); }

void MommyCare::chery1animvisible() { afterSmallFood(cherryEating1, FeedingStage::Cherries); }

void MommyCare::chery2animvisible() { afterSmallFood(cherryEating2, FeedingStage::Cherries); }

void MommyCare::chery3animvisible() { afterSmallFood(cherryEating3, FeedingStage::Cherries); }

void MommyCare::afterSmallFood(kite::Sprite* eating, FeedingStage stage) {
    praiseAndClear(eating);
    if (anyWaiting(stage)) {
        openStage(stage);
    } else {
        openAfter(stage);
        closeStage(stage);
    }
    celebrate(celebration);
}

void MommyCare::juicebox1away() { afterJuiceBox(juiceBox1, FeedingStage::JuiceBox1); }

void MommyCare::juicebox2away() { afterJuiceBox(juiceBox2, FeedingStage::JuiceBox2); }

void MommyCare::afterJuiceBox(kite::Sprite* box, FeedingStage stage) {
    createEffect();
    takeAway(box);
    openAfter(stage);
    closeStage(stage);
    celebrate(celebration);
}

void MommyCare::leadToCheckUp() {
    kite::audio().playEffect(sounds::kClick, false);
    // Straight on, without a transition.
    goToScene("CheckUpScene");
}
