// The log, event log, notifications and the engine RNG.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/automation/EventLog.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "tests/engine/EngineTestSupport.h"

using namespace kite;

namespace {

// A fresh director with the event log captured, as every engine test has it.
using BaseServicesTest = kite::testing::EngineTest;

// Ticks add up, so the later lines carry 0.25 + 1.0 = 1.250. linesOfKind() drops the time and
// compares the whole kind, which is why "err" does not find "error".
TEST_F(BaseServicesTest, LinesCarryTheSimulatedTimeAndTheirKind) {
    Director::instance().tick(0.25);
    log("fed %d apples", 3);
    Director::instance().tick(1.0);
    logError("asset: cannot read \"%s\"", "main/bg.png");
    notifications().post("event_come_to_foreground");
    EXPECT_EQ(eventLog().lines(), (std::vector<std::string>{
                                      "0.250 log fed 3 apples",
                                      "1.250 error asset: cannot read \"main/bg.png\"",
                                      "1.250 notify event_come_to_foreground",
                                  }));
    EXPECT_EQ(eventLog().linesOfKind("error"),
              std::vector<std::string>{"error asset: cannot read \"main/bg.png\""});
    EXPECT_TRUE(eventLog().linesOfKind("err").empty());
}

TEST_F(BaseServicesTest, MessagesStayOnOneLineAndReachTheOutput) {
    std::ostringstream out;
    eventLog().setOutput(&out);
    log("two\nlines");
    // Long enough to show up a message cut off by a small fixed formatting buffer.
    log("%s", std::string(300, 'x').c_str());
    // Detached before out goes out of scope, since a line logged later would otherwise be written
    // to a destroyed stream.
    eventLog().setOutput(nullptr);
    EXPECT_EQ(out.str(), "0.000 log two lines\n0.000 log " + std::string(300, 'x') + "\n");
}

// The halves follow their binary values: 1.0005 is stored slightly below the decimal and rounds
// down, 2.0015 slightly above and rounds up. -0.0004 rounds to zero and must lose its sign.
TEST_F(BaseServicesTest, Fmt3RoundsToThreeDecimalsWithoutNegativeZero) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {{0, "0.000"}, {-0.0004, "0.000"}, {1.0005, "1.000"}, {2.0015, "2.002"},
                 {-3.25, "-3.250"}, {640, "640.000"}};
    for (const Case& c : cases) EXPECT_EQ(fmt3(c.value), c.text) << c.value;
}

TEST_F(BaseServicesTest, ObserversRunInOrderAndMayRemoveThemselves) {
    NotificationCenter& centre = notifications();
    std::vector<std::string> calls;
    int selfRemoving = 0;
    centre.addObserver("pause", [&] { calls.push_back("first"); });
    // The id is known only after addObserver() returns, so the callback captures the variable by
    // reference and reads it when it runs. Its removal in the middle of a post must not make
    // "last" be skipped.
    selfRemoving = centre.addObserver("pause", [&] {
        calls.push_back("once");
        centre.removeObserver(selfRemoving);
    });
    centre.addObserver("resume", [&] { calls.push_back("other"); });
    centre.addObserver("pause", [&] { calls.push_back("last"); });
    centre.post("pause");
    centre.post("pause");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "once", "last", "first", "last"}));
}

TEST_F(BaseServicesTest, ResetClearsObservers) {
    int calls = 0;
    notifications().addObserver("x", [&] { ++calls; });
    Director::instance().reset();
    notifications().post("x");
    EXPECT_EQ(calls, 0);
}

// Generators a and b share a seed and must agree draw for draw, while c must differ at least once.
// All three also draw a signed value in each round to stay in step. Both ranges include their
// lower end and exclude 1.
TEST_F(BaseServicesTest, RandomReplaysPerSeedAndStaysInRange) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        double x = a.nextDouble();
        EXPECT_EQ(x, b.nextDouble());
        differs |= x != c.nextDouble();
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
        float s = a.nextSigned();
        b.nextSigned();
        c.nextSigned();
        ASSERT_GE(s, -1.0f);
        ASSERT_LT(s, 1.0f);
    }
    EXPECT_TRUE(differs);

    // The director's generator restarts from seed 1 on reset.
    Random fresh(1);
    // Moves the shared generator off its starting point, so the comparison passes only if reset()
    // really restarts it.
    kite::random().nextU64();
    Director::instance().reset();
    EXPECT_EQ(kite::random().nextU64(), fresh.nextU64());
}

}  // namespace
