// Steps the running actions once a tick. While it iterates nothing is freed: stopped
// actions and targets are only marked dead and swept afterwards, so a call-back may
// stop actions, remove nodes, start actions or replace the scene.
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace kite {

ActionManager::Target* ActionManager::find(const Node* node) {
    auto it = index_.find(node);
    return it == index_.end() ? nullptr : it->second;
}

const ActionManager::Target* ActionManager::find(const Node* node) const {
    auto it = index_.find(node);
    return it == index_.end() ? nullptr : it->second;
}

ActionManager::Target* ActionManager::targetFor(Node* node, bool ranked) {
    Target* t = find(node);
    if (!t) {
        targets_.push_back(std::make_unique<Target>());
        t = targets_.back().get();
        t->node = node;
        auto known = ranks_.find(node);
        t->rank = known == ranks_.end() ? kUnranked : known->second;
        index_[node] = t;
        // A node coming back takes its old place, ahead of later arrivals; the list is
        // put in order before the next update, never while one runs.
        orderDirty_ = true;
    }
    if (ranked && t->rank == kUnranked) {
        t->rank = nextRank_++;
        ranks_[node] = t->rank;
        orderDirty_ = true;
    }
    return t;
}

Action* ActionManager::add(std::unique_ptr<Action> action, Node* target) {
    if (!action || !target) {
        logError("action: cannot run %s", action ? "an action on no node" : "no action");
        return nullptr;
    }
    Target* t = targetFor(target, true);
    Action* raw = action.get();
    action->start(target);
    // Stamped with the current tick: it first steps in the next one.
    t->actions.push_back({std::move(action), tick_});
    return raw;
}

void ActionManager::dropTarget(Target* target) {
    auto it = std::find_if(targets_.begin(), targets_.end(),
                           [target](const std::unique_ptr<Target>& t) { return t.get() == target; });
    if (it == targets_.end()) return;
    // Out of the list first: freeing the actions may run destructors that call back in.
    std::unique_ptr<Target> doomed = std::move(*it);
    targets_.erase(it);
    auto at = index_.find(doomed->node);
    if (at != index_.end() && at->second == target) index_.erase(at);
}

void ActionManager::removeAll(Node* node) {
    Target* t = find(node);
    if (!t) return;
    if (current_ && current_->target() == node) currentStopped_ = true;
    if (updating_) {
        t->dead = true;
        for (Entry& e : t->actions) e.dead = true;
        index_.erase(node);
    } else {
        dropTarget(t);
    }
}

void ActionManager::forget(Node* node) {
    removeAll(node);
    ranks_.erase(node);
}

void ActionManager::remove(Action* action) {
    if (!action) return;
    // Searched by address only: the pointer may name an action that has already ended.
    for (const auto& t : targets_) {
        if (t->dead) continue;
        for (size_t i = 0; i < t->actions.size(); ++i) {
            if (t->actions[i].action.get() != action || t->actions[i].dead) continue;
            if (action == current_) currentStopped_ = true;
            if (updating_) {
                t->actions[i].dead = true;
            } else {
                std::unique_ptr<Action> doomed = std::move(t->actions[i].action);
                t->actions.erase(t->actions.begin() + long(i));
                if (t->actions.empty() && !t->paused) dropTarget(t.get());
            }
            return;
        }
    }
}

void ActionManager::removeByTag(Node* node, int tag) {
    Target* t = find(node);
    if (!t) return;
    std::vector<std::unique_ptr<Action>> doomed;
    for (Entry& e : t->actions) {
        if (e.dead || e.action->tag() != tag) continue;
        if (e.action.get() == current_) currentStopped_ = true;
        e.dead = true;
    }
    if (updating_) return;
    std::erase_if(t->actions, [&](Entry& e) {
        if (!e.dead) return false;
        doomed.push_back(std::move(e.action));
        return true;
    });
    if (t->actions.empty() && !t->paused) dropTarget(t);
}

void ActionManager::pause(Node* node) {
    if (!node) return;
    // Remembered even with no actions yet, so the ones started later wait too.
    targetFor(node, false)->paused = true;
}

void ActionManager::resume(Node* node) {
    Target* t = find(node);
    if (!t) return;
    t->paused = false;
    if (!updating_ && t->actions.empty()) dropTarget(t);
}

int ActionManager::count(const Node* node) const {
    const Target* t = find(node);
    if (!t) return 0;
    return int(std::count_if(t->actions.begin(), t->actions.end(),
                             [](const Entry& e) { return !e.dead && !e.action->isDone(); }));
}

void ActionManager::beginTick() {
    ++tick_;
    tickOpen_ = true;
}

void ActionManager::update(double dt) {
    if (!tickOpen_) ++tick_;
    tickOpen_ = false;
    if (orderDirty_) {
        std::stable_sort(targets_.begin(), targets_.end(),
                         [](const auto& l, const auto& r) { return l->rank < r->rank; });
        orderDirty_ = false;
    }
    updating_ = true;
    // By index throughout: call-backs may add targets and actions (which wait for the
    // next tick because of their stamp) and vectors may grow under us.
    for (size_t i = 0; i < targets_.size(); ++i) {
        Target* t = targets_[i].get();
        if (t->dead || t->paused || !t->node->isRunning()) continue;
        for (size_t j = 0; j < t->actions.size(); ++j) {
            if (t->actions[j].dead || t->actions[j].addedInTick >= tick_) continue;
            Action* action = t->actions[j].action.get();
            current_ = action;
            currentStopped_ = false;
            action->step(dt);
            current_ = nullptr;
            currentStopped_ = false;
            if (t->dead) break;
            if (action->isDone()) t->actions[j].dead = true;
            // A call-back paused the node or took it out of the running scene.
            if (t->paused || !t->node->isRunning()) break;
        }
    }
    updating_ = false;
    sweep();
}

void ActionManager::sweep() {
    std::vector<std::unique_ptr<Action>> doomedActions;
    std::vector<std::unique_ptr<Target>> doomedTargets;
    std::erase_if(targets_, [&](std::unique_ptr<Target>& t) {
        if (!t->dead) {
            std::erase_if(t->actions, [&](Entry& e) {
                if (!e.dead) return false;
                doomedActions.push_back(std::move(e.action));
                return true;
            });
            if (!t->actions.empty() || t->paused) return false;
            auto at = index_.find(t->node);
            if (at != index_.end() && at->second == t.get()) index_.erase(at);
        }
        // A dead target already left the index (a newer one may stand for its node).
        doomedTargets.push_back(std::move(t));
        return true;
    });
    // The doomed actions and targets die here, after the lists are whole again.
}

void ActionManager::clear() {
    std::vector<std::unique_ptr<Target>> doomed = std::move(targets_);
    targets_.clear();
    index_.clear();
    ranks_.clear();
    nextRank_ = 0;
    orderDirty_ = false;
    tick_ = 0;
    updating_ = false;
    tickOpen_ = false;
    current_ = nullptr;
    currentStopped_ = false;
}

}  // namespace kite
