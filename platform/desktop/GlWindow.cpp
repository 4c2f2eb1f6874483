// Window and GL context creation by route, with the fallback to the other route.
#include "platform/desktop/GlWindow.h"

#include <GLES2/gl2.h>

#include <cstring>

#include "app/RunTimings.h"

namespace {

// The attributes of a route; they must be set before the window is made.
void setAttributes(GlRoute route) {
    SDL_GL_ResetAttributes();
    if (route == GlRoute::Egl) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

bool isX11() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "x11") == 0;
}

// A desktop context runs the renderer only if it takes GLSL ES 1.00 shaders.
bool canRunRenderer(GlRoute route) {
    if (route == GlRoute::Egl) return true;
    return SDL_GL_ExtensionSupported("GL_ARB_ES2_compatibility") == SDL_TRUE;
}

bool tryRoute(const char* title, int width, int height, Uint32 flags, GlRoute route, GlWindow& out,
              std::string& why) {
    // The hint is read when SDL loads its GL library, which happens with the window.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, route == GlRoute::Egl ? "1" : "0");
    setAttributes(route);
    out.route = route;
    out.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  flags | SDL_WINDOW_OPENGL);
    if (!out.window) {
        why = std::string(glRouteName(route)) + ": cannot open a window: " + SDL_GetError();
        return false;
    }
    startupTimings().mark("window");
    out.context = createGlContext(out, &why);
    if (out.context && canRunRenderer(route)) return true;
    if (out.context) why = std::string(glRouteName(route)) + ": the context cannot run GLSL ES shaders";
    closeGlWindow(out);
    return false;
}

}  // namespace

const char* glRouteName(GlRoute route) { return route == GlRoute::Glx ? "glx" : "egl"; }

bool openGlWindow(const char* title, int width, int height, Uint32 extraFlags, GlRoute preferred, GlWindow& out,
                  std::string* error) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    std::string first, second;
    // Only X11 has the two routes; elsewhere the EGL attributes ask for GLES 2.
    if (!isX11()) preferred = GlRoute::Egl;
    if (tryRoute(title, width, height, extraFlags, preferred, out, first)) return true;
    if (!isX11()) {
        if (error) *error = first;
        return false;
    }
    GlRoute other = preferred == GlRoute::Glx ? GlRoute::Egl : GlRoute::Glx;
    if (tryRoute(title, width, height, extraFlags, other, out, second)) return true;
    if (error) *error = first + "; " + second;
    return false;
}

SDL_GLContext createGlContext(const GlWindow& window, std::string* error) {
    SDL_GLContext context = SDL_GL_CreateContext(window.window);
    if (!context || SDL_GL_MakeCurrent(window.window, context) != 0) {
        if (error) *error = std::string(glRouteName(window.route)) + ": cannot create a GL context: " + SDL_GetError();
        if (context) SDL_GL_DeleteContext(context);
        return nullptr;
    }
    return context;
}

void closeGlWindow(GlWindow& window) {
    if (window.context) SDL_GL_DeleteContext(window.context);
    if (window.window) SDL_DestroyWindow(window.window);
    window.context = nullptr;
    window.window = nullptr;
}
