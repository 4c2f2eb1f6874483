// Feeding the expecting mother, stage by stage. A tray on the left holds an apple, a
// banana, two strawberries, three cherries and two juice boxes; the child drags them, one
// stage at a time, onto the mother's face. She eats or drinks, her face changes, a praise
// sound plays and a hand shows which item comes next. Once everything is eaten and drunk
// a pulsing next control leads straight on to the check-up.
//
// The items are one story table in story order (MommyCare.cpp): the stage marker that
// opens each, the item the child drags (a DragTool, taken by touching the item itself),
// how it is taken, its target, how she eats or drinks it, the call-back that closes it
// and the stage that comes next.
//
// Files: MommyCare.cpp (creation, layout, the story table, the order of the touch tests
// and the animation pieces), MommyCareFeeding.cpp (the touch tests, eating and drinking,
// and the call-backs that close each stage).
//
// Everything timed runs through action sequences that end in call-backs; the scene has
// no per-frame update of its own.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "app/DragTool.h"
#include "app/FaceSwitch.h"
#include "app/Layout.h"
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

    // The stages, in the order she is fed; the hand guide has a start point for each.
    enum class FeedingStage { Apple, Banana, Strawberries, Cherries, JuiceBox1, JuiceBox2, Done };

private:
    static std::span<const LayoutRow<MommyCare>> layoutRows();

    // One item of the story table (MommyCare.cpp), in story order.
    struct Course {
        // How a touch on the item takes it, once its stage is open; it then follows that
        // touch until she eats or drinks it or the touch ends (back to the tray).
        enum class Grip {
            // A touch on it makes her smile: the apple, the banana, the juice boxes.
            Free,
            // One small food at a time, the smile only when taken, held by its tag 1.
            OneAtATime,
        };
        FeedingStage stage;
        // The marker that opens it (visible: it may be fed); null: open from the start.
        kite::Sprite* MommyCare::*openWhile;
        DragTool MommyCare::*tool;
        kite::Sprite* MommyCare::*item;
        Grip grip;
        // Where it is fed: her face's box, whatever its look.
        kite::Sprite* MommyCare::*target;
        // Eaten: its eating sprite and frames. Drunk (no eating sprite): where the box is
        // held to her mouth.
        kite::Sprite* MommyCare::*eating;
        const char* framePattern;
        int frameCount;
        WindowFraction mouth;
        // Debug lines a touch on it writes at begin and at each move, or null.
        const char* beganLog;
        const char* movedLog;
        // The call-back 2 s after she ate or drank it; it opens the next stage.
        void (MommyCare::*fed)();
        FeedingStage next;
    };
    static std::span<const Course> story();
    void makeTrayTools();
    // The stage's marker; null for the apple's stage, open from the start.
    kite::Sprite* markerOf(FeedingStage stage) const;
    bool isOpen(const Course& c) const;
    // Still to be fed: on the tray or in the hand (a given juice box stays out, tag 0).
    bool waiting(const Course& c) const;
    bool anyWaiting(FeedingStage stage) const;
    bool inHand(const Course& c) const;
    // The item a touch carries now, if any: no other can be taken meanwhile.
    const Course* carried() const;
    // The hand shows the stage's item (while one still waits) and its marker shows;
    // when everything is done, the next control shows instead.
    void openStage(FeedingStage stage);
    void openAfter(FeedingStage done);
    void closeStage(FeedingStage stage);

    // The hand mimes dragging the stage's item to the mouth, over and over.
    void startGuide(FeedingStage stage);
    void hideGuide();
    // The faces swap four times over 1.6 s and end on the smile.
    void startChewingBlink();
    void makeFaceSmiling();
    void makeFaceNeutral();
    // An eaten food's eating sprite leaves the screen to the left, turned on its side.
    void flyAway(kite::Sprite* eating);

    // The touch tests of each phase, in order (TouchRules), asking the story table.
    friend class TouchRuleLayer<MommyCare>;
    static TouchPhases<MommyCare> touchPhases();
    bool onTrayItem(kite::Vec2 point) const;
    // A touch on an item: the face and the debug line, and it is taken if it may be.
    void takeTrayItems(kite::Vec2 point);
    bool onNext(kite::Vec2 point) const;
    void goNext(kite::Vec2 point);
    bool carrying(kite::Vec2 point) const;
    // The carried item follows; at her face she eats or drinks it.
    void moveCarried(kite::Vec2 point);
    // Let go before she ate or drank it: it goes back to its place on the tray.
    void sendBackToTray(kite::Vec2 point);

    // Feeds a food: it vanishes from the tray (and so from the hand), its eating
    // animation plays and its call-back runs 2 s later.
    void eat(const Course& c);
    // Gives a juice box: it stops following the finger and moves to the mouth; its
    // call-back runs 2 s later.
    void drink(const Course& c);
    // The praise once a food is eaten, her face calm again, and the food flies away.
    void praiseAndClear(kite::Sprite* eating);
    // A drunk juice box is taken away off the left of the screen.
    void takeAway(kite::Sprite* box);
    // After a strawberry or a cherry: another of its stage comes next, or the next stage.
    void afterSmallFood(kite::Sprite* eating, FeedingStage stage);
    void afterJuiceBox(kite::Sprite* box, FeedingStage stage);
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
    // The tray items as dragged tools; each goes home to its place on the tray.
    DragTool appleTool, bananaTool, strawberryTool1, strawberryTool2, cherryTool1, cherryTool2, cherryTool3,
        juiceBoxTool1, juiceBoxTool2;
    kite::Sprite* handGuide = nullptr;
    // Once everything is done, the hand taps next after a while without a touch.
    IdleHint idleHint;
    kite::ParticleSystem* celebration = nullptr;
};
