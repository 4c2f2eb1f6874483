// Window input to director touches and keys.
#include "platform/desktop/DesktopInput.h"

#include <algorithm>
#include <vector>

#include "engine/director/Director.h"

namespace {

// The mouse keeps 0 to itself and fingers count from 1, so a mouse press and a finger held
// together never share an id.
constexpr int kMouseTouchId = 0;
constexpr int kFirstFingerId = 1;

}  // namespace

// Sizes are kept at 1 or more because fromWindow divides by the window size, and a zero or
// negative size would break that.
void DesktopInput::setSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    windowWidth_ = windowWidth > 0 ? windowWidth : 1;
    windowHeight_ = windowHeight > 0 ? windowHeight : 1;
    pixelWidth_ = pixelWidth > 0 ? pixelWidth : 1;
    pixelHeight_ = pixelHeight > 0 ? pixelHeight : 1;
}

kite::Vec2 DesktopInput::onSurface(kite::Vec2 pixels) const {
    // A captured mouse reports places outside the window, and normalised finger places
    // can stray past 0..1 at a screen's rim. The edges belong to the surface; NaN goes to 0.
    auto axis = [](float v, int extent) { return v > 0 ? std::min(v, float(extent)) : 0.0f; };
    return {axis(pixels.x, pixelWidth_), axis(pixels.y, pixelHeight_)};
}

// Scales window units to drawable pixels. With a 480x720 window and a 960x1440 drawable, a click
// at (240, 360) becomes (480, 720).
kite::Vec2 DesktopInput::fromWindow(int x, int y) const {
    return onSurface({float(x) * float(pixelWidth_) / float(windowWidth_),
                      float(y) * float(pixelHeight_) / float(windowHeight_)});
}

// SDL gives finger places as fractions of the window, so only the drawable's size is needed here.
kite::Vec2 DesktopInput::fromFinger(float x, float y) const {
    return onSurface({x * float(pixelWidth_), y * float(pixelHeight_)});
}

// Tries ids upwards until one is unused: with 1 and 2 down and 1 then lifted, the next finger gets
// 1 again. It ends because fingers_ is finite.
int DesktopInput::freeFingerId() const {
    for (int id = kFirstFingerId;; ++id) {
        bool taken = false;
        for (const auto& [sdlId, finger] : fingers_) taken = taken || finger.id == id;
        if (!taken) return id;
    }
}

// True means the event is of an input kind, even when it is ignored, as an echo or a right click
// is.
bool DesktopInput::handle(const SDL_Event& event) {
    kite::Director& director = kite::director();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return true;
            // A second press before the release is dropped, so the director gets one begin for
            // each end.
            if (mouseDown_) return true;
            mouseDown_ = true;
            mouseAt_ = fromWindow(event.button.x, event.button.y);
            director.touchesBegan({{kMouseTouchId, mouseAt_}});
            return true;
        case SDL_MOUSEMOTION:
            // Movement counts only while the button is held; plain hovering never reaches the
            // director.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return true;
            mouseAt_ = fromWindow(event.motion.x, event.motion.y);
            director.touchesMoved({{kMouseTouchId, mouseAt_}});
            return true;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return true;
            if (!mouseDown_) return true;
            mouseDown_ = false;
            mouseAt_ = fromWindow(event.button.x, event.button.y);
            director.touchesEnded({{kMouseTouchId, mouseAt_}});
            return true;
        case SDL_FINGERDOWN: {
            if (fingers_.count(event.tfinger.fingerId)) return true;
            Finger finger{freeFingerId(), fromFinger(event.tfinger.x, event.tfinger.y)};
            fingers_[event.tfinger.fingerId] = finger;
            director.touchesBegan({{finger.id, finger.at}});
            return true;
        }
        case SDL_FINGERMOTION: {
            // A finger that cancelAll has dropped is no longer in the map, so its later motion and
            // release are ignored until it goes down afresh.
            auto found = fingers_.find(event.tfinger.fingerId);
            if (found == fingers_.end()) return true;
            found->second.at = fromFinger(event.tfinger.x, event.tfinger.y);
            director.touchesMoved({{found->second.id, found->second.at}});
            return true;
        }
        case SDL_FINGERUP: {
            auto found = fingers_.find(event.tfinger.fingerId);
            if (found == fingers_.end()) return true;
            // Built before the erase, which makes `found` invalid. The id is free again by the
            // time the director hears of the end.
            kite::Touch ended{found->second.id, fromFinger(event.tfinger.x, event.tfinger.y)};
            fingers_.erase(found);
            director.touchesEnded({ended});
            return true;
        }
        case SDL_KEYDOWN:
            // Auto-repeat is filtered out, so holding Escape down is one back key and not a stream
            // of them.
            if (!event.key.repeat &&
                (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK))
                director.backKey();
            return true;
        case SDL_KEYUP:
            return true;
        default:
            return false;
    }
}

// Gathers the touches at their last known places and clears the state before telling the director,
// so touchesDown() is already 0 during that call. With nothing down, the director is not called.
void DesktopInput::cancelAll() {
    std::vector<kite::Touch> touches;
    if (mouseDown_) touches.push_back({kMouseTouchId, mouseAt_});
    for (const auto& [sdlId, finger] : fingers_) touches.push_back({finger.id, finger.at});
    mouseDown_ = false;
    fingers_.clear();
    if (!touches.empty()) kite::director().touchesCancelled(std::move(touches));
}
