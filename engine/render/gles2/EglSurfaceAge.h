// How many presents ago the current EGL draw surface's pixels were drawn, where the
// driver tells (EGL_EXT_buffer_age), for Renderer::setSurfaceAge: 0 when it does not
// tell or there is no current surface (the frame is then drawn whole). Header-only: the
// hosts that draw into an EGL surface link EGL themselves.
#pragma once

#include <EGL/egl.h>

#include <algorithm>
#include <string_view>

namespace kite {

// Whether a space-separated extension list names `name`.
inline bool extensionListed(const char* extensions, std::string_view name) {
    if (!extensions) return false;
    for (std::string_view rest = extensions; !rest.empty();) {
        const size_t end = std::min(rest.find(' '), rest.size());
        if (rest.substr(0, end) == name) return true;
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return false;
}

inline bool eglOffersBufferAge(EGLDisplay display) {
    return display != EGL_NO_DISPLAY && extensionListed(eglQueryString(display, EGL_EXTENSIONS), "EGL_EXT_buffer_age");
}

inline int currentEglSurfaceAge() {
    constexpr EGLint kBufferAge = 0x313D;  // EGL_BUFFER_AGE_EXT
    const EGLDisplay display = eglGetCurrentDisplay();
    const EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    EGLint age = 0;
    if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE || !eglQuerySurface(display, surface, kBufferAge, &age))
        return 0;
    return age > 0 ? int(age) : 0;
}

}  // namespace kite
