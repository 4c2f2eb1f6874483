// The headless renderer: an EGL pbuffer context and the GLES2 renderer drawing into it.
#include "engine/render/gles2/OffscreenGles2Renderer.h"

#include <string>

#include "engine/base/Log.h"

namespace kite {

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
    return made;
}

OffscreenGles2Renderer::~OffscreenGles2Renderer() {
    if (context_) context_->makeCurrent();
    renderer_.reset();
}

}  // namespace kite
