// Feeding the mother: the touch phases, eating and drinking, and the call-backs that
// close each stage and open the next (apple, banana, strawberries, cherries, juice box 1,
// juice box 2, then the next control).
#include "scenes/mothercare/MommyCare.h"

#include <utility>

#include "app/Layout.h"
#include "app/SceneFlow.h"
#include "app/SceneServices.h"
#include "app/SceneSounds.h"
#include "app/Touch.h"
#include "app/TouchRules.h"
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
// An item let go away from her face slides back to the tray in this time.
constexpr double kBackToTraySeconds = 0.3;

}  // namespace

struct MommyCare::FoodRow {
    // How a tray food is taken; once taken it follows its touch until let go.
    enum class Grip {
        // By any touch that begins on it once its stage is open: the apple and the banana.
        Free,
        // One at a time (`busy`), marked by its tag 1 while held: strawberries, cherries.
        OneAtATime,
    };
    kite::Sprite* MommyCare::*item;
    // The marker that must be visible; null for the apple, open from the start.
    kite::Sprite* MommyCare::*stage;
    Grip grip;
    // Debug lines a touch on it writes at begin and at each move, or null.
    const char* beganLog;
    const char* movedLog;
    kite::Sprite* MommyCare::*eating;
    const char* framePattern;
    int frameCount;
    void (MommyCare::*fed)();
};

struct MommyCare::JuiceRow {
    kite::Sprite* MommyCare::*box;
    kite::Sprite* MommyCare::*stage;
    // Where the box is held to the mouth while she drinks.
    WindowFraction mouth;
    void (MommyCare::*fed)();
};

std::span<const MommyCare::FoodRow> MommyCare::foodRows() {
    using Grip = FoodRow::Grip;
    static const FoodRow rows[] = {
        {&MommyCare::appleItem, nullptr, Grip::Free, nullptr, nullptr, &MommyCare::appleEating,
         "apple - %d.png", 6, &MommyCare::appleanimvisible},
        {&MommyCare::bananaItem, &MommyCare::bananaStage, Grip::Free, "bnana->isVisible Began",
         "bnana->isVisible Moved", &MommyCare::bananaEating, "banana%d.png", 5, &MommyCare::bananaanimvisible},
        {&MommyCare::strawberryItem1, &MommyCare::strawberryStage, Grip::OneAtATime, nullptr, nullptr,
         &MommyCare::strawberryEating1, "strawberry%d.png", 5, &MommyCare::stra1animvisible},
        {&MommyCare::strawberryItem2, &MommyCare::strawberryStage, Grip::OneAtATime, nullptr, nullptr,
         &MommyCare::strawberryEating2, "strawberry%d.png", 5, &MommyCare::stra2animvisible},
        {&MommyCare::cherryItem1, &MommyCare::cherryStage, Grip::OneAtATime, nullptr, nullptr, &MommyCare::cherryEating1,
         "cherry%d.png", 4, &MommyCare::chery1animvisible},
        {&MommyCare::cherryItem2, &MommyCare::cherryStage, Grip::OneAtATime, nullptr, nullptr, &MommyCare::cherryEating2,
         "cherry%d.png", 4, &MommyCare::chery2animvisible},
        {&MommyCare::cherryItem3, &MommyCare::cherryStage, Grip::OneAtATime, nullptr, nullptr, &MommyCare::cherryEating3,
         "cherry%d.png", 4, &MommyCare::chery3animvisible},
    };
    return rows;
}

std::span<const MommyCare::JuiceRow> MommyCare::juiceRows() {
    static const JuiceRow rows[] = {
        {&MommyCare::juiceBox1, &MommyCare::juice1Stage, {.423981, .740556}, &MommyCare::juicebox1away},
        {&MommyCare::juiceBox2, &MommyCare::juice2Stage, {.429314, .742805}, &MommyCare::juicebox2away},
    };
    return rows;
}

TouchPhases<MommyCare> MommyCare::touchPhases() {
    using S = MommyCare;
    static const TouchRule<S> began[] = {
        {"tray item", &S::onTrayItem, &S::takeTrayItems},
        {"juice box", &S::onJuiceBox, &S::takeJuiceBox},
        {"next", &S::onNext, &S::goNext},
    };
    static const TouchRule<S> moved[] = {
        {"food", &S::foodFollows, &S::moveFoods},
        {"juice box", &S::juiceFollows, &S::moveJuiceBoxes},
    };
    // An item let go before she ate or drank it goes back to the tray.
    static const TouchRule<S> ended[] = {
        {"carried item", &S::carrying, &S::sendBackToTray},
    };
    return {began, moved, ended};
}

