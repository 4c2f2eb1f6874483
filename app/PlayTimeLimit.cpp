// Counting play time against the limit.
#include "app/PlayTimeLimit.h"

namespace {

// Ticks of 1/60 s add up to a whole minute a hair short of it.
constexpr double kSlack = 1e-6;

}  // namespace

void PlayTimeLimit::setLimit(int minutes) {
    minutes_ = minutes > 0 ? minutes : 0;
    played_ = 0;
}

void PlayTimeLimit::play(double seconds) {
    if (minutes_ > 0 && seconds > 0) played_ += seconds;
}

bool PlayTimeLimit::reached() const { return minutes_ > 0 && played_ + kSlack >= minutes_ * 60.0; }

bool PlayTimeLimit::overdue() const { return minutes_ > 0 && played_ + kSlack >= minutes_ * 60.0 + kGraceSeconds; }
