// Presenting the window's frames: swap, or copy the changed box (see SurfacePresenter.h).
#include "platform/desktop/SurfacePresenter.h"

#include <GLES2/gl2.h>
#include <SDL_syswm.h>

#include "engine/render/gles2/EglSurfaceAge.h"

namespace {

// From the GLX buffer-age extension's header.
constexpr int kGlxBackBufferAge = 0x20F4;

// A non-null pointer does not prove that the driver supports the function, which is why attach
// also checks the extension list.
template <class F>
F entryPoint(const char* name) {
    return reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
}

}  // namespace

const char* SurfacePresenter::wayName(Way way) {
    switch (way) {
        case Way::BufferAge:
            return "buffer age";
        case Way::CopySubBuffer:
            return "copy sub-buffer";
        case Way::Swap:
            break;
    }
    return "swap";
}

// Starts again from a default presenter, so nothing learnt from an earlier window or context
// survives. The context must be current, since the EGL check asks about the current display.
void SurfacePresenter::attach(SDL_Window* window, GlRoute route) {
    *this = SurfacePresenter{};
    window_ = window;
    route_ = route;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (route == GlRoute::Glx) {
        SDL_SysWMinfo info;
        // SDL reads this version to know the struct's layout, and the query fails without it.
        SDL_VERSION(&info.version);
        if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
        display_ = info.info.x11.display;
        drawable_ = info.info.x11.window;
        using QueryExtensions = const char* (*)(_XDisplay*, int);
        auto queryExtensions = entryPoint<QueryExtensions>("glXQueryExtensionsString");
        const char* extensions = queryExtensions ? queryExtensions(display_, DefaultScreen(display_)) : nullptr;
        queryDrawable_ = entryPoint<decltype(queryDrawable_)>("glXQueryDrawable");
        copySubBuffer_ = entryPoint<decltype(copySubBuffer_)>("glXCopySubBufferMESA");
        // Each way needs both the listed extension and its entry point; buffer age is preferred,
        // and with neither way_ keeps its default.
        if (kite::extensionListed(extensions, "GLX_EXT_buffer_age") && queryDrawable_)
            way_ = Way::BufferAge;
        else if (kite::extensionListed(extensions, "GLX_MESA_copy_sub_buffer") && copySubBuffer_)
            way_ = Way::CopySubBuffer;
        return;
    }
#endif
    if (kite::eglOffersBufferAge(eglGetCurrentDisplay())) way_ = Way::BufferAge;
}

// How many frames old the back buffer's contents are: 1 is the frame just before, 0 means unknown,
// so everything must be drawn.
int SurfacePresenter::surfaceAge() {
    switch (way_) {
        case Way::BufferAge: {
            if (route_ == GlRoute::Glx) {
                unsigned int age = 0;
                queryDrawable_(display_, drawable_, kGlxBackBufferAge, &age);
                return int(age);
            }
            return kite::currentEglSurfaceAge();
        }
        case Way::CopySubBuffer: {
            // The copy leaves the back buffer alone: it holds the frame drawn last, unless
            // the window changed size (the driver then makes a new one).
            int width = 0, height = 0;
            SDL_GL_GetDrawableSize(window_, &width, &height);
            // Compares with the size noted by the last present.
            if (width != drawnWidth_ || height != drawnHeight_) drawn_ = false;
            return drawn_ ? 1 : 0;
        }
        case Way::Swap:
            break;
    }
    return 0;
}

// `changed` matters only for the copying way; without a value the whole window is copied.
void SurfacePresenter::present(std::optional<kite::PixelBox> changed) {
    drawn_ = true;
    if (way_ != Way::CopySubBuffer) {
        SDL_GL_SwapWindow(window_);
        return;
    }
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    kite::PixelBox box{0, 0, width, height};
    // The box alone is enough only if the window already shows the rest at this size. After
    // 480x720 grows to 600x720 the widths differ, so all of it is copied.
    if (!wholeNext_ && width == drawnWidth_ && height == drawnHeight_ && changed) box = *changed;
    wholeNext_ = false;
    // Noted before the early return, so that surfaceAge compares against this frame even when
    // nothing is copied.
    drawnWidth_ = width;
    drawnHeight_ = height;
    if (box.empty()) {
        // Nothing to show, but what the frame did send (uploads ahead) goes on its way.
        glFlush();
        return;
    }
    // GLX counts y from the bottom of the window, so the box must use that origin too.
    copySubBuffer_(display_, drawable_, box.x, box.y, box.width, box.height);
}
