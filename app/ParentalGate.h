// The parents' gate in front of every link out of the game: a question a grown-up who
// reads answers at a glance and a child who cannot read can only guess.
//
// Each round names a number in words ("TAP THE NUMBER FORTY-SEVEN") and shows six
// different numerals from 20 to 99 in shuffled places. Choosing the named numeral leads
// to the next round; any other numeral refuses. Three right answers in a row pass.
// Refusing (the close control, the back key, a tap beside the panel) ends the gate too.
// Every round draws its numbers and places afresh from the random source it is given.
//
// The odds of guessing through: in each round the place of the right numeral is drawn
// uniformly from the six, independently of the earlier rounds and of anything someone
// who cannot read the words can see or do. So whatever and wherever a guesser taps, the
// tap that decides a round picks the right numeral with probability at most 1/6, and
// all three rounds are passed with probability at most (1/6)^3 = 1/216, about 0.46 %.
// Decisions that refuse at once (close, back, beside the panel) only lower it.
//
// This is plain logic: no drawing, no engine state; ParentalGateLayer shows it.
#pragma once

#include <array>
#include <string>

#include "engine/base/Random.h"

class ParentalGate {
public:
    static constexpr int kChoices = 6;
    static constexpr int kRounds = 3;
    static constexpr int kLowest = 20;
    static constexpr int kHighest = 99;
    // The most a guesser can pass with: (1/kChoices)^kRounds.
    static constexpr double kGuessOdds = 1.0 / (kChoices * kChoices * kChoices);
    static_assert(kRounds == 3, "kGuessOdds is worked out for three rounds");
    static_assert(kGuessOdds < 0.01, "the gate must keep guessing under 1 %");

    enum class State { Asking, Passed, Refused };

    // Draws the first round from `random`, which must outlive the gate.
    explicit ParentalGate(kite::Random& random);

    State state() const { return state_; }
    // The round being asked, from 0; the number of rounds passed once passed.
    int round() const { return round_; }
    // The number this round asks for, and its words ("forty-seven").
    int asked() const { return choices_[size_t(answerPlace_)]; }
    std::string question() const;
    // The numerals by place, and the place of the asked one.
    const std::array<int, kChoices>& choices() const { return choices_; }
    int answerPlace() const { return answerPlace_; }

    // A numeral was chosen by its place: the right one asks the next round or passes,
    // any other (or a place that does not exist) refuses. Nothing changes once decided.
    State choose(int place);
    // Close, back, or a tap beside the panel.
    State refuse();

private:
    void drawRound();

    kite::Random& random_;
    State state_ = State::Asking;
    int round_ = 0;
    std::array<int, kChoices> choices_{};
    int answerPlace_ = 0;
};

// 0..99 in English words, lower case, tens and units joined by a hyphen ("forty-seven",
// "twelve", "ninety"). Empty outside 0..99.
std::string numberInWords(int n);
