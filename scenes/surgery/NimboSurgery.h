// The surgery, the hub of the birth: one scene class built two different ways.
//
// First visit (the cord care has not happened yet): a tray slides up with a marker; the
// child marks the belly, picks a clean cotton ball with the tongs, dips it and rubs the
// belly clean, cuts four incision lines, sucks up the blood drops, sets two pickers, and
// the view zooms in while the belly opens. Then it fades to the operation room.
// Second visit (after the cord care): the pickers close the belly on their own, a
// stitching machine comes in and the child drags it along the wound to place ten
// stitches in order. Then the page turns to the newborn's injection.
//
// The steps of both visits are one table in story order (NimboSurgery.cpp): what opens
// each, its tool and how it is held, its target, what finishes it, its end and the next
// step. At most one step is open; the touch tests are the same for every step and ask the
// table about the open one and its tools.
//
// Files: NimboSurgery.cpp (creation, both layouts, the story table, the touch tests, the
// route out and the frame animation), then one file per stage in story order:
// NimboSurgeryMarker.cpp, NimboSurgeryDisinfecting.cpp, NimboSurgeryIncisions.cpp,
// NimboSurgeryBloodRemoval.cpp, NimboSurgeryPickers.cpp (pickers, zoom and opening) and
// NimboSurgeryStitching.cpp (the second visit).
//
// Everything timed runs through action sequences that end in call-backs; the scene has
// no per-frame update and no back-key handling.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/DragTool.h"
#include "app/IdleHint.h"
#include "app/Layout.h"
#include "app/Routing.h"
#include "app/SceneSkeleton.h"
#include "app/TouchRules.h"
#include "app/WipeProgress.h"
#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

class NimboSurgery : public TouchRuleLayer<NimboSurgery>, public SceneSkeleton<NimboSurgery> {
public:
    static constexpr const char* className = "NimboSurgery";

    // The second visit has begun (the cord-care scene reads it).
    static constexpr int32_t& game = routing::surgeryGame;
    // The surgery has run (the operation room reads it); 1 after every creation.
    static constexpr int32_t& operation = routing::surgeryOperation;

    // Builds the visit the routing values ask for and reports success.
    bool init() override;
    // The pictures building either visit loads (its layout rows and what it loads beside
    // them), for decoding them ahead while the scene before it plays.
    static std::vector<std::string> pictures();


    // Creates the celebration burst, stopped until the first success.
    void showParticle1();
    // Leaves the hub: a 1 s fade to the operation room on the first visit, a 1 s page
    // turn to the newborn's injection on the second.
    void baby();
    // Frames named by `pattern` with an integer, `delay` seconds each, the last staying:
    // 1 up to `count` on the first visit, 5 down to `count` on the second.
    kite::ActionPtr Animation(const std::string& pattern, int count, double delay);

    // --- first visit, in story order ----------------------------------------------
    // The marker stroke is done: the marker leaves and the disinfecting step opens.
    void markerFun();
    // The tongs' tips reach the clean cotton on the tray: they take it.
    void whitecottoncollideswithtong();
    // The clean cotton reaches the disinfectant: it is dipped.
    void bowlwatercollideswithtong();
    // The dipped cotton rubs the belly: one step of the patch.
    void applydottoleonBody();
    // The tongs are let go: the step ends if the patch is complete.
    void tonggoingoutofscreen();
    // The cutter is let go: the step ends if every line is cut.
    void cuttergoingoutofscreen();
    // The blood remover is let go: the step ends if every drop is gone.
    void boviegoingoutofscreen();
    // The suction sound may play again.
    void sound();
    // The remover has left: the picker buttons come in.
    void changescene();
    // A picker has arrived; on the first visit the second arrival ends the pickers' step
    // and starts the zoom, on the second the second jump onto the belly starts the closing.
    void picker();
    // The view has zoomed in: the belly opens.
    void zoom();
    // The second tray comes up, then the hub is left.
    void picker2();

    // --- second visit, in story order ---------------------------------------------
    // The belly is closed: the stitching machine comes in.
    void stich();
    // One step of the stitching drag at touch point `p`.
    void stichingmachineistouched(kite::Vec2 p);
    // The needle's turn is done: it stands straight again.
    void SetNidelRotation(kite::Node* node);

private:
    // The touch tests of each phase, in order (TouchRules).
    friend class TouchRuleLayer<NimboSurgery>;
    static TouchPhases<NimboSurgery> touchPhases();

