// Surfaceless Mesa EGL: display, config, GLES2 context and pbuffer.
#include "engine/render/gles2/EglOffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>

namespace kite {

namespace {

// Sets up off-screen GLES2 drawing through EGL and tears it down again. create() goes through
// display, config, API, context and pbuffer in that order, then makes the context current; a step
// that fails returns null and leaves a text in the error string. eglGetError() also resets the
// error, so eglFailure() has to run right after the call that failed.
std::string eglFailure(const char* what) {
    char text[96];
    std::snprintf(text, sizeof text, "%s failed (EGL error 0x%04x)", what, unsigned(eglGetError()));
    return text;
}

EGLDisplay surfacelessDisplay(std::string* error) {
    // An extension function is looked up at run time, since the EGL library need not export it.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        *error = "EGL has no eglGetPlatformDisplayEXT";
        return EGL_NO_DISPLAY;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) {
        *error = eglFailure("the surfaceless Mesa display");
        return EGL_NO_DISPLAY;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        *error = eglFailure("eglInitialize");
        return EGL_NO_DISPLAY;
    }
    return display;
}

}  // namespace

std::unique_ptr<EglOffscreenContext> EglOffscreenContext::create(int width, int height, std::string* error) {
    std::string ignored;
    // With a null error the text goes to a local string, so the steps below can write through the
    // pointer unchecked.
    if (!error) error = &ignored;
    if (width <= 0 || height <= 0) {
        *error = "a surface needs a positive size";
        return nullptr;
    }
    EGLDisplay display = surfacelessDisplay(error);
    if (display == EGL_NO_DISPLAY) return nullptr;

    // The colour sizes are minimums, and only the first matching config is taken.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE,     8,               EGL_GREEN_SIZE,      8,
                                       EGL_BLUE_SIZE,    8,               EGL_ALPHA_SIZE,      8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1) {
        *error = count < 1 ? "no RGBA8 pbuffer config for GLES2" : eglFailure("eglChooseConfig");
        return nullptr;
    }
    // eglCreateContext makes a context for the API bound on this thread, so the binding comes
    // first.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        *error = eglFailure("eglBindAPI(GLES)");
        return nullptr;
    }
    // Without the version attribute EGL would make a GLES 1 context.
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        *error = eglFailure("eglCreateContext");
        return nullptr;
    }
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
    if (surface == EGL_NO_SURFACE) {
        *error = eglFailure("eglCreatePbufferSurface");
        // The error text is built before this call, which would replace the error code. No object
        // owns the context yet, so it is destroyed by hand.
        eglDestroyContext(display, context);
        return nullptr;
    }
    // From here the destructor frees the context and surface, also when makeCurrent() fails below.
    std::unique_ptr<EglOffscreenContext> made(new EglOffscreenContext());
    made->display_ = display;
    made->context_ = context;
    made->surface_ = surface;
    made->width_ = width;
    made->height_ = height;
    if (!made->makeCurrent()) {
        *error = eglFailure("eglMakeCurrent");
        return nullptr;
    }
    return made;
}

EglOffscreenContext::~EglOffscreenContext() {
    // EGL puts off destroying a context or surface that is still current, so this one is released
    // first; a different current context is left alone.
    if (eglGetCurrentContext() == context_) eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_) eglDestroySurface(display_, surface_);
    if (context_) eglDestroyContext(display_, context_);
}

bool EglOffscreenContext::makeCurrent() {
    return eglMakeCurrent(display_, surface_, surface_, context_) == EGL_TRUE;
}

}  // namespace kite