bool MommyCare::onTrayItem(kite::Vec2 point) const {
    for (const FoodRow& food : foodRows())
        if ((this->*food.item)->isVisible() && hits(this->*food.item, point)) return true;
    return false;
}

void MommyCare::takeTrayItems(kite::Vec2 point) {
    for (const FoodRow& food : foodRows()) {
        kite::Sprite* item = this->*food.item;
        if (!item->isVisible() || !hits(item, point)) continue;
        if (food.grip == FoodRow::Grip::Free) {
            if (food.beganLog) kite::log("%s", food.beganLog);
            makeFaceSmiling();
            if (!food.stage || (this->*food.stage)->isVisible()) carry(item);
            continue;
        }
        // One small food at a time, and only from the stage that is open: a cherry taken
        // while the strawberries are out could never move, and would hold `busy` for good.
        if (busy || !(this->*food.stage)->isVisible()) continue;
        busy = true;
        item->setTag(1);
        makeFaceSmiling();
        carry(item);
    }
}

void MommyCare::carry(kite::Sprite* item) {
    if (carried) return;
    carried = item;
    item->stopAllActions();
}

bool MommyCare::onJuiceBox(kite::Vec2 point) const {
    for (const JuiceRow& juice : juiceRows())
        if ((this->*juice.box)->isVisible() && hits(this->*juice.box, point)) return true;
    return false;
}

void MommyCare::takeJuiceBox(kite::Vec2 point) {
    makeFaceSmiling();
    for (const JuiceRow& juice : juiceRows()) {
        kite::Sprite* box = this->*juice.box;
        if (box->isVisible() && hits(box, point) && box->tag() == 1 && (this->*juice.stage)->isVisible()) carry(box);
    }
}

bool MommyCare::onNext(kite::Vec2 point) const { return nextButton->isVisible() && hits(nextButton, point); }

void MommyCare::goNext(kite::Vec2) { leadToCheckUp(); }

// Once taken, a food follows its touch wherever it goes, however fast. Only an item of
// the open stage moves.
bool MommyCare::follows(const FoodRow& food, kite::Vec2) const {
    const kite::Sprite* item = this->*food.item;
    const kite::Sprite* stage = food.stage ? this->*food.stage : nullptr;
    if (!item->isVisible() || (stage && !stage->isVisible())) return false;
    return item == carried;
}

bool MommyCare::foodFollows(kite::Vec2 point) const {
    for (const FoodRow& food : foodRows())
        if (follows(food, point)) return true;
    return false;
}

void MommyCare::moveFoods(kite::Vec2 point) {
    for (const FoodRow& food : foodRows()) {
        if (!follows(food, point)) continue;
        kite::Sprite* item = this->*food.item;
        if (food.movedLog) kite::log("%s", food.movedLog);
        item->setPosition(point);
        if (overlaps(item, faceSimple)) eat(food);
    }
}

// A juice box follows only the touch that took it.
bool MommyCare::juiceFollows(kite::Vec2) const {
    for (const JuiceRow& juice : juiceRows())
        if (this->*juice.box == carried && (this->*juice.stage)->isVisible()) return true;
    return false;
}

void MommyCare::moveJuiceBoxes(kite::Vec2 point) {
    for (const JuiceRow& juice : juiceRows()) {
        kite::Sprite* box = this->*juice.box;
        if (box != carried || !(this->*juice.stage)->isVisible()) continue;
        box->setPosition(point);
        if (overlaps(box, faceSimple)) drink(juice);
    }
}

bool MommyCare::carrying(kite::Vec2) const { return carried; }

void MommyCare::sendBackToTray(kite::Vec2) {
    // Not eaten: back to its place on the tray, where the hand shows it; a small food is
    // no longer held, so it or another one can be taken next.
    kite::Sprite* item = std::exchange(carried, nullptr);
    if (item->tag() == 1 && item != juiceBox1 && item != juiceBox2) {
        item->setTag(0);
        busy = false;
    }
    item->runAction(kite::moveTo(kBackToTraySeconds, trayPlaceOf(item)));
}

