// The scene-graph node: transforms, child ordering, removal, actions and drawing walk.
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/actions/ActionManager.h"
#include "engine/automation/EventLog.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/DrawList.h"

namespace kite {

namespace {

// Quarter turns come out exact, so a node rotated by 90 has an exact bounding box.
void sinCosDegrees(float degrees, float& s, float& c) {
    // fmod keeps the sign of its input, so a negative remainder is shifted into 0..360: -90
    // becomes 270 and gives s = -1, c = 0.
    double turn = std::fmod(double(degrees), 360.0);
    if (turn < 0) turn += 360.0;
    if (turn == 0) { s = 0; c = 1; return; }
    if (turn == 90) { s = 1; c = 0; return; }
    if (turn == 180) { s = 0; c = -1; return; }
    if (turn == 270) { s = -1; c = 0; return; }
    double radians = turn * std::numbers::pi / 180.0;
    s = float(std::sin(radians));
    c = float(std::cos(radians));
}

ActionManager& actionManager() { return Director::instance().actionManager(); }

// Removing a node stops the actions of everything below it too, since the whole subtree leaves
// with it.
void stopSubtreeActions(Node* node) {
    actionManager().removeAll(node);
    for (const auto& child : node->children()) stopSubtreeActions(child.get());
}

}  // namespace

Node::Node() = default;

Node::~Node() {
    // Children forget their own actions from their destructors. A later node at this
    // address must not inherit this one's place in the step order.
    actionManager().forget(this);
}

// The node itself is tested before its children, and those in draw order, so with duplicate names
// the first one met wins.
Node* Node::findByName(std::string_view name) {
    if (name_ == name) return this;
    for (const auto& child : children_)
        if (Node* found = child->findByName(name)) return found;
    return nullptr;
}

void Node::setZOrder(int z) {
    zOrder_ = z;
    if (parent_) parent_->sortChildren();
}

// The arrival stamp breaks ties, so a node moved from z 0 to 5 and back to 0 returns to its old
// place among its siblings.
void Node::sortChildren() {
    std::stable_sort(children_.begin(), children_.end(), [](const auto& l, const auto& r) {
        return l->zOrder_ != r->zOrder_ ? l->zOrder_ < r->zOrder_ : l->arrival_ < r->arrival_;
    });
}

Node* Node::addChildNode(std::unique_ptr<Node> child, int z) {
    if (!child) {
        logError("node: addChild of nothing to \"%s\"", name_.c_str());
        return nullptr;
    }
    Node* raw = child.get();
    raw->parent_ = this;
    raw->zOrder_ = z;
    // Stamps only grow and are not reused after a removal, which keeps the order of equal z
    // unambiguous.
    raw->arrival_ = nextArrival_++;
    // The newest child goes after every sibling with the same z.
    auto at = std::upper_bound(children_.begin(), children_.end(), z,
                               [](int zz, const std::unique_ptr<Node>& c) { return zz < c->zOrder_; });
    // The search relies on children_ being sorted by z already: adding z 0 to siblings 0, 0, 5
    // inserts at index 2, before the 5.
    children_.insert(at, std::move(child));
    // Entering comes last, so onEnter already sees the parent link and the node's place among its
    // siblings.
    if (running_ && !raw->running_) raw->onEnter();
    return raw;
}

void Node::removeChild(Node* child) {
    if (!child) return;
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const std::unique_ptr<Node>& c) { return c.get() == child; });
    if (it == children_.end()) {
        logError("node: \"%s\" is not a child of \"%s\"", child->name_.c_str(), name_.c_str());
        return;
    }
    // Ownership moves out before the erase; otherwise erasing the slot would destroy the child
    // while it is still needed below.
    std::unique_ptr<Node> owned = std::move(*it);
    children_.erase(it);
    child->parent_ = nullptr;
    stopSubtreeActions(child);
    // The child has left children_ and lost its parent by now, so its onExit runs with parent()
    // null.
    if (child->running_) child->onExit();
    // Freed at the end of the tick: the caller may be one of the child's own call-backs.
    Director::instance().releaseLater(std::move(owned));
}

void Node::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

