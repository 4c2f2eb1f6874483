// The newborn's bath. The baby sits in the tub with the water bobbing around it; five
// task buttons along the bottom hold the shampoo, the soap, the shower, the towel and a
// rubber duck. Seven tasks come in a fixed order, each unlocked by the one before:
// pour shampoo on the head, rub it in, rinse it off, soap the body, rinse that off, dry
// the water drops, put the toy in the bath. A hand mimes each task; every finished task
// restarts a star burst. Then a next button turns the page to the closing scene.
//
// The tasks are one table in story order (BabySpaScene.cpp), a row each: what opens it,
// its button and tool (pictures, places, how the tool is held), its target, its own move
// and end, how a tool let go early goes. The buttons, the tools and their drags are made
// from the rows; the touch tests are the same for every task and ask the row of the
// armed one. A new task is a row, a stage file with its move and end (declared in
// BabySpaBath.h), and its pictures.
//
// Files: BabySpaScene.cpp (the story table, creation, layout, opening and arming, the
// touch tests), BabySpaBath.h/.cpp (what the stage files work on and the pieces they
// share), BabySpaShampoo.cpp (tasks 1 and 2), BabySpaRinse.cpp (the shower, tasks 3 and
// 5), BabySpaSoap.cpp (task 4), BabySpaTowelAndToy.cpp (tasks 6 and 7).
//
// Everything timed runs through action sequences that end in call-backs; the scene has
// no per-frame update and no back-key handling.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "app/DragTool.h"
#include "app/IdleHint.h"
#include "app/Layout.h"
#include "app/SceneSkeleton.h"
#include "app/TouchRules.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "scenes/newborn/BabySpaBath.h"

class BabySpaScene : public TouchRuleLayer<BabySpaScene>, public SceneSkeleton<BabySpaScene> {
public:
    static constexpr const char* className = "BabySpaScene";

    // Builds the layout, the buttons and tools of the story, the star burst, and arms the
    // first task.
    bool init() override;
    // The pictures building the scene loads (its layout rows, the story's buttons and
    // tools, and what it loads beside them), for decoding them ahead while the scene
    // before it plays.
    static std::vector<std::string> pictures();

    // Builds the star burst, stopped; once, at creation.
    void taskCompletionParticle();

private:
    // The touch tests of each phase, in order (TouchRules).
    friend class TouchRuleLayer<BabySpaScene>;
    static TouchPhases<BabySpaScene> touchPhases();

    // The layout: the bath under the buttons and tools, and what lies over them.
    static std::span<const LayoutRow<SpaBath>> bathRows();
    static std::span<const LayoutRow<SpaBath>> overBathRows();

    // The story table and what its rows hold (BabySpaScene.cpp).
    struct Task;
    static std::span<const Task> story();
    // Every tool of the story once, by the first row that uses it: in story order.
    static const std::vector<const Task*>& toolRows();

    // The task opens: a tool made late is made, the burst where it begins, the hand's new
    // mime, and it is armed.
    void openTask(const Task& t);
    // The hand's mime of a task, from its start.
    void showMime(const Task& t);
    // The task after the one that just ended opens; after the last, the burst in the
    // middle and next.
    void openAfterFinished();
    // It may be worked on: its tool waits, hidden, on its button.
    void arm(const Task& t);
    // The task's tool (its drag), null for the finger.
    DragTool* toolOf(const Task& t);
    const DragTool* toolOf(const Task& t) const;

    // Makes the buttons (left to right) and the tools made at creation (in story order).
    void placeButtonsAndTools();
    DragTool dragFor(const Task& row, kite::Sprite* button, kite::Sprite* tool) const;

    // --- the touch tests, the same for every task (TouchRules) ------------------------
    bool onNext(kite::Vec2 p) const;
    void goNext(kite::Vec2 p);
    bool onArmedButton(kite::Vec2 p) const;
    void pickUpArmedTool(kite::Vec2 p);
    // The armed task's tool is in the hand, or the armed task is rubbing with the finger.
    bool working(kite::Vec2 p) const;
    void workOn(kite::Vec2 p);
    void letGoEarly(kite::Vec2 p);

    SpaBath bath;
    // The task that may be worked on now. At most one is: none while a tool travels back
    // to its button, none for the rubbing from a release until the next action update,
    // none while a task's end runs, none after the toy.
    const Task* armedTask = nullptr;
    // The task whose end is running, until it opens the next.
    const Task* finishing = nullptr;
    // Each tool of the story once (tools[i] belongs to toolRows()[i]): its button, its
    // sprite (null until made), its drag. Never grows after creation.
    std::vector<DragTool> tools;
    // Once everything is done, the hand taps next after a while without a touch.
    IdleHint idleHint;
};
