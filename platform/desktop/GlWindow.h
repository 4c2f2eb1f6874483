// An SDL window with a GL context the GLES2 renderer can draw with, by one of two routes:
//
//   Glx: a desktop OpenGL 2.1 context through GLX (the renderer's shaders are GLSL ES
//        1.00, which desktop GL takes through ARB_ES2_compatibility).
//   Egl: a GLES 2 context through EGL (SDL's X11 EGL path).
//
// Under X11 (Xvfb included) GLX presents a frame faster than EGL, so it is tried first
// and EGL is the fallback: the first route whose window and context come up, and whose
// context can run the renderer, is kept. Elsewhere (Wayland, other platforms) SDL's own
// choice is used. See bench/README.md for the figures.
#pragma once

#include <SDL.h>

#include <string>

enum class GlRoute { Glx, Egl };

const char* glRouteName(GlRoute route);

struct GlWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GlRoute route = GlRoute::Egl;
};

// Starts SDL video first if needed (the caller quits it). `preferred` names the route to
// try first; the other follows if it fails. False, with the reasons in `error`, when
// neither gives a usable context.
bool openGlWindow(const char* title, int width, int height, Uint32 extraFlags, GlRoute preferred, GlWindow& out,
                  std::string* error);
// A new context for the window's route (after the old one was lost and deleted).
SDL_GLContext createGlContext(const GlWindow& window, std::string* error);
void closeGlWindow(GlWindow& window);