    // The steps of both visits, in story order.
    enum class Step {
        None,          // between steps: a tool leaving, the closing before the machine, the end
        Marker,        // markerButtonArmed, then markerArmed
        Disinfecting,  // tongsActive
        Incisions,     // cutterActive
        BloodRemoval,  // removerActive and removerArmed
        Pickers,       // lowerButtonArmed and upperButtonArmed, then the pickers in the hand
        Closing,       // second visit: the pickers press the belly shut by themselves
        Stitching,     // stitchingArmed
    };
    // How a step's tools are held.
    enum class Hold {
        None,     // no tool: the step plays by itself
        Tap,      // out of its button into the hand; a touch on it there uses it
        Drag,     // a touch picks it up once it has faded in; it follows and is let go
        Carried,  // in the hand from its arrival; it follows a finger resting on it
    };
    // One row of the story table (NimboSurgery.cpp).
    struct StoryStep;
    static std::span<const StoryStep> story();
    static const StoryStep& rowOf(Step s);
    const StoryStep* openRow() const;
    // The step opens: it is the open one, and what opens it runs (its tool comes in).
    void openStep(Step s);
    // The step after `done` opens (the last call-back of each step's end calls it).
    void openAfter(Step done);
    // Asked at a release, an arrival or a stitch: if the open step is finished, it closes
    // and its end runs.
    bool endIfDone();

    // The layout groups of the first visit, then of the second, in the order they are placed.
    static std::span<const LayoutRow<NimboSurgery>> bellyRows();
    static std::span<const LayoutRow<NimboSurgery>> firstVisitToolRows();
    static std::span<const LayoutRow<NimboSurgery>> openBellyRows();
    static std::span<const LayoutRow<NimboSurgery>> machineRows();
    static std::span<const LayoutRow<NimboSurgery>> handRows();

    // Creation steps.
    void placeFirstVisit();
    void placeSecondVisit();
    void makeFirstVisitTools();

    // Shared steps.
    // A point of the window, measured with winSize2.
    kite::Vec2 at(WindowFraction f) const;
    void playEffect(const char* path, bool loop = false);
    // The tray dips out of sight and comes back.
    void trayDipsAndReturns();
    // The point `sprite` stands on, in `space`'s own coordinates.
    static kite::Vec2 positionIn(const kite::Node* space, const kite::Node* sprite);

    // --- the touch tests, the same for every step (NimboSurgery.cpp) -------------------
    // A button of the open step's tools gives way to its tool, in the hand.
    bool onStepButton(kite::Vec2 p) const;
    void takeOutOfButton(kite::Vec2 p);
    // A tool in the hand, touched, is used.
    bool onToolInHand(kite::Vec2 p) const;
    void useToolInHand(kite::Vec2 p);
    // The open step's tool is picked up.
    bool onToolToPickUp(kite::Vec2 p) const;
    void pickUpStepTool(kite::Vec2 p);
    // The open step's tool follows and works.
    bool toolFollows(kite::Vec2 p) const;
    void workWithTool(kite::Vec2 p);
    // The open step's tool is let go.
    bool holdingTool(kite::Vec2 p) const;
    void letGoOfTool(kite::Vec2 p);

    // --- each step's own parts, in their files ------------------------------------------
    // The marker: the tray comes up with it; in the hand, a touch draws the line.
    void trayComesUp();
    void startStroke(DragTool& tool);
    // Disinfecting.
    void disinfectingToolsComeIn();
    void dragTongs(kite::Vec2 p);
    void releaseTongs(kite::Vec2 p);
    bool patchComplete() const;
    void tongsLeave();
    // Incisions.
    void cutterComesIn();
    void dragCutter(kite::Vec2 p);
    void releaseCutter(kite::Vec2 p);
    bool everyLineCut() const;
    void cutterLeaves();
    // Blood removal.
    void removerShows();
    void dragRemover(kite::Vec2 p);
    void releaseRemover(kite::Vec2 p);
    bool everyDropGone() const;
    void removerLeaves();
    // The pickers: a touch on one in the hand sends it to its spot on the incision; once
    // both are there the view zooms in.
    void setPickerOnSpot(DragTool& tool);
    bool bothPickersSet() const;
    void zoomIn();
    // The closing and the stitching.
    bool bothPickersOnBelly() const;
    void stitchingStep(kite::Vec2 p);
    bool lastStitchMade() const;
    void machineLeaves();

    void cutLine(int index);
    void suckDrop(kite::Sprite* drop);
    void closeBelly();
    // Where on its way from `from` to `to` the machine's needle first meets the next
    // stitch point, if it does.
    std::optional<kite::Vec2> needleMeetsNextPoint(kite::Vec2 from, kite::Vec2 to) const;

