// Feeding the expecting mother, stage by stage. A tray on the left holds an apple, a
// banana, two strawberries, three cherries and two juice boxes; the child drags them, one
// stage at a time, onto the mother's face. She eats or drinks, her face changes, a praise
// sound plays and a hand shows which item comes next. Once everything is eaten and drunk
// a pulsing next control leads straight on to the check-up.
//
// Files: MommyCare.cpp (creation, layout and the animation pieces), MommyCareFeeding.cpp
// (the touch phases, eating and drinking, and the call-backs that close each stage).
//
// Everything timed runs through action sequences that end in call-backs; the scene has
// no per-frame update of its own.
#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/Layout.h"
#include "app/FaceSwitch.h"
#include "app/IdleHint.h"
#include "app/SceneSkeleton.h"
#include "app/TouchRules.h"
#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

class MommyCare : public TouchRuleLayer<MommyCare>, public SceneSkeleton<MommyCare> {
public:
    static constexpr const char* className = "MommyCare";

    // Builds the layout, starts the hand guide at the apple and the next control's pulse.
    bool init() override;
    // The pictures building the scene loads (its layout rows and what it loads beside
    // them), for decoding them ahead while the scene before it plays.
    static std::vector<std::string> pictures();

    // A frame animation of `count` frames named after `pattern` with its "%d" replaced by
    // 1 .. count, each looked up in the sprite-frame cache and shown `delay` seconds; the
    // last frame stays.
    static kite::ActionPtr Animation(const std::string& pattern, int count, double delay);
    // The crunch while a food is eaten.
    void eatingsound();
    // The slurp while a juice box is drunk.
    void juicesound();
    // One praise sound picked with the engine's random source; "sounds/Yummy.wav" comes
    // two times in five, each of the three others one time in five.
    void createEffect();
    // Creates the stopped celebration burst; the last step of creation.
    void showParticle();

    // --- call-backs, 2 s after an item was fed, in the order the stages run ------------
    void appleanimvisible();
    void bananaanimvisible();
    void stra1animvisible();
    void stra2animvisible();
    void chery1animvisible();
    void chery2animvisible();
    void chery3animvisible();
    void juicebox1away();
    void juicebox2away();

    // Asks the host for its exit dialog; the scene keeps running.
    void onBackKey() override;

    // The item the hand guide shows how to feed next; each has its own start point.
    enum class NextItem { Apple, Banana, Strawberry, Cherry, JuiceBox1, JuiceBox2 };

private:
    static std::span<const LayoutRow<MommyCare>> layoutRows();
    // The hand mimes dragging `item` to the mouth, over and over.
    void startGuide(NextItem item);
    void hideGuide();
    // The faces swap four times over 1.6 s and end on the smile.
    void startChewingBlink();
    void makeFaceSmiling();
    void makeFaceNeutral();
    // An eaten food's eating sprite leaves the screen to the left, turned on its side.
    void flyAway(kite::Sprite* eating);
    // What each tray item needs to be fed, in the order the touch phases look at them
    // (defined in MommyCareFeeding.cpp).
    struct FoodRow;
    // The touch tests of each phase, in order (TouchRules): the tray items and juice
    // boxes, row by row, and next.
    friend class TouchRuleLayer<MommyCare>;
    static TouchPhases<MommyCare> touchPhases();
    bool onTrayItem(kite::Vec2 point) const;
    void takeTrayItems(kite::Vec2 point);
    bool onJuiceBox(kite::Vec2 point) const;
    // A juice box touched makes her smile; once its stage is open the touch takes it.
    void takeJuiceBox(kite::Vec2 point);
    bool onNext(kite::Vec2 point) const;
    void goNext(kite::Vec2 point);
    bool follows(const FoodRow& food, kite::Vec2 point) const;
    bool foodFollows(kite::Vec2 point) const;
    void moveFoods(kite::Vec2 point);
    bool juiceFollows(kite::Vec2 point) const;
    void moveJuiceBoxes(kite::Vec2 point);
    // An item let go before she ate or drank it goes back to its place on the tray.
    bool carrying(kite::Vec2 point) const;
    void sendBackToTray(kite::Vec2 point);
    // The touch takes `item` (stopping a trip home): it follows that touch until let go.
    void carry(kite::Sprite* item);
    // Where `item` lies on the tray, as the layout placed it.
    kite::Vec2 trayPlaceOf(const kite::Sprite* item) const;
    struct JuiceRow;
    static std::span<const FoodRow> foodRows();
    static std::span<const JuiceRow> juiceRows();
    // Feeds a food: it vanishes from the tray, its eating animation plays and its
    // call-back runs 2 s later. A strawberry or cherry gives up `busy`.
    void eat(const FoodRow& food);
    // Gives a juice box: it stops following the finger and moves to the mouth; its
    // call-back runs 2 s later.
    void drink(const JuiceRow& juice);
    // A drunk juice box is taken away off the left of the screen.
    void takeAway(kite::Sprite* box);
    // After a strawberry: the other strawberry comes next, or the cherries when none is left.
    void afterStrawberry(kite::Sprite* eating, const kite::Sprite* otherStrawberry);
    // After a cherry: another cherry comes next, or juice box 1 when none is left.
    void afterCherry(kite::Sprite* eating);
    void leadToCheckUp();

