// Layer and Scene: full-window nodes. Their content size is the window size, the
// anchor is the centre (so scaling zooms about the screen centre) but the position names
// the bottom-left corner. A Layer receives touches and the back key when enabled.
// The window size is read when the layer is constructed. Only the scene's direct Layer
// children hear touches and keys; hiding a layer does not stop its input.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace kite {

struct Touch {
    int id = 0;
    Vec2 location;  // view pixels, origin top-left (as the host delivers it)
};

class Layer : public Node {
public:
    Layer();

    // The engine layer's own initialisation; scenes call it first and fail if it fails.
    virtual bool init();

    void setTouchEnabled(bool on) { touchEnabled_ = on; }
    bool isTouchEnabled() const { return touchEnabled_; }
    void setKeypadEnabled(bool on) { keypadEnabled_ = on; }
    bool isKeypadEnabled() const { return keypadEnabled_; }

    // Cancelled touches arrive as ended.
    virtual void onTouchesBegan(const std::vector<Touch>& touches) {}
    virtual void onTouchesMoved(const std::vector<Touch>& touches) {}
    virtual void onTouchesEnded(const std::vector<Touch>& touches) {}
    virtual void onBackKey() {}

private:
    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
};

class Scene : public Node {
public:
    Scene();
    // The game class this scene shows ("MommyCare"): the event log's `scene` lines and
    // the scripts' `wait-scene` use it.
    const std::string& className() const { return className_; }
    void setClassName(std::string n) { className_ = std::move(n); }
    // Once this scene runs alone, the pictures last used before this texture-cache use
    // mark are released (see TextureCache). It is the mark current when the scene object
    // was made; whoever builds the layers first starts a mark before them and hands it
    // on with buildStartedAt, so a mark started during the build (by a nested builder)
    // cannot release what the build loaded before it.
    uint64_t useMark() const { return useMark_; }
    void buildStartedAt(uint64_t mark) { useMark_ = std::min(useMark_, mark); }

private:
    std::string className_;
    uint64_t useMark_ = 0;
};

}  // namespace kite
