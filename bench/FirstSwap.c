/* First-frame probe for any SDL2 program, ours or another engine's:
 *   LD_PRELOAD=build/bench/libfirstswap.so PROGRAM ...
 * prints "FIRSTSWAP <ms>" on stderr at the program's first SDL_GL_SwapWindow (or
 * glXCopySubBufferMESA, for a program that presents so), counted
 * from when the program's libraries were loaded, and ends the program there. When the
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

static void presented(void);

void SDL_GL_SwapWindow(void* window) {
    static void (*real)(void*);
    if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    real(window);
    presented();
}

/* A program may present by copying the back buffer to the window instead (our window
 * does where GLX can): the entry point it asks SDL for is handed out wrapped. */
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

static void presented(void) {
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
