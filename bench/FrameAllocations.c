/* Allocations per presented frame, for any SDL2 program, ours or another engine's:
 *   LD_PRELOAD=build/bench/libframeallocs.so PROGRAM ...
 * counts every malloc, calloc, realloc and aligned allocation on every thread of the
 * program (the GL driver's and X11's included) between one present (SDL_GL_SwapWindow,
 * or glXCopySubBufferMESA asked for through SDL_GL_GetProcAddress) and the next, up to the last swap. The first FRAMEALLOCS_SKIP frames (default 120: start-up, the first scene's
 * opening) are not counted; at exit it prints on stderr
 *   FRAMEALLOCS frames=F allocations=A per_frame=X
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

extern void* __libc_malloc(size_t);
extern void* __libc_calloc(size_t, size_t);
extern void* __libc_realloc(void*, size_t);
extern void* __libc_memalign(size_t, size_t);

static atomic_ullong counted;
static atomic_int counting;
static unsigned long long frames, skip = 120, base, atLastSwap;

static void note(void) {
    if (atomic_load_explicit(&counting, memory_order_relaxed)) atomic_fetch_add_explicit(&counted, 1, memory_order_relaxed);
}

void* malloc(size_t n) { note(); return __libc_malloc(n); }
void* calloc(size_t a, size_t b) { note(); return __libc_calloc(a, b); }
void* realloc(void* p, size_t n) { note(); return __libc_realloc(p, n); }
void* memalign(size_t a, size_t n) { note(); return __libc_memalign(a, n); }
void* aligned_alloc(size_t a, size_t n) { note(); return __libc_memalign(a, n); }
int posix_memalign(void** out, size_t a, size_t n) {
    note();
    *out = __libc_memalign(a, n);
    return *out ? 0 : 12;
}

static void report(void) {
    unsigned long long n = frames > skip ? frames - skip : 0;
    unsigned long long a = atLastSwap - base;
    fprintf(stderr, "FRAMEALLOCS frames=%llu allocations=%llu per_frame=%.1f\n", n, a, n ? (double)a / n : 0.0);
}

static void presented(void) {
    static int started;
    if (!started) {
        started = 1;
        const char* s = getenv("FRAMEALLOCS_SKIP");
        if (s) skip = strtoull(s, NULL, 10);
        atexit(report);
    }
    if (++frames == skip) {
        base = atomic_load(&counted);
        atomic_store(&counting, 1);
    }
    /* What the program does after its last frame (its exit) is not a frame's. */
    atLastSwap = atomic_load(&counted);
}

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
