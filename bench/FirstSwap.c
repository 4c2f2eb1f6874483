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
#include <time.h>

#include "PresentHooks.h"

static struct timespec loaded;

__attribute__((constructor)) static void noteLoad(void) { clock_gettime(CLOCK_MONOTONIC, &loaded); }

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
