// How long the child has played against the limit a grown-up set: only the time it is
// given counts (the parents' area gives it the game's own ticks, not those in the
// background or under an overlay). Once the limit has passed, the rest screen is due at
// the next scene change, or at the latest kGraceSeconds of play later.
#pragma once

class PlayTimeLimit {
public:
    static constexpr double kGraceSeconds = 60;

    // A new limit in minutes (0 = none); the count starts again from nothing.
    void setLimit(int minutes);
    int limitMinutes() const { return minutes_; }
    void play(double seconds);
    double played() const { return played_; }
    // The limit has passed.
    bool reached() const;
    // The limit passed kGraceSeconds ago or more.
    bool overdue() const;

private:
    int minutes_ = 0;
    double played_ = 0;
};
