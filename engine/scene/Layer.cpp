// Layer and Scene: full-window nodes whose position names their bottom-left corner.
#include "engine/scene/Layer.h"

#include <algorithm>

#include "engine/assets/Texture.h"
#include "engine/director/Director.h"

namespace kite {

// Sizes full-window nodes and decides which touches a layer hears. In OneGesture mode
// touchesHeard() narrows each phase to the touch kept in gesture_, and a gesture pushed aside by a
// new touch waits in released_ until takeReleasedGesture() collects it. gestureHolds_ counts only
// while gesture_ is set, and the began that starts the next gesture clears it.
Layer::Layer() {
    setContentSize(Director::instance().winSize());
    positionIsCorner_ = true;
}

bool Layer::init() { return true; }

void Layer::setTouchEnabled(bool on) {
    if (on != touchEnabled_) {
        gesture_.reset();
        released_.reset();
    }
    touchEnabled_ = on;
}

void Layer::setTouchMode(TouchMode mode) {
    // Unlike setTouchEnabled, this drops the gesture even when the mode stays the same.
    touchMode_ = mode;
    gesture_.reset();
    released_.reset();
}

std::optional<int> Layer::gestureTouchId() const {
    if (!gesture_) return std::nullopt;
    return gesture_->id;
}

std::vector<Touch> Layer::touchesHeard(TouchPhase phase, const std::vector<Touch>& touches) {
    if (!touchEnabled_) return {};
    if (touchMode_ == TouchMode::AllTouches) return touches;
    if (phase == TouchPhase::Began) {
        for (const Touch& t : touches) {
            // The gesture's own id beginning again means its end was lost: start afresh.
            // A gesture that holds nothing gives way, and is heard to end first.
            if (!gesture_ || gesture_->id == t.id || !gestureHolds_) {
                // With a palm as id 1 holding nothing and a finger beginning as id 2, touch 1 goes
                // to released_, touch 2 becomes the gesture and is returned alone.
                if (gesture_ && gesture_->id != t.id) released_ = gesture_;
                gesture_ = t;
                gestureHolds_ = false;
                return {t};
            }
        }
        return {};
    }
    if (!gesture_) return {};
    auto own = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.id == gesture_->id; });
    if (own == touches.end()) return {};
    Touch heard = *own;
    if (phase == TouchPhase::Ended) {
        gesture_.reset();
        gestureHolds_ = false;
    }
    else
        gesture_ = heard;
    return {heard};
}

void Layer::touchClaimedElsewhere(int id) {
    if (gesture_ && gesture_->id == id) gesture_.reset();
}

// The lost touch comes back at its last heard place, but only while touches are enabled; the
// gesture state is cleared either way.
std::optional<Touch> Layer::cancelGesture() {
    std::optional<Touch> lost = gesture_;
    gesture_.reset();
    gestureHolds_ = false;
    released_.reset();
    if (!touchEnabled_) return std::nullopt;
    return lost;
}

Scene::Scene() : useMark_(textureCache().useMark()) {
    setContentSize(Director::instance().winSize());
    positionIsCorner_ = true;
}

}  // namespace kite