void Node::removeAllChildren() {
    while (!children_.empty()) removeChild(children_.back().get());
}

AffineTransform Node::nodeToParentTransform() const {
    float s, c;
    sinCosDegrees(rotation_, s, c);
    AffineTransform t;
    // Clockwise rotation on a y-up screen, applied after the scale.
    t.a = c * scaleX_;
    // With s = 1 and c = 0 at 90 degrees, the point (1, 0) maps to (0, -1): from right to down,
    // which is clockwise with y up.
    t.b = -s * scaleX_;
    t.c = s * scaleY_;
    t.d = c * scaleY_;
    Vec2 anchorPoints{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    Vec2 pivot = positionIsCorner_ ? position_ + anchorPoints : position_;
    // The translation puts the anchor on the pivot. A 100 x 50 node at (200, 100), scale 2,
    // unrotated, centre anchor: the anchor is (50, 25), so tx = 200 - 100 = 100 and ty = 100 - 50
    // = 50. If the position names the corner, the pivot is (250, 125) and the result is (150, 75).
    t.tx = pivot.x - (t.a * anchorPoints.x + t.c * anchorPoints.y);
    t.ty = pivot.y - (t.b * anchorPoints.x + t.d * anchorPoints.y);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each parent's transform is applied after the ones gathered so far, from the nearest parent
    // up to the root, whose own transform counts too.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform().after(t);
    return t;
}

AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }

Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

// Only this node's content size counts, not its children. A 100 x 50 node turned by 90 degrees
// gives a box 50 wide and 100 high.
Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

Action* Node::runAction(std::unique_ptr<Action> action) {
    return actionManager().add(std::move(action), this);
}

void Node::stopAllActions() { actionManager().removeAll(this); }

void Node::stopAction(Action* action) {
    // An action that targets another node is left alone. The check reads the action, so the
    // pointer must still be alive.
    if (action && action->target() == this) actionManager().remove(action);
}

void Node::stopActionByTag(int tag) { actionManager().removeByTag(this, tag); }

void Node::pauseActions() { actionManager().pause(this); }

void Node::resumeActions() { actionManager().resume(this); }

int Node::numberOfRunningActions() const { return actionManager().count(this); }

void Node::onEnter() {
    // Set before the loop so that a child added by an onEnter finds a running parent and enters at
    // once; the loop then skips it.
    running_ = true;
    // By index: an onEnter may add children, which enter on their own when added.
    for (size_t i = 0; i < children_.size(); ++i)
        if (!children_[i]->running_) children_[i]->onEnter();
}

void Node::onExit() {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->running_) children_[i]->onExit();
    // Cleared last, so the children leave while their parent still counts as running.
    running_ = false;
}

void Node::visit(DrawList& out, const AffineTransform& parentToWorld) const {
    // Hiding a node hides its whole subtree, as the walk stops here.
    if (!visible_) return;
    AffineTransform toWorld = parentToWorld.after(nodeToParentTransform());
    size_t i = 0;
    // Sorted children let one index split the walk: with z of -1, 0 and 3, the -1 child is drawn
    // first, then this node, then 0 and 3.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit(out, toWorld);
    draw(out, toWorld);
    for (; i < children_.size(); ++i) children_[i]->visit(out, toWorld);
}

std::string Node::describe() const {
    std::string s = name_.empty() ? "-" : name_;
    s += " pos=" + fmt3(position_.x) + "," + fmt3(position_.y);
    s += " scale=" + fmt3(scaleX_) + "," + fmt3(scaleY_);
    s += " rot=" + fmt3(rotation_);
    s += " opacity=" + std::to_string(int(opacity_));
    s += std::string(" visible=") + (visible_ ? "1" : "0");
    s += " tag=" + std::to_string(tag_);
    // Where the anchor sits on screen, in design points, after every parent's transform.
    const Vec2 world = parent_ ? parent_->convertToWorldSpace(position_) : position_;
    // The position is already in the parent's space, so the node's own scale and rotation do not
    // affect this point.
    s += " world=" + fmt3(world.x) + "," + fmt3(world.y);
    return s;
}

}  // namespace kite
