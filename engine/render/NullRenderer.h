// Renders nothing but walks the draw list like a real renderer would, counting quads
// and draw batches, so tests and benchmarks can run without a GPU.
#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace kite {

class NullRenderer : public Renderer {
public:
    void render(const Frame& frame) override;
    int lastQuadCount() const { return quads_; }
    int lastBatchCount() const { return batches_; }
    int framesRendered() const { return frames_; }
    int textureReloads() const { return reloads_; }
    void reloadTextures() override { ++reloads_; }

private:
    DrawList list_;
    int quads_ = 0, batches_ = 0, frames_ = 0, reloads_ = 0;
};

// Collects a frame's quads: the outgoing scene first during a transition, then the scene,
// then the overlay.
void collectFrame(const Frame& frame, DrawList& out);

}  // namespace kite
