// Loading the GL driver while SDL starts video. The window's GL library loads Mesa's
// driver (and the LLVM it links) the first time it needs the display's screen: tens of
// milliseconds of loading and relocation on the main thread, after SDL's own video
// start, which mostly waits on the X server and reads the input method's tables. A
// thread that opens a surfaceless EGL display first loads that same driver file, so the
// window finds it loaded. Nothing is drawn through it; the display goes at finish().
//
//   preload.start();  ...SDL video...  preload.wait();  ...window, context...  preload.finish();
#pragma once

#include <thread>

class GlDriverPreload {
public:
    // Starts the thread (does nothing when asked not to, say for the EGL route, whose
    // window would then race this thread for the same display set-up).
    void start();
    // Waits for the thread. Before the window loads its GL library: two threads never
    // set up the driver at once.
    void wait();
    // Waits, then lets the display go, once the window's context holds the driver (before
    // it, the driver would be unloaded and loaded again). Safe to call more than once.
    void finish();
    ~GlDriverPreload() { finish(); }

private:
    std::thread thread_;
    void* display_ = nullptr;
};
