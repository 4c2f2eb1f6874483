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
// Each tool may be picked up only while armed; the armed flag is cleared only when the
// tool reaches its target, so a tool let go on the way can be taken again. A tool in
// hand is drawn above the others, and one let go partly off the screen slides back
// onto it, so it never ends up where the child cannot see or reach it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "app/Layout.h"
#include "app/Routing.h"
#include "app/SceneSkeleton.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

class NimboBabyScene : public kite::Layer, public SceneSkeleton<NimboBabyScene> {
public:
    static constexpr const char* className = "NimboBabyScene";
    // 1 from this scene's creation on: the surgery's next creation builds its second visit.
    static constexpr int32_t& screen = routing::babyScreen;

    // Sets `screen`, starts the crying, builds the layout and arms the first clamp.
    bool init() override;
    // Builds the celebration burst, stopped until the cut.
    void showParticle1();

    void onTouchesBegan(const std::vector<kite::Touch>& touches) override;
    void onTouchesMoved(const std::vector<kite::Touch>& touches) override;
    void onTouchesEnded(const std::vector<kite::Touch>& touches) override;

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
    // One of the four tools, as the touch phases see it.
    struct Tool {
        kite::Sprite* NimboBabyScene::*sprite;
        bool NimboBabyScene::*armed;
        bool NimboBabyScene::*dragging;
        // Whether the dragged tool has reached its target, and what happens then.
        bool (NimboBabyScene::*reached)() const;
        void (NimboBabyScene::*onReached)();
    };
    static std::span<const Tool> tools();

    // Shared by the four tools.
    void pickUp(const Tool& tool);
    void letGo(const Tool& tool);
    kite::Vec2 at(WindowFraction place) const;
    void pulse(kite::Sprite* sprite);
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

    kite::Sprite* background = nullptr;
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
    kite::Sprite* babyBody = nullptr;
    // Gentle smile while the clamps are on.
    kite::Sprite* faceSmile2 = nullptr;
    // Shown throughout.
    kite::Sprite* eyesClosed = nullptr;
    kite::Sprite* tray = nullptr;
    // Dirt on the newborn's body, shown throughout.
    kite::Sprite* dirtPatch = nullptr;
    // Crying.
    kite::Sprite* faceSad = nullptr;
    // Happy, at the end.
    kite::Sprite* faceSmile1 = nullptr;
    kite::ParticleSystem* celebration = nullptr;
    // Window size in design points, taken at creation.
    kite::Size winSize{};
    // A tool may be picked up while armed; it follows the finger while dragging.
    bool clampOneArmed = false;
    bool clampTwoArmed = false;
    bool clampOneDragging = false;
    bool clampTwoDragging = false;
    bool scissorsArmed = false;
    bool scissorsDragging = false;
    bool tapeArmed = false;
    bool tapeDragging = false;
};
