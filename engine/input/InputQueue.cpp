// The bounded input queue; see the header for what is dropped when it is full.
#include "engine/input/InputQueue.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace kite {

namespace {

bool has(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

void remember(std::vector<int>& ids, int id, size_t most) {
    if (has(ids, id)) return;
    if (ids.size() >= most) ids.erase(ids.begin());
    ids.push_back(id);
}

void forget(std::vector<int>& ids, int id) { std::erase(ids, id); }

bool sameTouches(const std::vector<Touch>& a, const std::vector<Touch>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const Touch& x, const Touch& y) { return x.id == y.id; });
}

}  // namespace

void InputQueue::drop(uint64_t count) {
    dropped_ += count;
    if (reported_) return;
    reported_ = true;
    log("input: %zu events wait for the game; input is dropped until they have been handled", events_.size());
}

void InputQueue::began(std::vector<Touch> touches) {
    if (touches.empty()) return;
    // A touch that begins again is a new touch, whatever became of the last one of its id.
    for (const Touch& t : touches) forget(droppedDown_, t.id);
    if (!full()) {
        for (const Touch& t : touches) remember(down_, t.id, kMostTrackedTouches);
        events_.push_back({InputEvent::Began, std::move(touches)});
        return;
    }
    for (const Touch& t : touches)
        if (!has(down_, t.id)) remember(droppedDown_, t.id, kMostTrackedTouches);
    drop(1);
}

void InputQueue::moved(std::vector<Touch> touches) {
    std::erase_if(touches, [this](const Touch& t) { return has(droppedDown_, t.id); });
    if (touches.empty()) return;
    // A move of the same touches as the move just queued only changes where they are.
    if (!events_.empty() && events_.back().kind == InputEvent::Moved && sameTouches(events_.back().touches, touches)) {
        events_.back().touches = std::move(touches);
        return;
    }
    if (full()) {
        drop(1);
        return;
    }
    events_.push_back({InputEvent::Moved, std::move(touches)});
}

void InputQueue::ended(std::vector<Touch> touches) {
    // A touch that was dropped whole ends unheard.
    std::erase_if(touches, [this](const Touch& t) {
        if (!has(droppedDown_, t.id)) return false;
        forget(droppedDown_, t.id);
        return true;
    });
    // Past the bound only the ends of touches down still join.
    if (full()) {
        const size_t before = touches.size();
        std::erase_if(touches, [this](const Touch& t) { return !has(down_, t.id); });
        if (touches.size() < before) drop(1);
    }
    if (touches.empty()) return;
    for (const Touch& t : touches) forget(down_, t.id);
    events_.push_back({InputEvent::Ended, std::move(touches)});
}

void InputQueue::back() {
    if (full()) {
        drop(1);
        return;
    }
    events_.push_back({InputEvent::Back, {}});
}

void InputQueue::cancelGestures() {
    if (!events_.empty() && events_.back().kind == InputEvent::CancelGestures) return;
    events_.push_back({InputEvent::CancelGestures, {}});
}

void InputQueue::pop_front() {
    events_.pop_front();
    if (events_.empty()) reported_ = false;
}

void InputQueue::clear() {
    events_.clear();
    down_.clear();
    droppedDown_.clear();
    dropped_ = 0;
    reported_ = false;
}

}  // namespace kite
