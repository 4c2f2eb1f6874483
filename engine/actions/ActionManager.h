// Steps every running action once a tick, in a stable order: targets in the order they
// first got an action, a target's actions in the order they were started. Of several
// actions setting one property, the one started last therefore wins.
//
// Actions added during a tick (or between ticks) first step in the following tick.
// Actions of a node that is not running (its scene has not entered yet, or is frozen
// in an outgoing transition) are held. A call-back may stop actions, remove nodes or
// replace the scene while the manager iterates.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/actions/Action.h"

namespace kite {

class ActionManager {
public:
    Action* add(std::unique_ptr<Action> action, Node* target);
    void removeAll(Node* target);
    void remove(Action* action);
    void removeByTag(Node* target, int tag);
    void pause(Node* target);
    void resume(Node* target);
    int count(const Node* target) const;

    void update(double dt);
    // Drops everything (used when the director is reset between tests).
    void clear();

private:
    struct Entry {
        std::unique_ptr<Action> action;
        uint64_t addedInTick;
        bool dead = false;
    };
    struct Target {
        Node* node;
        bool paused = false;
        bool dead = false;
        std::vector<Entry> actions;
    };
    Target* find(const Node* node);
    const Target* find(const Node* node) const;
    void sweep();

    std::vector<std::unique_ptr<Target>> targets_;
    uint64_t tick_ = 0;
    bool updating_ = false;
};

}  // namespace kite
