// Steps every running action once a tick, in a stable order: targets in the order they
// first got an action, a target's actions in the order they were started. Of several
// actions setting one property, the one started last therefore wins.
//
// Actions added while a tick's input is handled, during its update, or between ticks
// first step in the following tick, and that step counts its whole dt.
// Actions of a node that is not running (its scene has not entered yet, or is frozen
// in an outgoing transition) are held. A call-back may stop actions, remove nodes or
// replace the scene while the manager iterates.
//
// A node keeps its place in the target order for as long as it lives, even through
// spells without actions: its place is fixed by its very first action. Pausing a node
// that has no actions yet holds the ones it gets later; stopping all of a node's actions
// also lifts a pause. stopActionByTag stops every action of the node with that tag.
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
    // The node is being destroyed: its actions go and its place in the order is freed.
    void forget(Node* target);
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
        uint64_t rank;  // place in the step order; kUnranked until the first action
        bool paused = false;
        bool dead = false;
        std::vector<Entry> actions;
    };
    static constexpr uint64_t kUnranked = UINT64_MAX;
    Target* find(const Node* node);
    const Target* find(const Node* node) const;
    // The node's target, made if needed; `ranked` fixes its place if it has none yet.
    Target* targetFor(Node* node, bool ranked);
    void sweep();

    void dropTarget(Target* target);

    std::vector<std::unique_ptr<Target>> targets_;
    // Live targets by node (a target stopped mid-tick leaves it at once).
    std::unordered_map<const Node*, Target*> index_;
    // Each node's place in the step order, from its first action until it is destroyed.
    std::unordered_map<const Node*, uint64_t> ranks_;
    uint64_t nextRank_ = 0;
    // Targets were made since the last tick and may stand out of order.
    bool orderDirty_ = false;
    uint64_t tick_ = 0;
    bool updating_ = false;
    bool tickOpen_ = false;
    const Action* current_ = nullptr;
    bool currentStopped_ = false;
};

}  // namespace kite
