#include "platform/desktop/GlDriverPreload.h"

#include <EGL/eglext.h>

namespace {

// A surfaceless display needs no window system, so it can be made before SDL has one.
EGLDisplay openSurfacelessDisplay() {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return EGL_NO_DISPLAY;
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) return EGL_NO_DISPLAY;
    return display;
}

}  // namespace

GlDriverPreload::GlDriverPreload() {
    // Nothing is said if it fails: the window then loads the driver itself, as without it.
    thread_ = std::thread([this] {
        display_ = openSurfacelessDisplay();
        eglReleaseThread();
    });
}

GlDriverPreload::~GlDriverPreload() {
    wait();
    release();
}

void GlDriverPreload::wait() {
    if (thread_.joinable()) thread_.join();
}

void GlDriverPreload::release() {
    if (display_ != EGL_NO_DISPLAY && display_ != eglGetCurrentDisplay()) eglTerminate(display_);
    display_ = EGL_NO_DISPLAY;
}