    kite::Size winSize{};
    kite::Sprite* background = nullptr;
    kite::Sprite* motherBody = nullptr;
    kite::Sprite* motherHair = nullptr;
    // Created fully transparent and never shown.
    kite::Sprite* faceSad = nullptr;
    // The neutral face or the smile shows (by opacity).
    FaceSwitch faces;
    // The neutral face; its box is where items are dragged, whatever its opacity.
    kite::Sprite* faceSimple = nullptr;
    kite::Sprite* faceSmile = nullptr;
    kite::Sprite* appleItem = nullptr;
    kite::Sprite* appleEating = nullptr;
    // Tag 1 = picked up (the strawberries and cherries alike).
    kite::Sprite* strawberryItem1 = nullptr;
    kite::Sprite* strawberryEating1 = nullptr;
    kite::Sprite* strawberryItem2 = nullptr;
    kite::Sprite* strawberryEating2 = nullptr;
    // Tag 1 = may be dragged once its stage opens, 0 = given.
    kite::Sprite* juiceBox1 = nullptr;
    kite::Sprite* juiceBox2 = nullptr;
    kite::Sprite* bananaItem = nullptr;
    kite::Sprite* bananaEating = nullptr;
    kite::Sprite* cherryItem1 = nullptr;
    kite::Sprite* cherryEating1 = nullptr;
    kite::Sprite* cherryItem2 = nullptr;
    kite::Sprite* cherryEating2 = nullptr;
    kite::Sprite* cherryItem3 = nullptr;
    kite::Sprite* cherryEating3 = nullptr;
    // Stage markers: image-less sprites never drawn or hit; visible = that stage is open.
    kite::Sprite* bananaStage = nullptr;
    kite::Sprite* cherryStage = nullptr;
    kite::Sprite* strawberryStage = nullptr;
    kite::Sprite* juice1Stage = nullptr;
    kite::Sprite* juice2Stage = nullptr;
    kite::Sprite* nextButton = nullptr;
    // A strawberry or cherry is held, so no other can be picked; also true from creation
    // until the banana has been eaten.
    bool busy = false;
    // The tray item the current touch carries, if any, and every item's place on the tray.
    kite::Sprite* carried = nullptr;
    std::vector<std::pair<const kite::Sprite*, kite::Vec2>> trayPlaces;
    kite::Sprite* handGuide = nullptr;
    // Once everything is done, the hand taps next after a while without a touch.
    IdleHint idleHint;
    kite::ParticleSystem* celebration = nullptr;
};
