// The operation-room interlude between the surgery's first visit and the newborn's cord
// care: the door shows with its sound; one second later a pulsing popup and the next
// control appear, and a touch on the next control leads straight into the cord care.
// The back key asks the host for its exit dialog while the interlude runs on.
//
// Only the surgery's first visit leads here, so the surgery has always run before:
// `NimboSurgery::operation` (routing::surgeryOperation) is 1 while the interlude runs.
// Nothing here depends on it.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "app/IdleHint.h"
#include "app/Layout.h"
#include "app/SceneSkeleton.h"
#include "app/TouchRules.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

class OperationScene1 : public TouchRuleLayer<OperationScene1>, public SceneSkeleton<OperationScene1> {
public:
    static constexpr const char* className = "OperationScene1";

    // Shows the door, plays its sound and schedules the popup one second later.
    bool init() override;
    // The pictures building the scene loads (its layout rows and what it loads beside
    // them), for decoding them ahead while the scene before it plays.
    static std::vector<std::string> pictures();

    // One second after creation: the door sound ends, the popup pulses, next shows.
    void displayPopup();

    // Asks the host for its exit dialog; the interlude keeps running.
    void onBackKey() override;

private:
    static std::span<const LayoutRow<OperationScene1>> layoutRows();
    // Only a touch on the shown next control does anything; the popup itself is inert.
    friend class TouchRuleLayer<OperationScene1>;
    static TouchPhases<OperationScene1> touchPhases();
    bool onNext(kite::Vec2 p) const;
    void goNext(kite::Vec2 p);
    // The operation-room door, full screen.
    kite::Sprite* door = nullptr;
    // Window size in design points, taken at creation.
    kite::Size winSize{};
    // Shown after the door; pulses.
    kite::Sprite* popup = nullptr;
    // Hidden until the popup shows.
    kite::Sprite* nextButton = nullptr;
    // Hidden until the child has been idle a while; then it taps next.
    kite::Sprite* handGuide = nullptr;
    IdleHint idleHint;
};
