// The null renderer: collects each frame's quads exactly as a GPU backend would and
// counts them, drawing nothing.
#include "engine/render/NullRenderer.h"

#include "engine/scene/Node.h"

namespace kite {

void collectFrame(const Frame& frame, DrawList& out) {
    // Scenes are roots: their own transform maps straight into design space.
    if (frame.outgoing) frame.outgoing->visit(out, AffineTransform::identity());
    if (frame.scene) frame.scene->visit(out, AffineTransform::identity());
    if (frame.overlay) frame.overlay->visit(out, AffineTransform::identity());
}

void NullRenderer::render(const Frame& frame) {
    list_.clear();
    collectFrame(frame, list_);
    quads_ = int(list_.quads().size());
    batches_ = list_.batchCount();
    ++frames_;
}

}  // namespace kite
