// The newborn's cord care, between the operation-room interlude and the surgery's second
// visit. The newborn lies on the table, crying; the child drags a first clamp onto the
// cord, then a second one, cuts the cord between them with the scissors (clamps, cord
// and scissors slide away) and puts a tape on the navel; then the scene fades back to
// the surgery.
//
// Creating the scene marks the cord care of this round as done (`screen` 1), so the
// surgery's next creation builds its second visit. The cord care runs once a round,
// before that visit, so the surgery's `NimboSurgery::game` (routing::surgeryGame) is
// still 0 here; the layout does not depend on it.
//
// Files: NimboBabyScene.cpp (creation, the layout table, the order of the touch tests),
// NimboBabySceneClamps.cpp (the two clamps), NimboBabySceneCut.cpp (the scissors and
// everything sliding away), NimboBabySceneTape.cpp (the tape and the way out).
//
// The four steps are one table in story order (NimboBabyScene.cpp): each tool may be
// picked up only while its step is armed; the step stays armed until the tool reaches
// its target, so a tool let go on the way can be taken again. A tool in
// hand is drawn above the others, and one let go partly off the screen slides back
// onto it, so it never ends up where the child cannot see or reach it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "app/DragTool.h"
#include "app/IdleHint.h"
#include "app/Layout.h"
#include "app/Routing.h"
#include "app/SceneSkeleton.h"
#include "app/TouchRules.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "scenes/common/NewbornOnTable.h"

class NimboBabyScene : public TouchRuleLayer<NimboBabyScene>, public SceneSkeleton<NimboBabyScene> {
public:
    static constexpr const char* className = "NimboBabyScene";
    // 1 from this scene's creation on: the surgery's next creation builds its second visit.
    static constexpr int32_t& screen = routing::babyScreen;

    // Sets `screen`, starts the crying, builds the layout and arms the first clamp.
    bool init() override;
    // The pictures building the scene loads (its layout rows and what it loads beside
    // them), for decoding them ahead while the scene before it plays.
    static std::vector<std::string> pictures();
    // Builds the celebration burst, stopped until the cut.
    void showParticle1();


    // --- call-backs, in the order the story runs them ---------------------------------
    // The first clamp has closed on the cord: the second clamp's turn.
    void picker1();
    // The second clamp has closed: the scissors' turn.
    void picker2();
    // The cut: the crying ends, the scissors snap shut.
    void scissor();
    // Half a second after the cut: everything slides away and the tape comes in.
    void scissor1();
    // The scissors' leaving sound.
    void sound();
    // The tape is on: back to the surgery.
    void end();

private:
    // The touch tests of each phase, in order (TouchRules).
    friend class TouchRuleLayer<NimboBabyScene>;
    static TouchPhases<NimboBabyScene> touchPhases();

    // The layout below the newborn's own rows.
    static std::span<const LayoutRow<NimboBabyScene>> layoutRows();

    // The four tools' steps, in story order; the one armed now may be picked up.
    enum class CordStep { None, ClampOne, ClampTwo, Scissors, Tape };
    struct StoryStep;
    static std::span<const StoryStep> story();
    const StoryStep* armedStep() const;
    // The step after `done` is armed: the pointer shows where its tool goes and the tool
    // pulses. Run by each step's closing call-back.
    void openAfter(CordStep done);

    // --- touch tests (TouchRules), the same for every step -------------------------
    bool onArmedTool(kite::Vec2 p) const;
    void pickUpArmedTool(kite::Vec2 p);
    bool holdingTool(kite::Vec2 p) const;
    void moveTool(kite::Vec2 p);
    void letGoOfTool(kite::Vec2 p);

    // The idle hint (NimboBabySceneHints.cpp): the armed tool glides to where it works.
    static std::span<const HintStep<NimboBabyScene>> hintSteps();
    void startIdleHint();

    // Shared by the four tools.
    kite::Vec2 at(WindowFraction place) const;
    void playPluck();

    // The clamps (NimboBabySceneClamps.cpp).
    bool clampOneOnCord() const;
    void closeClampOne();
    bool clampTwoOnCord() const;
    void closeClampTwo();
    // The scissors (NimboBabySceneCut.cpp).
    bool bladesOnCutMark() const;
    void cutCord();
    // The tape (NimboBabySceneTape.cpp).
    bool tapeOnNavel() const;
    void putOnTape();

    // The room, the newborn, its faces (crying first) and the tray.
    NewbornOnTable newborn;
    // Drop target of both clamps.
    kite::Sprite* cord = nullptr;
    kite::Sprite* clampOneOpen = nullptr;
    kite::Sprite* clampOneClosed = nullptr;
    kite::Sprite* clampTwoOpen = nullptr;
    kite::Sprite* clampTwoClosed = nullptr;
    // Hidden child of scissorsOpen at its blades; its box is the cutting area.
    kite::Sprite* scissorsTip = nullptr;
    // Hidden; its position is where the blades must go, its box where the tape must go.
    kite::Sprite* cutMark = nullptr;
    kite::Sprite* scissorsOpen = nullptr;
    // Shown for the cut.
    kite::Sprite* scissorsClosed = nullptr;
    kite::Sprite* tape = nullptr;
    // Pulsing pointer at where the next tool goes.
    kite::Sprite* pointerHint = nullptr;
    kite::ParticleSystem* celebration = nullptr;
    // Window size in design points, taken at creation.
    kite::Size winSize{};
    // The tools: drawn above the others while held, let go where they are (slid back
    // onto the screen if part of one is off it). Their tags stay the engine's.
    DragTool clampOneTool;
    DragTool clampTwoTool;
    DragTool scissorsTool;
    DragTool tapeTool;
    CordStep armed = CordStep::None;
    // Hidden until the child has been idle a while; then it mimes the armed step.
    kite::Sprite* handGuide = nullptr;
    IdleHint idleHint;
};
