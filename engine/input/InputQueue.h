// The input a host hands the director between two ticks, in order: phases of sets of
// touches, back keys and lost gestures, until a tick takes them.
//
// Moves of the same touches queued one after another become one move (the last places).
// The queue is bounded, however much a host delivers: once it holds kMostQueued events,
// what comes next is dropped, so that no finger is ever left down:
// - a touch that begins is dropped whole: its moves and its end are dropped too, and it
//   never happens (unless a touch of the same id is still down: then that one's end is
//   still to come, and its later phases go through as that touch's);
// - moves are dropped (the end of a touch still brings it to its last place), and a back key;
// - the end of a touch whose began was queued always joins, past the bound (ends of
//   touches that never began are dropped), and so does a lost-gesture mark (two in a row
//   are one).
// The queue can therefore go past the bound only by the ends of the touches down and
// the marks between them. The first drop logs one line; the next drops are quiet until
// the queue has been emptied.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/scene/Layer.h"

namespace kite {

struct InputEvent {
    enum Kind { Began, Moved, Ended, Back, CancelGestures } kind;
    std::vector<Touch> touches;
};

class InputQueue {
public:
    // The most events that wait: 32 ticks' worth at the director's bound per tick.
    static constexpr size_t kMostQueued = 1024;
    // The most touch ids the queue keeps track of (down, or dropped and not yet ended);
    // the longest forgotten first. No hand has that many fingers.
    static constexpr size_t kMostTrackedTouches = 64;

    void began(std::vector<Touch> touches);
    void moved(std::vector<Touch> touches);
    void ended(std::vector<Touch> touches);
    void back();
    void cancelGestures();

    size_t size() const { return events_.size(); }
    bool empty() const { return events_.empty(); }
    InputEvent& front() { return events_.front(); }
    void pop_front();
    // Forgets every event and every touch.
    void clear();
    // Touch phases and back keys dropped since the last clear.
    uint64_t droppedCount() const { return dropped_; }

private:
    bool full() const { return events_.size() >= kMostQueued; }
    void drop(uint64_t count);

    std::deque<InputEvent> events_;
    // Touches whose began was queued and whose end was not, oldest first.
    std::vector<int> down_;
    // Touches whose began was dropped and whose end has not come, oldest first.
    std::vector<int> droppedDown_;
    uint64_t dropped_ = 0;
    bool reported_ = false;
};

}  // namespace kite
