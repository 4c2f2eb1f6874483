// The page's mouse, touch and key events, turned into the director's input through
// emscripten's HTML5 API: the left mouse button is touch 0; every touch on the canvas
// (each of several at once) gets the lowest free id from 1 up for as long as it lasts,
// whatever identifier the browser gives it. Locations are in the canvas's pixels (its
// backing store, origin top-left) and clamped to it, so a drag that leaves the page
// leaves what it carries at the edge. A press begins only on the canvas; moves and
// lifts are heard on the whole window, so a drag that wanders off still ends. Escape
// is the back key. Touch events are taken from the page (no scrolling, zooming or
// emulated mouse events).
//
// While `Mode::Watching` (autoplay), nothing reaches the game: a press, touch or key
// only calls `onPlayerInput`, so the player can take over. `Mode::Ignoring` (the exit
// dialog is up, or the game has ended) drops everything.
#pragma once

#include <functional>
#include <map>

#include "engine/base/Geometry.h"

struct EmscriptenMouseEvent;
struct EmscriptenTouchEvent;
struct EmscriptenKeyboardEvent;

class WebInput {
public:
    enum class Mode { Playing, Watching, Ignoring };

    // Registers the callbacks; `onBack` runs for Escape while playing.
    void install(std::function<void()> onPlayerInput, std::function<void()> onBack);
    void setMode(Mode mode);
    Mode mode() const { return mode_; }
    // The canvas's CSS size, its backing store in pixels and its top-left corner in the
    // page.
    void setSizes(double cssWidth, double cssHeight, int pixelWidth, int pixelHeight, double left, double top);
    // Ends every touch still down as cancelled (the page was hidden).
    void cancelAll();

    bool onMouse(int type, const EmscriptenMouseEvent& event);
    bool onTouch(int type, const EmscriptenTouchEvent& event);
    bool onKey(int type, const EmscriptenKeyboardEvent& event);

private:
    kite::Vec2 toPixels(double clientX, double clientY) const;
    int freeTouchId() const;

    Mode mode_ = Mode::Playing;
    std::function<void()> onPlayerInput_;
    std::function<void()> onBack_;
    double cssWidth_ = 1, cssHeight_ = 1, left_ = 0, top_ = 0;
    int pixelWidth_ = 1, pixelHeight_ = 1;
    bool mouseDown_ = false;
    kite::Vec2 mouseAt_;
    struct Finger {
        int id;
        kite::Vec2 at;
    };
    std::map<long, Finger> fingers_;  // by the browser's touch identifier
};
