// A GLES2 context with no window and no X server: Mesa's surfaceless EGL platform and a
// pbuffer surface of a fixed size, made current on creation. Screenshots of headless
// runs, the render tests and the benchmarks draw into it.
#pragma once

#include <memory>
#include <string>

namespace kite {

class EglOffscreenContext {
public:
    // Nothing, with the reason in `error`, when EGL or the driver is not there.
    static std::unique_ptr<EglOffscreenContext> create(int width, int height, std::string* error);
    // Destroys the context and its surface. The display stays initialised: other
    // contexts of the process may share it, and EGL lets it be initialised again.
    ~EglOffscreenContext();
    EglOffscreenContext(const EglOffscreenContext&) = delete;
    EglOffscreenContext& operator=(const EglOffscreenContext&) = delete;

    bool makeCurrent();
    int width() const { return width_; }
    int height() const { return height_; }

private:
    EglOffscreenContext() = default;
    void* display_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
    int width_ = 0, height_ = 0;
};

}  // namespace kite