kite::Vec2 MommyCare::trayPlaceOf(const kite::Sprite* item) const {
    for (const auto& [sprite, place] : trayPlaces)
        if (sprite == item) return place;
    return item->position();
}

void MommyCare::onBackKey() { showExitDialog(); }

void MommyCare::eat(const FoodRow& food) {
    kite::Sprite* eating = this->*food.eating;
    carried = nullptr;
    hideGuide();
    if (food.grip == FoodRow::Grip::OneAtATime) busy = false;
    eatingsound();
    (this->*food.item)->setVisible(false);
    eating->runAction(Animation(food.framePattern, food.frameCount, kEatingFrameSeconds));
    eating->setVisible(true);
    auto fed = food.fed;
    eating->runAction(kite::sequence(kite::delay(kFeedingSeconds), kite::callFunc([this, fed] { (this->*fed)(); })));
    startChewingBlink();
}

void MommyCare::drink(const JuiceRow& juice) {
    kite::Sprite* box = this->*juice.box;
    carried = nullptr;
    hideGuide();
    juicesound();
    box->setTag(0);
    makeFaceNeutral();
    box->runAction(kite::moveTo(kJuiceMoveSeconds, windowPoint(winSize, juice.mouth)));
    auto fed = juice.fed;
    box->runAction(kite::sequence(kite::delay(kFeedingSeconds), kite::callFunc([this, fed] { (this->*fed)(); })));
}

void MommyCare::takeAway(kite::Sprite* box) {
    box->runAction(kite::moveTo(kJuiceMoveSeconds, windowPoint(winSize, kJuiceAway)));
}

void MommyCare::appleanimvisible() {
    startGuide(NextItem::Banana);
    createEffect();
    makeFaceNeutral();
    flyAway(appleEating);
    bananaStage->setVisible(true);
    celebrate(celebration);
}

void MommyCare::bananaanimvisible() {
    kite::log("bananaanimvisible");
    startGuide(NextItem::Strawberry);
    createEffect();
    makeFaceNeutral();
    flyAway(bananaEating);
    strawberryStage->setVisible(true);
    celebrate(celebration);
    busy = false;
}

void MommyCare::stra1animvisible() { afterStrawberry(strawberryEating1, strawberryItem2); }

void MommyCare::stra2animvisible() { afterStrawberry(strawberryEating2, strawberryItem1); }

void MommyCare::afterStrawberry(kite::Sprite* eating, const kite::Sprite* otherStrawberry) {
    createEffect();
    makeFaceNeutral();
    flyAway(eating);
    if (otherStrawberry->isVisible()) {
        startGuide(NextItem::Strawberry);
        strawberryStage->setVisible(true);
    } else {
        startGuide(NextItem::Cherry);
        cherryStage->setVisible(true);
        strawberryStage->setVisible(false);
    }
    celebrate(celebration);
}

void MommyCare::chery1animvisible() { afterCherry(cherryEating1); }

void MommyCare::chery2animvisible() { afterCherry(cherryEating2); }

void MommyCare::chery3animvisible() { afterCherry(cherryEating3); }

void MommyCare::afterCherry(kite::Sprite* eating) {
    createEffect();
    makeFaceNeutral();
    flyAway(eating);
    if (cherryItem1->isVisible() || cherryItem2->isVisible() || cherryItem3->isVisible()) {
        startGuide(NextItem::Cherry);
        cherryStage->setVisible(true);
    } else {
        // Two cherries eaten close together call back twice: by the second call-back the
        // child may already hold juice box 1 to her mouth, and the hand must not come
        // back to the tray for it.
        if (juiceBox1->tag() == 1) startGuide(NextItem::JuiceBox1);
        juice1Stage->setVisible(true);
        cherryStage->setVisible(false);
    }
    celebrate(celebration);
}

void MommyCare::juicebox1away() {
    startGuide(NextItem::JuiceBox2);
    createEffect();
    takeAway(juiceBox1);
    juice2Stage->setVisible(true);
    juice1Stage->setVisible(false);
    celebrate(celebration);
}

void MommyCare::juicebox2away() {
    createEffect();
    juice2Stage->setVisible(false);
    takeAway(juiceBox2);
    nextButton->setVisible(true);
    celebrate(celebration);
}

void MommyCare::leadToCheckUp() {
    kite::audio().playEffect(sounds::kClick, false);
    // Straight on, without a transition.
    goToScene("CheckUpScene");
}