    // The idle hint (NimboSurgeryHints.cpp): the steps of both visits, and what they ask.
    static std::span<const HintStep<NimboSurgery>> hintSteps();
    void startIdleHint();
    const kite::Sprite* nextUncutLine() const;
    const kite::Sprite* nextDropToSuck() const;
    // Where the held tongs must be for their tips to be on `target`, in design points.
    kite::Vec2 tongsTipsOnto(const kite::Node* target) const;

    // --- members, in the order the story names them --------------------------------
    kite::Sprite* background = nullptr;
    kite::Sprite* markerLine = nullptr;
    kite::Sprite* tray = nullptr;
    kite::Sprite* markerButton = nullptr;
    kite::Sprite* marker = nullptr;
    kite::Sprite* lowerPickerButton = nullptr;
    kite::Sprite* lowerPicker = nullptr;
    kite::Sprite* upperPickerButton = nullptr;
    kite::Sprite* upperPicker = nullptr;
    // Its tag gates the suction sound: 1 while the sound may play.
    kite::Sprite* babyImage = nullptr;
    kite::Sprite* bellyOpening = nullptr;
    // On the second visit its tag gates the tray's one departure: 1 until it has left.
    kite::Sprite* bellyClosed = nullptr;
    kite::Sprite* trayTwo = nullptr;
    kite::Size winSize{};
    kite::ParticleSystem* celebration = nullptr;
    // markerButtonArmed, markerArmed: see Step.
    // Child of stitchingMachine.
    kite::Sprite* needle = nullptr;
    kite::Sprite* stitchingMachine = nullptr;
    // Shows the stitches made so far (frames "f1.png" ... "f10.png").
    kite::Sprite* stitchFrames = nullptr;
    std::array<kite::Vec2, 10> stitchPoints{};
    // Stitches made so far; 9 again after the last.
    int stitchCount = 0;
    // Where the machine's next stroke starts: where the last move ended, or stitched.
    kite::Vec2 strokeFrom{};
    // The later first-visit tools are placed with this copy of the window size.
    kite::Size winSize2{};
    // Its opacity is the disinfecting progress.
    kite::Sprite* liquidSpread = nullptr;
    kite::Sprite* bowl = nullptr;
    // Its position is the dipping point.
    kite::Sprite* disinfectant = nullptr;
    // Parent of tongsCotton and dippedCotton; tag 1 while held.
    kite::Sprite* tongs = nullptr;
    kite::Sprite* tongsCotton = nullptr;
    kite::Sprite* trayCotton = nullptr;
    // tongsActive: see Step.
    kite::Sprite* dippedCotton = nullptr;
    // Tag 1 while picked up.
    kite::Sprite* cutter = nullptr;
    // cutterActive: see Step.
    // Parent of suctionTip; tag 1 while held.
    kite::Sprite* bloodRemover = nullptr;
    // removerActive: see Step.
    std::array<kite::Vec2, 8> dropPoints{};
    std::array<kite::Sprite*, 8> bloodDrops{};
    std::array<kite::Vec2, 4> cutPoints{};
    // Tags 1 to 4 until cut, 11 afterwards.
    std::array<kite::Sprite*, 4> cutLines{};
    // removerArmed: see Step. Once picked up, the remover follows every drag until every
    // drop is gone, whether or not the drag began on it.
    bool removerDragging = false;
    // Hidden; its box is the suction area.
    kite::Sprite* suctionTip = nullptr;
    // lowerButtonArmed, upperButtonArmed, stitchingArmed: see Step.

    Step step = Step::None;
    // The tools: the marker comes out of its button into the hand; the tongs go back to
    // the tray when let go off the screen; the cutter stays in the hand until every line
    // is cut; the remover is kept over the belly; the pickers come out of their buttons
    // into the hand, and a touch sends each to its spot on the incision (its home); the
    // machine is in the hand from its arrival to the last stitch and follows a finger
    // only while the finger is on it. The tongs and the cutter loop their working sound.
    // Those that keep their held state themselves say so from the start, so a visit that
    // does not make them finds them not held.
    DragTool markerTool{.marksTag = false};
    DragTool tongsTool;
    DragTool cutterTool;
    DragTool removerTool;
    DragTool lowerPickerTool{.marksTag = false};
    DragTool upperPickerTool{.marksTag = false};
    DragTool machineTool{.marksTag = false};
    // Steps of the disinfecting patch on liquidSpread's opacity.
    WipeProgress patch;
    // Hidden until the child has been idle a while; then it mimes the next step.
    kite::Sprite* handGuide = nullptr;
    IdleHint idleHint;
};
