// Rubbing progress on an opacity or a counter.
#include "app/WipeProgress.h"

#include <algorithm>

// Each factory sets a signed step and an end value; rub() then moves the current value, the
// gauge's opacity or, without a gauge, the private count, towards that end.
WipeProgress WipeProgress::fadingOut(kite::Sprite* gauge, int step) {
    WipeProgress p;
    p.gauge_ = gauge;
    p.step_ = -step;
    p.end_ = 0;
    return p;
}

WipeProgress WipeProgress::fadingIn(kite::Sprite* gauge, int step) {
    WipeProgress p;
    p.gauge_ = gauge;
    p.step_ = step;
    p.end_ = 255;
    return p;
}

WipeProgress WipeProgress::counting(int moves) {
    WipeProgress p;
    p.step_ = 1;
    p.end_ = moves;
    return p;
}

int WipeProgress::value() const { return gauge_ ? gauge_->opacity() : count_; }

bool WipeProgress::atEnd() const { return value() == end_; }

WipeProgress::Step WipeProgress::rub() {
    if (atEnd()) return Step::Done;
    const int next = value() + step_;
    // Clamping lets the equality test in atEnd() succeed: opacity 10 with step -30 gives -20,
    // stored as 0.
    const int clamped = step_ < 0 ? std::max(next, end_) : std::min(next, end_);
    if (gauge_)
        gauge_->setOpacity(uint8_t(clamped));
    else
        count_ = clamped;
    // When the opacity was set back after completion, reaching the end again gives Stepped, not a
    // second Completed.
    if (!atEnd() || reported_) return Step::Stepped;
    reported_ = true;
    return Step::Completed;
}
