// The parents' gate: its rounds, what passes and what refuses, that a refused gate leaves
// the scene exactly as it was, and how often random mashing gets through.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <set>

#include "app/LinkGate.h"
#include "app/SceneRegistry.h"
#include "scenes/GameScenes.h"
#include "app/ParentalGate.h"
#include "app/ParentalGateLayer.h"
#include "engine/base/Random.h"
#include "tests/app/AppTestSupport.h"

namespace {

constexpr const char* kUrl = "https://example.org/store";
constexpr double kTick = 1.0 / 60;

TEST(ParentalGateRounds, NumbersInWords) {
    const std::pair<int, const char*> cases[] = {
        {0, "zero"},    {7, "seven"},         {12, "twelve"}, {19, "nineteen"}, {20, "twenty"},
        {21, "twenty-one"}, {47, "forty-seven"}, {80, "eighty"}, {99, "ninety-nine"}, {-1, ""}, {100, ""},
    };
    for (const auto& [n, words] : cases) EXPECT_EQ(numberInWords(n), words) << n;
}

// Every round: six different numerals in range, the asked one among them at its place.
TEST(ParentalGateRounds, ThreeRightAnswersPassAndAnyWrongOneRefuses) {
    kite::Random random(7);
    for (int wrongAt = 0; wrongAt <= ParentalGate::kRounds; ++wrongAt) {
        SCOPED_TRACE("wrong answer in round " + std::to_string(wrongAt));
        ParentalGate gate(random);
        for (int round = 0; round < ParentalGate::kRounds; ++round) {
            ASSERT_EQ(gate.state(), ParentalGate::State::Asking);
            EXPECT_EQ(gate.round(), round);
            std::set<int> shown(gate.choices().begin(), gate.choices().end());
            EXPECT_EQ(shown.size(), size_t(ParentalGate::kChoices));
            EXPECT_GE(*shown.begin(), ParentalGate::kLowest);
            EXPECT_LE(*shown.rbegin(), ParentalGate::kHighest);
            EXPECT_EQ(gate.choices()[size_t(gate.answerPlace())], gate.asked());
            EXPECT_EQ(gate.question(), numberInWords(gate.asked()));
            if (round == wrongAt) {
                EXPECT_EQ(gate.choose((gate.answerPlace() + 1) % ParentalGate::kChoices), ParentalGate::State::Refused);
                break;
            }
            gate.choose(gate.answerPlace());
        }
        const bool passes = wrongAt == ParentalGate::kRounds;
        EXPECT_EQ(gate.state(), passes ? ParentalGate::State::Passed : ParentalGate::State::Refused);
        // Decided for good.
        EXPECT_EQ(gate.choose(gate.answerPlace()), gate.state());
        EXPECT_EQ(gate.refuse(), gate.state());
    }
    ParentalGate outOfRange(random);
    EXPECT_EQ(outOfRange.choose(ParentalGate::kChoices), ParentalGate::State::Refused);
}

// --- the gate over a running scene -----------------------------------------------------

class ParentalGateTest : public apptest::FreshWorld {
public:
    void SetUp() override {
        FreshWorld::SetUp();
        // Launches start at the real title, on the placeholder pack.
        registerGameScenes();
        kite::assets().setRoot(PLUMORA_ASSET_DIR);
        seedParentalGate(2024);
    }

    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) kite::director().tick(kTick);
    }
    // A finger down and up at a design point, a tick after each.
    void tapAt(kite::Vec2 p, int id = 1) {
        kite::Vec2 view = kite::director().convertToView(p);
        kite::director().touchesBegan({{id, view}});
        tick();
        kite::director().touchesEnded({{id, view}});
        tick();
    }
    static kite::Vec2 centreOf(const kite::Node* node) {
        return node->nodeToWorldTransform().applyToRect({{0, 0}, node->contentSize()}).center();
    }
    void tap(const std::string& name) {
        kite::Layer* overlay = kite::director().overlay();
        ASSERT_NE(overlay, nullptr) << "no gate up to tap " << name;
        kite::Node* node = overlay->findByName(name);
        ASSERT_NE(node, nullptr) << name;
        tapAt(centreOf(node));
    }
    // Opens a link behind the gate, counting the opens.
    void askForLink() {
        openBehindParentalGate(kUrl, [this](const std::string& url) { opened.push_back(url); });
    }
    std::vector<std::string> gateLines() const { return apptest::linesStarting(apptest::loggedLines(), "gate"); }

    std::vector<std::string> opened;
};

