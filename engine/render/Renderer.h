// Renderers turn the running scene (and, during a transition, the outgoing one) into
// pixels. Drawing changes nothing in the scene graph.
#pragma once

#include <optional>

#include "engine/assets/Image.h"
#include "engine/base/Geometry.h"

namespace kite {

class Node;

enum class TransitionType { None, Fade, PageTurn };

struct Frame {
    const Node* scene = nullptr;     // the scene that is (or becomes) the running one
    const Node* outgoing = nullptr;  // during a transition: the old, frozen scene
    TransitionType transition = TransitionType::None;
    float progress = 0;  // 0..1 through the transition
    const Node* overlay = nullptr;  // drawn last, above the scene and any transition
    Size designSize{640, 960};
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void render(const Frame& frame) = 0;
    // The last rendered frame as design-size pixels, when the backend can read back.
    virtual std::optional<Image> capture() { return std::nullopt; }
    // The graphics context was lost and recreated. The app's renderer-init path calls
    // these in order: forget cached GL state, rebuild the shader programs and the
    // primitive-drawing buffers, upload every cached texture again, then restore the
    // default GL settings (blending, no depth test, viewport).
    virtual void invalidateStateCache() {}
    virtual void reloadShaders() {}
    virtual void reloadPrimitives() {}
    virtual void reloadTextures() {}
    virtual void restoreDefaults() {}
    // The surface changed size (view pixels).
    virtual void setViewport(int width, int height) {}
};

}  // namespace kite
