// The headless renderer: an EGL pbuffer context and the GLES2 renderer drawing into it.
#include "engine/render/gles2/OffscreenGles2Renderer.h"

#include <string>

#include "engine/base/Log.h"

namespace kite {

// Ties the renderer's life to a pbuffer context: nothing is drawn or captured while there is no
// context. A first context that cannot be made yields no object at all, whereas one lost later
// leaves the object alive but idle. The stored size lets loseContext make an equal surface.
std::unique_ptr<OffscreenGles2Renderer> OffscreenGles2Renderer::create(int width, int height) {
    std::string why;
    std::unique_ptr<EglOffscreenContext> context = EglOffscreenContext::create(width, height, &why);
    if (!context) {
        logError("render: no headless GL context: %s", why.c_str());
        return nullptr;
    }
    std::unique_ptr<OffscreenGles2Renderer> made(new OffscreenGles2Renderer());
    made->context_ = std::move(context);
    made->renderer_ = std::make_unique<Gles2Renderer>();
    made->renderer_->setViewport(width, height);
    made->width_ = width;
    made->height_ = height;
    return made;
}

void OffscreenGles2Renderer::render(const Frame& frame) {
    if (!context_) return;
    renderer_->render(frame);
    glFlush();
}

std::optional<Image> OffscreenGles2Renderer::captureFrame(const Frame& frame) {
    if (!context_) return std::nullopt;
    return renderer_->captureFrame(frame);
}

void OffscreenGles2Renderer::loseContext() {
    // Everything the context held goes with it, as on a device.
    context_.reset();
    std::string why;
    // The renderer still holds names from the old context, so the host must run
    // invalidateStateCache and the reload calls before the next frame.
    context_ = EglOffscreenContext::create(width_, height_, &why);
    if (!context_) logError("render: the headless GL context could not be made again: %s", why.c_str());
}

OffscreenGles2Renderer::~OffscreenGles2Renderer() {
    // GL deletes names in whichever context is current, so this one must be current before the
    // renderer goes.
    if (context_) context_->makeCurrent();
    renderer_.reset();
}

}  // namespace kite