TEST_F(ParentalGateTest, TheRightAnswersOpenTheLinkExactlyOnce) {
    rendererInit(640, 960);
    askForLink();
    // A tap on the panel between the controls decides nothing.
    tapAt({320, 90 + 12});
    for (int round = 0; round < ParentalGate::kRounds; ++round) {
        EXPECT_TRUE(parentalGateShowing()) << round;
        EXPECT_TRUE(opened.empty()) << round;
        tap("gateAnswer");
    }
    EXPECT_FALSE(parentalGateShowing());
    EXPECT_EQ(opened, std::vector<std::string>{kUrl});
    EXPECT_EQ(gateLines(), (std::vector<std::string>{"gate shown", "gate passed"}));
    // The game goes on and nothing opens again.
    tapAt({320, 480});
    tick(60);
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(ParentalGateTest, BackCloseAWrongNumeralOrATapBesideThePanelOpenNothing) {
    struct Case {
        const char* what;
        int rightFirst;  // rounds answered right before the refusal
        std::function<void(ParentalGateTest&)> refuse;
    };
    const Case cases[] = {
        {"back key", 0, [](ParentalGateTest& t) { kite::director().backKey(); t.tick(); }},
        {"back key in the last round", 2, [](ParentalGateTest& t) { kite::director().backKey(); t.tick(); }},
        {"close", 0, [](ParentalGateTest& t) { t.tap("gateClose"); }},
        {"a wrong numeral", 0, [](ParentalGateTest& t) { t.tap("gateWrong[0]"); }},
        {"a wrong numeral in the last round", 2, [](ParentalGateTest& t) { t.tap("gateWrong[4]"); }},
        {"beside the panel", 1, [](ParentalGateTest& t) { t.tapAt({10, 10}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kite::director().reset();
        kite::eventLog().clear();
        opened.clear();
        setHostBridge(std::make_unique<RecordingHostBridge>());
        rendererInit(640, 960);
        askForLink();
        for (int i = 0; i < c.rightFirst; ++i) tap("gateAnswer");
        c.refuse(*this);
        EXPECT_FALSE(parentalGateShowing());
        tick(30);
        EXPECT_TRUE(opened.empty());
        EXPECT_EQ(gateLines(), (std::vector<std::string>{"gate shown", "gate refused"}));
        // The back key went to the gate, not to the title's exit dialog.
        EXPECT_TRUE(apptest::linesStarting(apptest::loggedLines(), "host").empty());
    }
}

TEST_F(ParentalGateTest, AskingAgainWhileTheGateIsUpIsDropped) {
    rendererInit(640, 960);
    askForLink();
    askForLink();
    for (int round = 0; round < ParentalGate::kRounds; ++round) tap("gateAnswer");
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(gateLines(), (std::vector<std::string>{"gate shown", "gate passed"}));
}

// Every node of a scene, its state and its running actions, one line each.
void describeTree(const kite::Node& node, std::string& out) {
    out += node.describe() + " actions=" + std::to_string(node.numberOfRunningActions()) + "\n";
    for (const auto& child : node.children()) describeTree(*child, out);
}
std::string snapshot() {
    std::string out;
    describeTree(*kite::director().runningScene(), out);
    return out;
}

// The title's text is still flying in when rate us is touched. Behind a gate that is
// refused after two seconds, the title holds still; afterwards it goes on exactly as it
// would have without any gate (the host below has no link method, so no gate shows).
TEST_F(ParentalGateTest, ARefusedGateLeavesTheScenesStateAndTimersAsTheyWere) {
    struct Run {
        std::string atTouch, afterGate, later;
    };
    auto play = [this](bool gated) {
        kite::director().reset();
        setHostBridge(std::make_unique<RecordingHostBridge>(gated ? std::vector<std::string>{}
                                                                  : std::vector<std::string>{"openURL"}));
        rendererInit(640, 960);
        tick(30);
        kite::Node* rate = kite::director().runningScene()->findByName("rateButton");
        EXPECT_NE(rate, nullptr);
        if (!rate) return Run{};
        kite::director().touchesBegan({{1, kite::director().convertToView(centreOf(rate))}});
        tick();
        Run run;
        run.atTouch = snapshot();
        if (gated) {
            EXPECT_TRUE(parentalGateShowing());
            // Two seconds of taps the gate ignores (between its controls), then back.
            for (int i = 0; i < 40; ++i) tapAt({320, 90 + 12}, 2);
            tick(40);
            kite::director().backKey();
            tick();
            EXPECT_FALSE(parentalGateShowing());
        }
        run.afterGate = snapshot();
        tick(45);
        run.later = snapshot();
        return run;
    };
    Run gated = play(true);
    Run straight = play(false);
    EXPECT_EQ(gateLines(), (std::vector<std::string>{"gate shown", "gate refused"}));
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(gated.atTouch, straight.atTouch);
    EXPECT_EQ(gated.afterGate, gated.atTouch);
    EXPECT_EQ(gated.later, straight.later);
    // The timers really run: the title moved on in the 45 ticks after the gate.
    EXPECT_NE(gated.later, gated.afterGate);
}

// --- random mashing --------------------------------------------------------------------

// One child mashing at one gate until it is decided: fingers (one to three at once) go
// down anywhere on the screen, some slide, all lift. `onNumeralsOnly` is the worst case:
// every finger lands on one of the six numerals, chosen blindly.
struct Masher {
    kite::Random random;
    bool onNumeralsOnly;

    kite::Vec2 anywhere() {
        kite::Size win = kite::director().winSize();
        return {float(random.nextDouble()) * win.width, float(random.nextDouble()) * win.height};
    }
    kite::Vec2 onANumeral(const ParentalGateLayer& gate) {
        const auto& buttons = gate.choiceButtons();
        const kite::Node* button = buttons[size_t(random.nextU64() % buttons.size())];
        kite::Rect box = button->boundingBox();
        return {box.minX() + float(random.nextDouble()) * box.size.width,
                box.minY() + float(random.nextDouble()) * box.size.height};
    }
    void mashOnce() {
        kite::Director& director = kite::director();
        auto* gate = dynamic_cast<ParentalGateLayer*>(director.overlay());
        std::vector<kite::Touch> fingers;
        const double howMany = random.nextDouble();
        const int count = howMany < 0.7 ? 1 : howMany < 0.9 ? 2 : 3;
        for (int id = 1; id <= count; ++id) {
            kite::Vec2 p = onNumeralsOnly && gate ? onANumeral(*gate) : anywhere();
            fingers.push_back({id, director.convertToView(p)});
        }
        director.touchesBegan(fingers);
        director.tick(kTick);
        if (random.nextDouble() < 0.3) {
            for (kite::Touch& t : fingers) t.location = director.convertToView(anywhere());
            director.touchesMoved(fingers);
            director.tick(kTick);
        }
        director.touchesEnded(fingers);
        director.tick(kTick);
    }
};

struct MashingResult {
    int tries = 0, opened = 0, undecided = 0;
    double rate() const { return double(opened) / tries; }
};

MashingResult mash(bool onNumeralsOnly, uint64_t seed) {
    kite::Director& director = kite::director();
    director.reset();
    director.setFrameSize({640, 960});
    // The gate over an empty scene: what lies under it plays no part.
    director.runWithScene(std::make_unique<kite::Scene>());
    seedParentalGate(seed);
    Masher masher{kite::Random(seed + 1), onNumeralsOnly};
    MashingResult result;
    constexpr int kTries = 10000;
    constexpr int kMostTapsPerTry = 500;
    for (result.tries = 0; result.tries < kTries; ++result.tries) {
        openBehindParentalGate(kUrl, [&result](const std::string&) { ++result.opened; });
        for (int i = 0; i < kMostTapsPerTry && parentalGateShowing(); ++i) masher.mashOnce();
        if (parentalGateShowing()) {
            ++result.undecided;
            director.removeOverlay();
        }
    }
    return result;
}

// The gate's claim: whatever a child who cannot read does, a gate opens with probability
// at most (1/6)^3 = 1/216 (0.46 %). Mashing anywhere on the screen opens far fewer, since
// the backdrop and the close control refuse too; mashing only the numerals is the worst
// case and opens at the claimed rate itself (within four standard deviations).
TEST_F(ParentalGateTest, TenThousandMashedGatesOpenNoMoreOftenThanTheStatedRate) {
    kite::eventLog().setCapture(false);
    const double stated = ParentalGate::kGuessOdds;
    MashingResult anywhere = mash(false, 11);
    MashingResult numerals = mash(true, 12);
    std::printf("mashing anywhere: %d of %d gates opened (%.3f %%); only the numerals: %d (%.3f %%); stated %.3f %%\n",
                anywhere.opened, anywhere.tries, 100 * anywhere.rate(), numerals.opened, 100 * numerals.rate(),
                100 * stated);
    EXPECT_EQ(anywhere.undecided, 0);
    EXPECT_EQ(numerals.undecided, 0);
    EXPECT_LE(anywhere.rate(), stated);
    EXPECT_LT(numerals.rate(), 0.01);
    const double sigma = std::sqrt(stated * (1 - stated) / numerals.tries);
    EXPECT_NEAR(numerals.rate(), stated, 4 * sigma);
}

}  // namespace
