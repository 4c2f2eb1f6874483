// The parents' gate as it is seen: a layer the director shows as its overlay, above the
// running scene, which holds still underneath (see Director::showOverlay). It draws
// without pictures (filled boxes and the stroke font), so it looks the same over any
// asset pack:
//
//   the scene, dimmed by a dark backdrop
//   a light panel:  FOR GROWN-UPS                      [X]
//                   TAP THE NUMBER
//                   FORTY-SEVEN
//                   o o o            (one dot per round, filled once answered)
//                   [ 63 ] [ 47 ]
//                   [ 28 ] [ 91 ]    six large numerals, 230 x 112 points each,
//                   [ 35 ] [ 74 ]    in shuffled places, drawn anew each round
//
// A touch decides as it goes down, each finger of a set in turn: on the named numeral
// the next round shows (or the gate passes), on another numeral, on the close control or
// on the backdrop beside the panel it refuses; on the panel between the controls it does
// nothing. The back key refuses. Moves and lifts do nothing.
//
// Node names, for gesture scripts: gateBackdrop, gatePanel, gateHeading, gatePrompt,
// gateQuestion, gateRound[0..2], gateClose, and the six numerals by what they are this
// round: gateAnswer for the named one and gateWrong[0..4] for the others in place order.
// The names move with the roles each round, so `tap gateAnswer` three times passes.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "app/DrawnShapes.h"
#include "app/ParentalGate.h"
#include "engine/scene/Layer.h"

class ParentalGateLayer : public kite::Layer {
public:
    // Runs once, when the gate is decided, just after the layer took itself off the
    // director's overlay (it lives on until the end of that tick).
    using Decided = std::function<void(bool passed)>;

    // `random` draws the rounds and must outlive the layer.
    static std::unique_ptr<ParentalGateLayer> create(kite::Random& random, Decided decided);

    const ParentalGate& gate() const { return gate_; }
    // The numeral shown at each place, for tests and scripts that look at the layout.
    const std::array<FilledBox*, ParentalGate::kChoices>& choiceButtons() const { return choices_; }

    void onTouchesBegan(const std::vector<kite::Touch>& touches) override;
    void onBackKey() override;

private:
    ParentalGateLayer(kite::Random& random, Decided decided);
    void build();
    void showRound();
    // Reads one finger going down; false once the gate is decided.
    bool decide(kite::Vec2 point);
    void finish();

    ParentalGate gate_;
    Decided decided_;
    bool finished_ = false;
    FilledBox* panel_ = nullptr;
    FilledBox* close_ = nullptr;
    StrokeText* question_ = nullptr;
    std::array<FilledBox*, ParentalGate::kRounds> roundDots_{};
    std::array<FilledBox*, ParentalGate::kChoices> choices_{};
    std::array<StrokeText*, ParentalGate::kChoices> numerals_{};
};
