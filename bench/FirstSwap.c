/* First-frame probe for any SDL2 program, ours or another engine's:
 *   LD_PRELOAD=build/bench/libfirstswap.so PROGRAM ...
 * prints "FIRSTSWAP <ms>" on stderr at the program's first presented frame (its first
 * SDL_GL_SwapWindow, or its first glXCopySubBufferMESA through a pointer SDL handed
 * out, the way the game presents only what changed), counted from when the program's
 * libraries were loaded, and ends the program there. When the
 * launcher puts its CLOCK_MONOTONIC reading (nanoseconds) just before the exec in
 * FIRSTSWAP_LAUNCHED_NS, a second figure counts from there, the dynamic loader's work
 * included: "FIRSTSWAP <ms since loaded> <ms since launched>". */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static struct timespec loaded;

__attribute__((constructor)) static void noteLoad(void) { clock_gettime(CLOCK_MONOTONIC, &loaded); }

static void reportFirstFrame(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const double nowMs = now.tv_sec * 1e3 + now.tv_nsec / 1e6;
    const double sinceLoaded = nowMs - (loaded.tv_sec * 1e3 + loaded.tv_nsec / 1e6);
    const char* launched = getenv("FIRSTSWAP_LAUNCHED_NS");
    if (launched && *launched)
        fprintf(stderr, "FIRSTSWAP %.1f %.1f\n", sinceLoaded, nowMs - strtod(launched, NULL) / 1e6);
    else
        fprintf(stderr, "FIRSTSWAP %.1f\n", sinceLoaded);
    _Exit(0);
}

void SDL_GL_SwapWindow(void* window) {
    static void (*real)(void*);
    if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    real(window);
    reportFirstFrame();
}

typedef void (*CopySubBuffer)(void* display, unsigned long drawable, int x, int y, int width, int height);
static CopySubBuffer realCopySubBuffer;

static void copySubBuffer(void* display, unsigned long drawable, int x, int y, int width, int height) {
    realCopySubBuffer(display, drawable, x, y, width, height);
    reportFirstFrame();
}

void* SDL_GL_GetProcAddress(const char* name) {
    static void* (*real)(const char*);
    if (!real) real = (void* (*)(const char*))dlsym(RTLD_NEXT, "SDL_GL_GetProcAddress");
    void* function = real(name);
    if (function && name && strcmp(name, "glXCopySubBufferMESA") == 0) {
        realCopySubBuffer = (CopySubBuffer)function;
        return (void*)copySubBuffer;
    }
    return function;
}
