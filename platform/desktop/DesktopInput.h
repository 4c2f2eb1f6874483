// Mouse, touch-screen and key events of the window, turned into the director's input:
// the left mouse button is touch 0, each finger on a touch screen gets the lowest free id
// from 1 up, locations are in view pixels (the GL drawable, origin top-left), and Escape
// or the Android-style back key is the back key. SDL's mouse events that merely echo a
// finger are ignored, so one finger is one touch. Every location is clamped to the
// drawing surface: a drag that leaves the window leaves what it carries at the edge,
// where the next touch can reach it.
#pragma once

#include <SDL.h>

#include <map>

#include "engine/base/Geometry.h"

class DesktopInput {
public:
    // The window's size in SDL window units and its drawable in pixels (they differ on
    // high-density screens).
    void setSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    // Hands an input event to the director; false for events that are not input.
    bool handle(const SDL_Event& event);
    // Ends every touch still down as cancelled (the window went to the background).
    void cancelAll();
    int touchesDown() const { return int(fingers_.size()) + (mouseDown_ ? 1 : 0); }

private:
    kite::Vec2 onSurface(kite::Vec2 pixels) const;
    kite::Vec2 fromWindow(int x, int y) const;
    kite::Vec2 fromFinger(float x, float y) const;
    int freeFingerId() const;

    int windowWidth_ = 1, windowHeight_ = 1;
    int pixelWidth_ = 1, pixelHeight_ = 1;
    bool mouseDown_ = false;
    kite::Vec2 mouseAt_;
    struct Finger {
        int id;
        kite::Vec2 at;
    };
    std::map<SDL_FingerID, Finger> fingers_;
};
