// Steps every running action once a tick, in a stable order: targets in the order they
// first got an action, a target's actions in the order they were started. Of several
// actions setting one property, the one started last therefore wins.
//
// Actions added during a tick (or between ticks) first step in the following tick.
// Actions of a node that is not running (its scene has not entered yet, or is frozen
// in an outgoing transition) are held. A call-back may stop actions, remove nodes or
// replace the scene while the manager iterates.
//
// A node whose actions have all ended or been stopped is forgotten (unless paused), so
// its next action puts it last in the target order. Pausing a node that has no actions
// yet holds the ones it gets later; stopping all of a node's actions also lifts a pause.
// stopActionByTag stops every action of the node with that tag.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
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

    // Opens a tick before its input is delivered, so actions that input handlers start
    // wait for the next tick too. update() opens the tick itself if this was not called.
    void beginTick();
    void update(double dt);
    // Drops everything (used when the director is reset between tests).
    void clear();

    // True once the action being stepped right now was stopped by one of its own
    // call-backs; composite actions check it so nothing after that call-back runs.
    bool currentActionStopped() const { return currentStopped_; }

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

    void dropTarget(Target* target);

    std::vector<std::unique_ptr<Target>> targets_;
    // Live targets by node (a target stopped mid-tick leaves it at once).
    std::unordered_map<const Node*, Target*> index_;
    uint64_t tick_ = 0;
    bool updating_ = false;
    bool tickOpen_ = false;
    const Action* current_ = nullptr;
    bool currentStopped_ = false;
};

}  // namespace kite
