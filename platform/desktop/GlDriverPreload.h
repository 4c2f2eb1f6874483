// The GL driver, loaded on a thread while SDL starts its video. Opening the window's GL
// first maps and relocates the driver and what it links (for software rendering all of
// LLVM: some 25 ms on one core), and SDL's video start (the display connection, the
// input method) needs none of it, so the two can overlap. The thread initialises a
// surfaceless EGL display of its own, which loads the same driver file every route of
// the window (GLX or EGL) then finds loaded.
#pragma once

#include <EGL/egl.h>

#include <thread>

class GlDriverPreload {
public:
    GlDriverPreload();
    // Waits, then lets go of the display (see release()).
    ~GlDriverPreload();
    GlDriverPreload(const GlDriverPreload&) = delete;
    GlDriverPreload& operator=(const GlDriverPreload&) = delete;

    // Waits until the thread has loaded the driver and made its screen. The window's GL
    // makes its own screen only after this: the driver's one-time set-up is not one to
    // run on two threads at once.
    void wait();

private:
    // Once the window's context is made: the thread's display goes, and with it its
    // hold on the driver (the window's GL holds its own), unless that context uses the
    // very same display (SDL's EGL may be given it), which stays then.
    void release();

    std::thread thread_;
    EGLDisplay display_ = EGL_NO_DISPLAY;  // written by the thread, read after it ends
};
