// The parents' gate's overlay: its layout, each round's numerals and names, and how a
// finger going down decides.
#include "app/ParentalGateLayer.h"

#include <string>

#include "engine/director/Director.h"

namespace {

// Offsets from the window's centre and sizes, in design points (a 640 x 960 window).
constexpr kite::Size kPanelSize{560, 780};
// The frame is a larger box behind the panel, not an outline: 6 points on each side make it 572 x
// 792 around the 560 x 780 panel.
constexpr float kFrameWidth = 6;
constexpr kite::Vec2 kHeadingAt{-40, 325};
constexpr float kHeadingCap = 28;
constexpr kite::Vec2 kCloseAt{214, 324};
constexpr kite::Size kCloseSize{92, 92};
constexpr kite::Vec2 kPromptAt{0, 235};
constexpr float kPromptCap = 30;
constexpr kite::Vec2 kQuestionAt{0, 150};
constexpr float kQuestionCap = 48;
// Leaves 30 points free on each side of the 560-point panel.
constexpr float kQuestionMaxWidth = 500;
constexpr float kDotsY = 75;
constexpr float kDotSpacing = 50;
constexpr kite::Size kDotSize{28, 28};
// Two columns of three rows.
constexpr float kChoiceColumnX[] = {-130, 130};
// Row centres are 140 apart and buttons 112 tall, so 28 points of bare panel separate them, or 18
// between their rims.
constexpr float kChoiceRowY[] = {-25, -165, -305};
constexpr kite::Size kChoiceSize{230, 112};
constexpr float kChoiceEdge = 5;
constexpr float kNumeralCap = 60;

constexpr Colour kBackdrop{20, 12, 36, 190};
constexpr Colour kFrame{92, 64, 120};
constexpr Colour kPanel{255, 248, 232};
constexpr Colour kInk{70, 46, 96};
constexpr Colour kChoice{124, 192, 240};
constexpr Colour kChoiceEdgeColour{58, 112, 170};
constexpr Colour kNumeralInk{30, 36, 80};
constexpr Colour kClose{232, 98, 98};
constexpr Colour kCloseInk{255, 255, 255};
constexpr Colour kDotPending{222, 212, 232};
constexpr Colour kDotDone{92, 64, 120};

// Stroke weight grows in step with cap height, so a label scaled as a whole keeps the proportions
// it would have if built at the smaller size.
float weightFor(float cap) { return cap * 0.17f; }

// Changes only a to z, so the hyphen in "forty-seven" stays as it is.
std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

// A label centred in `parent`'s content.
StrokeText* addLabel(kite::Node& parent, const std::string& name, const std::string& text, float cap, Colour ink) {
    auto label = StrokeText::create(text, cap, weightFor(cap), ink);
    label->setName(name);
    kite::Size s = parent.contentSize();
    label->setPosition(s.width / 2, s.height / 2);
    return parent.addChild(std::move(label));
}

}  // namespace

std::unique_ptr<ParentalGateLayer> ParentalGateLayer::create(kite::Random& random, Decided decided) {
    // The constructor is private, so the layer is made with new here and wrapped at once.
    std::unique_ptr<ParentalGateLayer> layer(new ParentalGateLayer(random, std::move(decided)));
    layer->build();
    return layer;
}

// Constructing gate_ already draws the first round, so build() has a question and numerals to
// show.
ParentalGateLayer::ParentalGateLayer(kite::Random& random, Decided decided)
    : gate_(random), decided_(std::move(decided)) {
    setName("parentalGate");
    setTouchEnabled(true);
    setKeypadEnabled(true);
}

void ParentalGateLayer::build() {
    const kite::Size win = contentSize();
    const kite::Vec2 centre{win.width / 2, win.height / 2};
    // Offsets count from the window's centre, and the larger boxes go in first so that the later
    // ones show over them.
    auto box = [&](const std::string& name, kite::Size size, Colour colour, kite::Vec2 offset) {
        auto b = FilledBox::create(size, colour);
        b->setName(name);
        b->setPosition(centre + offset);
        return addChild(std::move(b));
    };

    box("gateBackdrop", win, kBackdrop, {0, 0});
    box("gateFrame", {kPanelSize.width + 2 * kFrameWidth, kPanelSize.height + 2 * kFrameWidth}, kFrame, {0, 0});
    panel_ = box("gatePanel", kPanelSize, kPanel, {0, 0});

    auto text = [&](const std::string& name, const std::string& words, float cap, kite::Vec2 offset) {
        auto label = StrokeText::create(words, cap, weightFor(cap), kInk);
        label->setName(name);
        label->setPosition(centre + offset);
        return addChild(std::move(label));
    };
    text("gateHeading", "FOR GROWN-UPS", kHeadingCap, kHeadingAt);
    text("gatePrompt", "TAP THE NUMBER", kPromptCap, kPromptAt);
    question_ = text("gateQuestion", "", kQuestionCap, kQuestionAt);

    for (int i = 0; i < ParentalGate::kRounds; ++i)
        roundDots_[size_t(i)] = box("gateRound[" + std::to_string(i) + "]", kDotSize, kDotPending,
                                    {(float(i) - float(ParentalGate::kRounds - 1) / 2) * kDotSpacing, kDotsY});

    for (int place = 0; place < ParentalGate::kChoices; ++place) {
        // Places run left to right, then down: place 3 is column 1, row 1, at (130, -165).
        kite::Vec2 offset{kChoiceColumnX[place % 2], kChoiceRowY[place / 2]};
        FilledBox* button = box("", kChoiceSize, kChoice, offset);
        // A darker rim behind the button.
        auto rim = FilledBox::create({kChoiceSize.width + 2 * kChoiceEdge, kChoiceSize.height + 2 * kChoiceEdge},
                                     kChoiceEdgeColour);
        rim->setName("gateRim");
        rim->setPosition(kChoiceSize.width / 2, kChoiceSize.height / 2);
        button->addChild(std::move(rim), -1);
        choices_[size_t(place)] = button;
        numerals_[size_t(place)] = addLabel(*button, "gateNumeral", "", kNumeralCap, kNumeralInk);
    }

    close_ = box("gateClose", kCloseSize, kClose, kCloseAt);
    addLabel(*close_, "gateCloseMark", "X", kCloseSize.height * 0.45f, kCloseInk);

    // Has to come last: showRound() writes through the question, dot, button and numeral pointers
    // filled in above.
    showRound();
}

