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

    // Drawn and flushed: with no swap, nothing else would hand the commands on, and
    // the driver would keep queueing them.
    void render(const Frame& frame) override;
    std::optional<Image> capture() override { return context_ ? renderer_->capture() : std::nullopt; }
    std::optional<Image> captureFrame(const Frame& frame) override;
    // Destroys the EGL context (and with it every GL object) and makes a new one of the
    // same size current. If none can be made, one `error` line, and from then on
    // nothing is drawn or captured.
    void loseContext() override;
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
    int width_ = 0, height_ = 0;
};

}  // namespace kite
