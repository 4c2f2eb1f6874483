// How the window's frames reach the screen, and what the back buffer holds when the next
// frame starts, so the renderer can redraw only what changed (Renderer::setSurfaceAge).
// The ways, the first the driver offers:
//
//   BufferAge:     the driver says how old the back buffer is (GLX_EXT_buffer_age,
//                  EGL_EXT_buffer_age); frames are swapped.
//   CopySubBuffer: frames are copied from the back buffer to the window, which leaves
//                  the back buffer as it was (GLX_MESA_copy_sub_buffer): it always holds
//                  the last frame, and only the box the frame changed is copied. An
//                  exposed or resized window (or a new context) gets a whole frame.
//   Swap:          nothing is known of the back buffer after a swap: every frame is drawn
//                  whole and swapped.
#pragma once

#include <SDL.h>

#include <optional>

#include "engine/base/Geometry.h"
#include "platform/desktop/GlWindow.h"

struct _XDisplay;  // Xlib's Display

class SurfacePresenter {
public:
    enum class Way { Swap, BufferAge, CopySubBuffer };

    // With the window's context current.
    void attach(SDL_Window* window, GlRoute route);
    Way way() const { return way_; }
    static const char* wayName(Way way);

    // For the frame about to be drawn: 0 when the back buffer's pixels are unknown, N
    // when it holds the frame drawn N presents ago.
    int surfaceAge();
    // Shows the frame just drawn; `changed` is what it changed (nothing: unknown).
    void present(std::optional<kite::PixelBox> changed);
    // The window lost what it showed (exposed, a new context): the next present is whole.
    void windowDisturbed() { wholeNext_ = true; }

private:
    SDL_Window* window_ = nullptr;
    GlRoute route_ = GlRoute::Egl;
    Way way_ = Way::Swap;
    bool wholeNext_ = true;
    bool drawn_ = false;  // a frame went onto the back buffer since attach()
    int drawnWidth_ = 0, drawnHeight_ = 0;  // the back buffer's size when it did
    // GLX: the display connection and the window, and the entry points the way needs.
    _XDisplay* display_ = nullptr;
    unsigned long drawable_ = 0;
    void (*queryDrawable_)(_XDisplay*, unsigned long, int, unsigned int*) = nullptr;
    void (*copySubBuffer_)(_XDisplay*, unsigned long, int, int, int, int) = nullptr;
};