// Copies the gate's current round into the existing nodes; it runs once from build() and again
// after each touch that leaves the gate asking.
void ParentalGateLayer::showRound() {
    std::string words = upper(gate_.question());
    float cap = kQuestionCap;
    // Long numbers ("SEVENTY-SEVEN") shrink to fit the panel.
    float width = StrokeText::widthOf(words, cap, weightFor(cap));
    // Width is taken as proportional to cap height: words 600 wide at cap 48 get cap 40, a scale
    // of about 0.83. Words that fit keep scale 1, which also undoes an earlier round's shrinking.
    if (width > kQuestionMaxWidth) cap *= kQuestionMaxWidth / width;
    question_->setText(words);
    question_->setScale(cap / kQuestionCap);

    // Counts wrong numerals, not places: with the answer at place 2, place 3 is named
    // gateWrong[2].
    int wrong = 0;
    for (int place = 0; place < ParentalGate::kChoices; ++place) {
        bool right = place == gate_.answerPlace();
        choices_[size_t(place)]->setName(right ? "gateAnswer" : "gateWrong[" + std::to_string(wrong++) + "]");
        numerals_[size_t(place)]->setText(std::to_string(gate_.choices()[size_t(place)]));
        // The label re-centres on its new width by its anchor: nothing to move.
    }
    for (int i = 0; i < ParentalGate::kRounds; ++i)
        roundDots_[size_t(i)]->setColour(i < gate_.round() ? kDotDone : kDotPending);
}

// Tests the controls before the panel because they lie on it; a panel test made first would
// swallow their touches.
bool ParentalGateLayer::decide(kite::Vec2 point) {
    auto on = [&](const kite::Node* node) { return node->boundingBox().containsPoint(point); };
    if (on(close_)) {
        gate_.refuse();
    } else {
        // Stays -1 when no button is hit; the buttons do not overlap, so at most one place can
        // match.
        int chosen = -1;
        for (int place = 0; place < ParentalGate::kChoices; ++place)
            if (on(choices_[size_t(place)])) chosen = place;
        if (chosen >= 0)
            gate_.choose(chosen);
        else if (!on(panel_))
            gate_.refuse();
        else
            return true;  // on the panel between the controls: nothing
    }
    // Still asking here means a right answer that was not the last, so the gate has already drawn
    // the round to show.
    if (gate_.state() == ParentalGate::State::Asking) {
        showRound();
        return true;
    }
    finish();
    return false;
}

// Each finger is judged against the round current at its turn: if the first of two picks the right
// numeral, the second meets the newly drawn round.
void ParentalGateLayer::onTouchesBegan(const std::vector<kite::Touch>& touches) {
    for (const kite::Touch& touch : touches) {
        // Covers a later set of touches reaching the layer after it was decided but before it is
        // destroyed.
        if (finished_) return;
        if (!decide(kite::director().convertToGL(touch.location))) return;
    }
}

void ParentalGateLayer::onBackKey() {
    if (finished_) return;
    gate_.refuse();
    finish();
}

void ParentalGateLayer::finish() {
    // Set before the call-back runs, so a touch or back key arriving from then on cannot decide a
    // second time.
    finished_ = true;
    // The layer stays alive until the end of the tick, so the call-back may run after it
    // left the overlay.
    Decided decided = std::move(decided_);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    decided_ = nullptr;
    // Comes before the call-back, which may show an overlay of its own, as the parents' area does;
    // the comparison leaves another layer's overlay in place.
    if (kite::director().overlay() == this) kite::director().removeOverlay();
    if (decided) decided(gate_.state() == ParentalGate::State::Passed);
}
