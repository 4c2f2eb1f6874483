// A GLES2 renderer together with the headless EGL context it draws into, as one
// Renderer a host without a window can install (headless `--shots` runs).
#pragma once

#include <memory>

#include "engine/render/gles2/EglOffscreenContext.h"
#include "engine/render/gles2/Gles2Renderer.h"

namespace kite {

class OffscreenGles2Renderer : public Renderer {
public:
    // Nothing, with one `error` line giving the reason, when no context can be made.
    static std::unique_ptr<OffscreenGles2Renderer> create(int width = 640, int height = 960);
    // The renderer goes first, while its context is still current.
    ~OffscreenGles2Renderer() override;

    void render(const Frame& frame) override { renderer_->render(frame); }
    std::optional<Image> capture() override { return renderer_->capture(); }
    void invalidateStateCache() override { renderer_->invalidateStateCache(); }
    void reloadShaders() override { renderer_->reloadShaders(); }
    void reloadPrimitives() override { renderer_->reloadPrimitives(); }
    void reloadTextures() override { renderer_->reloadTextures(); }
    void restoreDefaults() override { renderer_->restoreDefaults(); }
    void setViewport(int width, int height) override { renderer_->setViewport(width, height); }

    Gles2Renderer& gles2() { return *renderer_; }
    EglOffscreenContext& context() { return *context_; }

private:
    OffscreenGles2Renderer() = default;
    std::unique_ptr<EglOffscreenContext> context_;
    std::unique_ptr<Gles2Renderer> renderer_;
};

}  // namespace kite
