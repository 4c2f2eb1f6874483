// Layer and Scene: full-window nodes. Their content size is the window size, the
// anchor is the centre (so scaling zooms about the screen centre) but the position names
// the bottom-left corner. A Layer receives touches and the back key when enabled.
// The window size is read when the layer is constructed. Only the scene's direct Layer
// children hear touches and keys; hiding a layer does not stop its input.
//
// Touch modes. AllTouches (the default): every phase hears the whole delivered set.
// OneGesture: a gesture belongs to the touch that began it. The layer hears only that
// touch, as a one-touch set, from its began to its end; every other touch is dropped
// while the gesture lasts, so a second finger or a palm can neither move nor release
// what the first finger holds. When the gesture's touch ends, the next touch that
// begins starts a new gesture. A gesture holds something once its touch, while the layer
// handles it (its began or a move), lands on something the layer reacts to: the layer
// (or the scene kit's hit test for it) says so with holdGesture(). A gesture that holds
// nothing (a palm resting on an empty place) blocks nobody: the next touch to begin
// ends it, the layer hears its end at its last place, then the new touch's began. Moves and ends of touches the layer never saw begin
// (a touch that began during a transition, or before the scene ran) are dropped.
// A lost end must never leave the layer deaf, so a gesture also ends:
// - when a touch with the gesture's own id begins again (its end went missing; touch
//   ids are reused by the hosts, the mouse always has the same one): that touch starts
//   the new gesture, or, if a menu claims it, the layer simply has no gesture;
// - when the director cancels the gestures (the loop stopping for the background, a
//   lost surface): the layer hears its touch end, at its last place, on the first
//   tick the loop runs again, as a cancelled touch would;
// - when touches are switched off or on, or the mode changes (quietly).
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Node.h"

namespace kite {

struct Touch {
    int id = 0;
    Vec2 location;  // view pixels, origin top-left (as the host delivers it)
};

enum class TouchMode { AllTouches, OneGesture };
enum class TouchPhase { Began, Moved, Ended };

class Layer : public Node {
public:
    Layer();

    // The engine layer's own initialisation; scenes call it first and fail if it fails.
    virtual bool init();

    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchMode(TouchMode mode);
    TouchMode touchMode() const { return touchMode_; }
    // The id of the touch that owns the current gesture (OneGesture mode), if one lasts.
    std::optional<int> gestureTouchId() const;
    void setKeypadEnabled(bool on) { keypadEnabled_ = on; }
    bool isKeypadEnabled() const { return keypadEnabled_; }

    // Cancelled touches arrive as ended.
    virtual void onTouchesBegan(const std::vector<Touch>& touches) {}
    virtual void onTouchesMoved(const std::vector<Touch>& touches) {}
    virtual void onTouchesEnded(const std::vector<Touch>& touches) {}
    virtual void onBackKey() {}

    // --- for the director's touch dispatch ------------------------------------------
    // The touches of a phase (menus' claims already taken out) this layer hears, with
    // its gesture kept up to date; empty while touches are off.
    std::vector<Touch> touchesHeard(TouchPhase phase, const std::vector<Touch>& touches);
    // A touch with this id began and a menu claimed it.
    void touchClaimedElsewhere(int id);
    // Ends the gesture without its touch's end: the touch to deliver as ended, if any.
    std::optional<Touch> cancelGesture();
    // The touch now being handled landed on something the layer reacts to: the gesture
    // holds, until its touch ends (OneGesture; nothing without a gesture).
    void holdGesture() {
        if (gesture_) gestureHolds_ = true;
    }
    bool gestureHolds() const { return gesture_ && gestureHolds_; }
    // The gesture that held nothing and was ended by the touch began in the last
    // touchesHeard: the director delivers it as ended before that began. Once.
    std::optional<Touch> takeReleasedGesture() { return std::exchange(released_, std::nullopt); }

private:
    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
    TouchMode touchMode_ = TouchMode::AllTouches;
    // OneGesture: the gesture's touch as last delivered.
    std::optional<Touch> gesture_;
    bool gestureHolds_ = false;
    std::optional<Touch> released_;
};

class Scene : public Node {
public:
    Scene();
    // The game class this scene shows ("MommyCare"): the event log's `scene` lines and
    // the scripts' `wait-scene` use it.
    const std::string& className() const { return className_; }
    void setClassName(std::string n) { className_ = std::move(n); }
    // Once this scene runs alone, the pictures last used before this texture-cache use
    // mark are released (see TextureCache). It is the mark current when the scene object
    // was made; whoever builds the layers first starts a mark before them and hands it
    // on with buildStartedAt, so a mark started during the build (by a nested builder)
    // cannot release what the build loaded before it.
    uint64_t useMark() const { return useMark_; }
    void buildStartedAt(uint64_t mark) { useMark_ = std::min(useMark_, mark); }

private:
    std::string className_;
    uint64_t useMark_ = 0;
};

}  // namespace kite
