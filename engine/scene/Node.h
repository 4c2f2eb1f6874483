// The scene-graph node: transform, visibility, tag, z-order, children and actions.
//
// Position is where the anchor point sits (anchor (0.5, 0.5) by default), in the
// parent's space. Rotation is in degrees, positive turns clockwise on screen. Opacity is
// 0..255 and does not cascade to children. A parent owns its children; everything else
// holds plain non-owning pointers.
//
// Quarter turns (multiples of 90 degrees) use exact sines, so boxes of turned nodes stay
// exact. A node added to a running parent enters at once; removing a node that is not a
// child logs an error and does nothing. describe() names an unnamed node "-".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"

namespace kite {

class Action;
class DrawList;

class Node {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- identity -------------------------------------------------------------
    // Scenes name each member node after its member ("appleItem", "points[3]") so
    // gesture scripts and dumps can find it.
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    // Depth-first search of this node's subtree (itself included) for a name.
    Node* findByName(std::string_view name);
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // --- transform ------------------------------------------------------------
    Vec2 position() const { return position_; }
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 anchorPoint() const { return anchor_; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    // scale() reads the x scale; the two differ only after a per-axis scale.
    float scale() const { return scaleX_; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; }
    void setScaleX(float sx) { scaleX_ = sx; }
    void setScaleY(float sy) { scaleY_ = sy; }
    float rotation() const { return rotation_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    Size contentSize() const { return contentSize_; }
    virtual void setContentSize(Size s) { contentSize_ = s; }

    // --- appearance -------------------------------------------------------------
    bool isVisible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    uint8_t opacity() const { return opacity_; }
    void setOpacity(uint8_t o) { opacity_ = o; }

    // --- hierarchy ---------------------------------------------------------------
    Node* parent() const { return parent_; }
    int zOrder() const { return zOrder_; }
    // Re-sorts among the siblings; equal z keeps insertion order.
    void setZOrder(int z);
    // Takes ownership; returns the child as its own type for the caller's member.
    template <class T>
    T* addChild(std::unique_ptr<T> child, int z = 0) {
        T* raw = child.get();
        addChildNode(std::unique_ptr<Node>(std::move(child)), z);
        return raw;
    }
    Node* addChildNode(std::unique_ptr<Node> child, int z);
    // Detaches at once (no longer drawn, hit or found) and stops the child's actions;
    // the memory itself is released at the end of the current tick, so a call-back may
    // remove its own node.
    void removeChild(Node* child);
    void removeFromParent();
    void removeAllChildren();
    // Children in draw order: (z-order, insertion order).
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }

    // --- spaces -------------------------------------------------------------------
    // Maps this node's content space into its parent's space.
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // Axis-aligned box of the transformed content rectangle, in the parent's space.
    Rect boundingBox() const;

    // --- actions ------------------------------------------------------------------
    // Actions started now take their first step in the next tick.
    Action* runAction(std::unique_ptr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void pauseActions();
    void resumeActions();
    int numberOfRunningActions() const;

    // --- lifecycle ----------------------------------------------------------------
    // True while the node belongs to the scene the director runs (or the one it is
    // transitioning into). Actions of nodes that are not running are held.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();

    // --- drawing ------------------------------------------------------------------
    // Appends this subtree's quads in draw order. Changes nothing.
    void visit(DrawList& out, const AffineTransform& parentToWorld) const;
    // One-line state for the event log's `node` lines: "NAME pos=X,Y scale=SX,SY rot=R
    // opacity=O visible=0|1 tag=T world=WX,WY", pos in the parent's space and world (the
    // same point after every parent's transform) in design points, 3 decimals each.
    std::string describe() const;

protected:
    // Draws this node's own image, between the negative-z and the other children.
    virtual void draw(DrawList& out, const AffineTransform& nodeToWorld) const {}
    // A layer's position names its bottom-left corner instead of its anchor.
    bool positionIsCorner_ = false;

private:
    void sortChildren();

    std::string name_;
    int tag_ = -1;
    Vec2 position_;
    Vec2 anchor_{0.5f, 0.5f};
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    Size contentSize_;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    int zOrder_ = 0;
    uint64_t arrival_ = 0;
    // The arrival stamp the next added child gets, so equal z keeps insertion order.
    uint64_t nextArrival_ = 0;
    bool running_ = false;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
};

}  // namespace kite
