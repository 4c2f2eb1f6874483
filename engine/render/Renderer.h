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
    // `frame` as design-size pixels, for a screenshot. Backends that can draw it
    // straight into the picture do so without drawing it on the surface first.
    virtual std::optional<Image> captureFrame(const Frame& frame) {
        render(frame);
        return capture();
    }
    // Hosts without a real surface (headless runs): lose the graphics context the way a
    // device does, destroying it with every object it held and making a fresh one
    // current. The app's renderer-init path then reloads as after a real loss.
    virtual void loseContext() {}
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
    // GL calls (or the backend's like) the last render() made; 0 when it does not count.
    virtual int lastGlCalls() const { return 0; }

    // What the host's swap says of the surface the next render() draws into: 0 when its
    // pixels are unknown (the default: everything is drawn), N when it still holds the
    // frame rendered N presents ago. A backend that keeps what it drew may then redraw
    // only what changed since.
    virtual void setSurfaceAge(int presentsAgo) {}
    // The surface pixels the last render() changed, for a host that can present part of
    // a surface; nothing when the backend does not say (present it all). Empty: the
    // frame is the last one again.
    virtual std::optional<PixelBox> lastChangedPixels() const { return std::nullopt; }
};

}  // namespace kite
