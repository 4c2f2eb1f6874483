// A surfaceless EGL display opened on a thread of its own, only for the driver it loads.
#include "platform/desktop/GlDriverPreload.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

namespace {

EGLDisplay openSurfaceless() {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return EGL_NO_DISPLAY;
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) return EGL_NO_DISPLAY;
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) return EGL_NO_DISPLAY;
    return display;
}

}  // namespace

void GlDriverPreload::start() {
    if (thread_.joinable() || display_) return;
    thread_ = std::thread([this] { display_ = openSurfaceless(); });
}

void GlDriverPreload::wait() {
    if (thread_.joinable()) thread_.join();
}

void GlDriverPreload::finish() {
    wait();
    // The window's context holds the driver by now: this only lets the display go.
    if (display_) eglTerminate(static_cast<EGLDisplay>(display_));
    display_ = nullptr;
}
