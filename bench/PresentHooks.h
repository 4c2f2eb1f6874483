/* The presents of any SDL2 program, for the LD_PRELOAD probes: an SDL_GL_SwapWindow, or a
 * glXCopySubBufferMESA (our window presents so where GLX can), whose entry point the
 * program asks SDL for and is handed wrapped. The probe including this defines
 *   static void presented(void);
 * which runs after each present. */
#ifndef PLUMORA_BENCH_PRESENT_HOOKS_H
#define PLUMORA_BENCH_PRESENT_HOOKS_H

#include <dlfcn.h>
#include <string.h>

static void presented(void);

void SDL_GL_SwapWindow(void* window) {
    static void (*real)(void*);
    if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    real(window);
    presented();
}

typedef void (*CopySubBuffer)(void*, unsigned long, int, int, int, int);
static CopySubBuffer realCopySubBuffer;

static void copySubBuffer(void* display, unsigned long drawable, int x, int y, int w, int h) {
    realCopySubBuffer(display, drawable, x, y, w, h);
    presented();
}

void* SDL_GL_GetProcAddress(const char* name) {
    static void* (*real)(const char*);
    if (!real) real = (void* (*)(const char*))dlsym(RTLD_NEXT, "SDL_GL_GetProcAddress");
    void* p = real(name);
    if (p && strcmp(name, "glXCopySubBufferMESA") == 0) {
        realCopySubBuffer = (CopySubBuffer)p;
        return (void*)copySubBuffer;
    }
    return p;
}

#endif
