// Page input to director touches and keys.
#include "platform/web/WebInput.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/director/Director.h"

namespace {

// Turns the browser's mouse, touch and key events into director touches and the back key. The mode
// decides first: Playing passes input on, Watching merely reports that the player wants the game,
// and Ignoring drops it. In Playing, toPixels() converts positions, and mouseDown_ and fingers_
// record what is held, so that each move or end sent on belongs to a touch that began. cancelAll()
// uses the same record to let everything go.
constexpr int kMouseTouchId = 0;
constexpr int kFirstFingerId = 1;
constexpr int kLeftButton = 0;
const char* const kCanvas = "#canvas";

WebInput& of(void* user) { return *static_cast<WebInput*>(user); }

EM_BOOL mouseCallback(int type, const EmscriptenMouseEvent* event, void* user) {
    return of(user).onMouse(type, *event);
}

EM_BOOL touchCallback(int type, const EmscriptenTouchEvent* event, void* user) {
    return of(user).onTouch(type, *event);
}

EM_BOOL keyCallback(int type, const EmscriptenKeyboardEvent* event, void* user) {
    return of(user).onKey(type, *event);
}

}  // namespace

void WebInput::install(std::function<void()> onPlayerInput, std::function<void()> onBack) {
    onPlayerInput_ = std::move(onPlayerInput);
    onBack_ = std::move(onBack);
    emscripten_set_mousedown_callback(kCanvas, this, true, mouseCallback);
    // Moves and releases are heard on the whole window, so a drag that leaves the canvas goes on
    // and its release is not missed; touch events keep going to the element they began on, so the
    // canvas is enough for them.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, mouseCallback);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, mouseCallback);
    emscripten_set_touchstart_callback(kCanvas, this, true, touchCallback);
    emscripten_set_touchmove_callback(kCanvas, this, true, touchCallback);
    emscripten_set_touchend_callback(kCanvas, this, true, touchCallback);
    emscripten_set_touchcancel_callback(kCanvas, this, true, touchCallback);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, keyCallback);
}

void WebInput::setMode(Mode mode) {
    // Fingers still on the glass are forgotten here; their later moves and ends find no entry and
    // are dropped.
    if (mode != Mode::Playing) cancelAll();
    mode_ = mode;
}

void WebInput::setSizes(double cssWidth, double cssHeight, int pixelWidth, int pixelHeight, double left,
                        double top) {
    // Sizes of zero or less become 1, which keeps toPixels() from dividing by zero.
    cssWidth_ = cssWidth > 0 ? cssWidth : 1;
    cssHeight_ = cssHeight > 0 ? cssHeight : 1;
    pixelWidth_ = pixelWidth > 0 ? pixelWidth : 1;
    pixelHeight_ = pixelHeight > 0 ? pixelHeight : 1;
    left_ = left;
    top_ = top;
}

// Takes off the canvas's origin, scales, and clamps to the canvas: clientX 110 with left 10, 400
// CSS pixels and 800 pixels gives 100 * 800 / 400 = 200; a point left of the canvas gives 0.
kite::Vec2 WebInput::toPixels(double clientX, double clientY) const {
    auto axis = [](double css, double extentCss, int extentPixels) {
        const double v = css * double(extentPixels) / extentCss;
        return float(v > 0 ? std::min(v, double(extentPixels)) : 0.0);
    };
    return {axis(clientX - left_, cssWidth_, pixelWidth_), axis(clientY - top_, cssHeight_, pixelHeight_)};
}

// The lowest id not in use, from 1 up as 0 is the mouse: with 1 and 2 down and 1 lifted, the next
// finger is 1 again.
int WebInput::freeTouchId() const {
    for (int id = kFirstFingerId;; ++id) {
        bool taken = false;
        for (const auto& [identifier, finger] : fingers_) taken = taken || finger.id == id;
        if (!taken) return id;
    }
}

bool WebInput::onMouse(int type, const EmscriptenMouseEvent& event) {
    if (mode_ == Mode::Ignoring) return false;
    if (mode_ == Mode::Watching) {
        // The click that takes the game back is not passed on as a touch.
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && onPlayerInput_) onPlayerInput_();
        return false;
    }
    kite::Director& director = kite::director();
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (event.button != kLeftButton || mouseDown_) return false;
            mouseDown_ = true;
            mouseAt_ = toPixels(event.clientX, event.clientY);
            director.touchesBegan({{kMouseTouchId, mouseAt_}});
            return true;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            // Hovering with no button held is not a touch.
            if (!mouseDown_) return false;
            mouseAt_ = toPixels(event.clientX, event.clientY);
            director.touchesMoved({{kMouseTouchId, mouseAt_}});
            return true;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (event.button != kLeftButton || !mouseDown_) return false;
            mouseDown_ = false;
            mouseAt_ = toPixels(event.clientX, event.clientY);
            director.touchesEnded({{kMouseTouchId, mouseAt_}});
            return true;
        default:
            return false;
    }
}

bool WebInput::onTouch(int type, const EmscriptenTouchEvent& event) {
    // True marks the event as handled, in every mode, so the browser does not scroll or zoom, or
    // follow the touch with mouse events that would count twice.
    if (mode_ == Mode::Ignoring) return true;
    if (mode_ == Mode::Watching) {
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART && onPlayerInput_) onPlayerInput_();
        return true;
    }
    std::vector<kite::Touch> touches;
    for (int i = 0; i < event.numTouches; ++i) {
        const EmscriptenTouchPoint& point = event.touches[i];
        // The list also holds fingers that did not change in this event.
        if (!point.isChanged) continue;
        const kite::Vec2 at = toPixels(point.clientX, point.clientY);
        auto found = fingers_.find(point.identifier);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            if (found != fingers_.end()) continue;
            Finger finger{freeTouchId(), at};
            fingers_[point.identifier] = finger;
            touches.push_back({finger.id, at});
        } else {
            // This finger went down outside Playing or was cancelled since; the director must not
            // see it move or end.
            if (found == fingers_.end()) continue;
            touches.push_back({found->second.id, at});
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE)
                found->second.at = at;
            else
                fingers_.erase(found);
        }
    }
    if (touches.empty()) return true;
    kite::Director& director = kite::director();
    switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART: director.touchesBegan(std::move(touches)); break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE: director.touchesMoved(std::move(touches)); break;
        case EMSCRIPTEN_EVENT_TOUCHEND: director.touchesEnded(std::move(touches)); break;
        default: director.touchesCancelled(std::move(touches)); break;
    }
    return true;
}

bool WebInput::onKey(int type, const EmscriptenKeyboardEvent& event) {
    if (mode_ == Mode::Ignoring) return false;
    if (mode_ == Mode::Watching) {
        if (onPlayerInput_) onPlayerInput_();
        return false;
    }
    // A held key repeats; one press asks once.
    if (event.repeat || std::strcmp(event.key, "Escape") != 0) return false;
    if (onBack_) onBack_();
    return true;
}

void WebInput::cancelAll() {
    std::vector<kite::Touch> touches;
    if (mouseDown_) touches.push_back({kMouseTouchId, mouseAt_});
    for (const auto& [identifier, finger] : fingers_) touches.push_back({finger.id, finger.at});
    // The record is cleared before the director is told, so a handler that comes back here finds
    // nothing left to cancel.
    mouseDown_ = false;
    fingers_.clear();
    if (!touches.empty()) kite::director().touchesCancelled(std::move(touches));
}
