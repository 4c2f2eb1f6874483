// The action timing rules: first step in the next tick, exact end values, leftover
// time through sequences, zero-length repeat-forever, last-started wins, held actions.
#include <functional>
#include <limits>

#include "engine/actions/Action.h"
#include "tests/engine/EngineTestSupport.h"

using namespace kite;

namespace {

using ActionTimingTest = kite::testing::OneNodeTest;

// What an action does to one property after its first step and when it ends.
struct PropertyCase {
    const char* label;
    // Sets the starting value, which the action must pick up or, for fade-in and fade-out, ignore.
    std::function<void(Node&)> prepare;
    // A factory rather than a ready action, so that the action is built after the node has been
    // prepared.
    std::function<ActionPtr()> make;
    std::function<std::vector<float>(const Node&)> read;
    std::vector<float> afterQuarter;  // after one tick of 0.25 s of a 1 s action
    // Read after 1.25 s in total, so time beyond the action's length must not push the value past
    // its end.
    std::vector<float> atEnd;
};

std::vector<float> position(const Node& n) { return {n.position().x, n.position().y}; }
std::vector<float> rotation(const Node& n) { return {n.rotation()}; }
std::vector<float> scales(const Node& n) { return {n.scaleX(), n.scaleY()}; }
std::vector<float> opacity(const Node& n) { return {float(n.opacity())}; }

TEST_F(ActionTimingTest, FirstStepComesNextTickAndCountsItsDt) {
    // The quarter values are start + (end - start) / 4. Rotating from 350 to 30 goes up by 40, so
    // it reads 360 after a quarter and still ends on 30, not 390; rotate-by keeps its plain sum of
    // 370. Opacity drops the fraction: fade-in gives 255 / 4 = 63.75, read as 63, and fade-out
    // 191.25, read as 191.
    const PropertyCase cases[] = {
        {"move-to", [](Node& n) { n.setPosition(100, 200); }, [] { return moveTo(1, {200, 0}); }, position,
         {125, 150}, {200, 0}},
        {"move-by", [](Node& n) { n.setPosition(100, 200); }, [] { return moveBy(1, {40, -80}); }, position,
         {110, 180}, {140, 120}},
        {"rotate-to takes the short way", [](Node& n) { n.setRotation(350); }, [] { return rotateTo(1, 30); },
         rotation, {360}, {30}},
        {"rotate-by", [](Node& n) { n.setRotation(10); }, [] { return rotateBy(1, 360); }, rotation, {100}, {370}},
        {"scale-to", [](Node& n) { n.setScale(1); }, [] { return scaleTo(1, 3); }, scales, {1.5f, 1.5f}, {3, 3}},
        {"scale-to per axis", [](Node& n) { n.setScale(1, 2); }, [] { return scaleTo(1, 0, 4); }, scales,
         {0.75f, 2.5f}, {0, 4}},
        {"scale-by", [](Node& n) { n.setScale(2, 1); }, [] { return scaleBy(1, 3); }, scales, {3, 1.5f}, {6, 3}},
        {"fade-in ignores the start", [](Node& n) { n.setOpacity(200); }, [] { return fadeIn(1); }, opacity,
         {63}, {255}},
        {"fade-out ignores the start", [](Node& n) { n.setOpacity(10); }, [] { return fadeOut(1); }, opacity,
         {191}, {0}},
        {"fade-to", [](Node& n) { n.setOpacity(55); }, [] { return fadeTo(1, 255); }, opacity, {105}, {255}},
    };
    for (const PropertyCase& c : cases) {
        SCOPED_TRACE(c.label);
        c.prepare(*node);
        std::vector<float> before = c.read(*node);
        node->runAction(c.make());
        // Nothing moves before the next tick...
        EXPECT_EQ(c.read(*node), before);
        director().tick(0.25);
        // ...and that tick already counts.
        EXPECT_EQ(c.read(*node), c.afterQuarter);
        director().tick(0.5);
        // This tick runs past the end: 0.25 + 0.5 + 0.5 is 1.25 s for an action of 1 s.
        director().tick(0.5);
        EXPECT_EQ(c.read(*node), c.atEnd);
        EXPECT_EQ(node->numberOfRunningActions(), 0);
    }
}

TEST_F(ActionTimingTest, IntervalsEndOnTheirTargetBitForBit) {
    struct Case {
        double seconds;
        // The steps differ in how they meet the end. 42 steps of 1/60 should total 0.7 but are
        // summed with rounding, while 7 steps of 0.3 give 2.1 and overshoot 2. In both cases the
        // action has to be finished after the last step.
        std::vector<double> dts;
    } cases[] = {
        {1, std::vector<double>(60, 1.0 / 60)},
        {0.7, std::vector<double>(42, 1.0 / 60)},
        {1.0 / 3, std::vector<double>(20, 1.0 / 60)},
        {0.5, {0.1, 0.3, 0.65}},
        {2, std::vector<double>(7, 0.3)},
    };
    const Vec2 start{0.1f, 0.7f}, target{123.456f, -789.012f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        node->setPosition(start);
        // rotateBy adds to whatever angle it finds, so each row must start again from 0.3 for the
        // sum expected below to hold.
        node->setRotation(0.3f);
        node->runAction(moveTo(c.seconds, target));
        node->runAction(rotateBy(c.seconds, 33.3f));
        node->runAction(scaleTo(c.seconds, 0.123f, 7.77f));
        for (double dt : c.dts) director().tick(dt);
        EXPECT_EQ(node->position(), target);
        // Compared with the float sum of start and turn, with no tolerance: the end value must not
        // carry rounding gathered over the steps.
        EXPECT_EQ(node->rotation(), 0.3f + 33.3f);
        EXPECT_EQ(node->scaleX(), 0.123f);
        EXPECT_EQ(node->scaleY(), 7.77f);
        EXPECT_EQ(node->numberOfRunningActions(), 0);
    }
}

TEST_F(ActionTimingTest, AnActionFinishesInTheTickItsTimeRunsOut) {
    struct Case {
        double seconds;
        // The tick in which the call-back after the move must fire, counted from 1. A third of a
        // second is 20 ticks; lengths of 0 and 0.001 s both finish in the first tick, since
        // nothing runs before it.
        int tick;  // at 60 ticks a second
    } cases[] = {{1, 60}, {0.5, 30}, {1.0 / 3, 20}, {0.7, 42}, {0, 1}, {0.001, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        // Declared outside the loop because the call-back reads tick by reference while
        // director().tick() runs, and so records the number of the tick in progress.
        int firedAt = -1, tick = 0;
        node->runAction(sequence(moveBy(c.seconds, {1, 1}), callFunc([&] { firedAt = tick; })));
        // Stops as soon as the call-back has fired. The limit of 100 ends the loop for an action
        // that never finishes, leaving firedAt at -1 for the check to catch.
        for (tick = 1; tick <= 100 && firedAt < 0; ++tick) director().tick(1.0 / 60);
        EXPECT_EQ(firedAt, c.tick);
    }
}

TEST_F(ActionTimingTest, SequencesCarryLeftoverAndRunCallBacksInOrderWithinATick) {
    std::vector<std::string> calls;
    // The inner lambda takes the pointer by value because it runs long after record has returned.
    // The string literals it points to live for the whole program.
    auto record = [&](const char* what) { return callFunc([&calls, what] { calls.push_back(what); }); };
    node->setPosition(0, 0);
    node->runAction(sequence(delay(0.1), record("a"), delay(0.05), record("b"), record("c"),
                             moveBy(1, {100, 0}), record("d")));
    director().tick(0.25);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
    // The move got the 0.1 s the delays left over.
    EXPECT_FLOAT_EQ(node->position().x, 10);
    // The move already has 0.1 s, so 0.9 s more completes its second. The call-back "d" must fire
    // in this same tick, not the next one.
    director().tick(0.9);
    EXPECT_EQ(calls.size(), 4u);
    EXPECT_EQ(node->position().x, 100);
}

// A loop whose body takes no time would never use up a tick, so it is held to one lap per tick,
// whatever the dt.
TEST_F(ActionTimingTest, RepeatForeverOfZeroLengthRunsOncePerTick) {
    struct Case {
        const char* label;
        std::function<ActionPtr(std::function<void()>)> make;
    } cases[] = {
        {"call-back alone", [](auto fn) { return repeatForever(callFunc(fn)); }},
        {"sequence of instants", [](auto fn) { return repeatForever(sequence(callFunc(fn), delay(0), show())); }},
        {"repeat of instants", [](auto fn) { return repeatForever(repeat(callFunc(fn), 1)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        int runs = 0;
        node->runAction(c.make([&] { ++runs; }));
        EXPECT_EQ(runs, 0);
        // Five ticks, one of them with a dt of 0, and that one counts as well: the laps follow the
        // number of ticks, not the time.
        for (double dt : {1.0 / 60, 0.5, 3.0, 0.0, 1.0 / 60}) director().tick(dt);
        EXPECT_EQ(runs, 5);
        // The looping action holds a reference to runs, which ends with this pass of the loop, so
        // it must not still be running in the next one.
        node->stopAllActions();
    }
}

TEST_F(ActionTimingTest, RepeatForeverOfPositiveLengthLoopsWithLeftover) {
    int beats = 0;
    node->runAction(repeatForever(sequence(delay(0.1), callFunc([&] { ++beats; }))));
    struct Step {
        double dt;
        int beatsAfter;
    } steps[] = {{0.35, 3}, {0.04, 3}, {0.01, 4}, {0.1, 5}, {1.0, 15}};
    for (const Step& s : steps) {
        director().tick(s.dt);
        EXPECT_EQ(beats, s.beatsAfter) << "after dt " << s.dt;
    }
}

TEST_F(ActionTimingTest, TheActionStartedLastWinsEachTick) {
    node->setPosition(0, 0);
    node->runAction(moveTo(1, {100, 0}));
    // Both moves are stepped in each tick, in the order they were started, so the position written
    // by this one is what remains. After 0.25 s the first alone would give (25, 0).
    node->runAction(moveTo(0.5, {0, 100}));
    director().tick(0.25);
    EXPECT_EQ(node->position(), Vec2(0, 50));
    director().tick(0.25);
    EXPECT_EQ(node->position(), Vec2(0, 100));
    // Once the later one is over, the earlier one sets the position again.
    director().tick(0.5);
    EXPECT_EQ(node->position(), Vec2(100, 0));

    node->setOpacity(0);
    node->runAction(fadeOut(1));
    node->runAction(fadeIn(1));
    director().tick(0.5);
    EXPECT_EQ(node->opacity(), 127);
}

TEST_F(ActionTimingTest, ActionsStartedDuringATickWaitForTheNext) {
    Sprite* other = addBox(*layer, "other");
    std::vector<std::string> calls;
    // The first node's call-back starts actions on itself and on a node stepped later.
    node->runAction(callFunc([&] {
        // Adds to the node's own actions while they are being stepped, so starting an action
        // inside a call-back must not upset the walk through them.
        node->runAction(callFunc([&] { calls.push_back("own"); }));
        other->runAction(callFunc([&] { calls.push_back("other"); }));
        calls.push_back("first");
    }));
    director().tick(0.1);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    director().tick(0.1);
    // In the second tick "own" comes before "other", as the first node got an action before the
    // other node did.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "own", "other"}));
}

TEST_F(ActionTimingTest, TargetsStepInTheOrderTheyFirstGotAnAction) {
    Sprite* b = addBox(*layer, "b");
    Sprite* c = addBox(*layer, "c");
    std::string order;
    auto mark = [&](char ch) { return callFunc([&order, ch] { order += ch; }); };
    // The last box created gets the first action. The expected "cCnb" therefore follows the order
    // of first actions, not of creation, and the second action of c runs right after its first,
    // before the other nodes.
    c->runAction(repeatForever(mark('c')));
    node->runAction(repeatForever(mark('n')));
    b->runAction(repeatForever(mark('b')));
    c->runAction(repeatForever(mark('C')));
    director().tick(0.1);
    director().tick(0.1);
    EXPECT_EQ(order, "cCnbcCnb");

    // A node keeps its place through a spell without actions, whether they were stopped
    // or ran out; a node that is new to actions comes last.
    Sprite* d = addBox(*layer, "d");
    c->stopAllActions();
    node->stopAllActions();
    // A one-shot action: it runs out in the next tick, which leaves this node without actions by a
    // different way than c, whose actions were stopped.
    node->runAction(mark('x'));
    director().tick(0.1);
    // d is given its action before node and c get theirs back, yet is expected last: the order
    // must come from the places kept, not from these three calls.
    d->runAction(repeatForever(mark('d')));
    node->runAction(repeatForever(mark('n')));
    c->runAction(repeatForever(mark('c')));
    order.clear();
    director().tick(0.1);
    EXPECT_EQ(order, "cnbd");
}

TEST_F(ActionTimingTest, ActionsOfANodeOutsideTheRunningSceneAreHeld) {
    Layer* nextLayer = nullptr;
    auto next = makeScene("Next", &nextLayer);
    Sprite* waiting = addBox(*nextLayer, "waiting");
    waiting->runAction(moveBy(1, {60, 0}));
    // Belongs to no scene at all, while the other sprite sits in a scene that is not running yet.
    // The actions of both are held, not dropped.
    auto loose = Sprite::createWithRect({1, 1});
    loose->runAction(moveBy(1, {60, 0}));
    ticks(30);
    EXPECT_EQ(waiting->position(), Vec2(0, 0));
    EXPECT_EQ(loose->position(), Vec2(0, 0));
    EXPECT_EQ(waiting->numberOfRunningActions(), 1);

    director().replaceScene(std::move(next));
    director().tick(0.25);  // swapped at the end of this tick
    EXPECT_EQ(waiting->position(), Vec2(0, 0));
    // The first tick in which the new scene is the running one. The move starts from zero here: a
    // quarter of 60 is 15, with nothing added for the time it was held.
    director().tick(0.25);
    EXPECT_EQ(waiting->position(), Vec2(15, 0));
}

TEST_F(ActionTimingTest, PauseResumeAndStopActOnOneNodeOnly) {
    Sprite* other = addBox(*layer, "other");
    for (Node* n : {(Node*)node, (Node*)other}) n->runAction(moveBy(1, {100, 0}));
    director().tick(0.25);
    node->pauseActions();
    director().tick(0.25);
    EXPECT_EQ(node->position().x, 25);
    EXPECT_EQ(other->position().x, 50);
    // The paused time is lost to the action, not caught up: it goes on from 25 and reaches 50 a
    // tick later, while the other node is at 75.
    node->resumeActions();
    director().tick(0.25);
    EXPECT_EQ(node->position().x, 50);
    EXPECT_EQ(other->position().x, 75);
    // Stopping leaves the node where it is, at 50, without jumping to the end of the move.
    node->stopAllActions();
    director().tick(0.25);
    EXPECT_EQ(node->position().x, 50);
    EXPECT_EQ(other->position().x, 100);
    EXPECT_EQ(node->numberOfRunningActions(), 0);

    // A node paused before it has actions holds the ones it gets later.
    Sprite* third = addBox(*layer, "third");
    third->pauseActions();
    third->runAction(moveBy(1, {100, 0}));
    director().tick(0.5);
    EXPECT_EQ(third->position().x, 0);
    third->resumeActions();
    director().tick(0.5);
    EXPECT_EQ(third->position().x, 50);
}

TEST_F(ActionTimingTest, StoppingOneActionOrATagLeavesTheOthers) {
    node->setPosition(0, 0);
    // The returned pointer names this one action for stopAction below. It is used while the action
    // is still running, half way through its second.
    Action* move = node->runAction(moveBy(1, {100, 0}));
    ActionPtr spinning = rotateBy(1, 100);
    // The tag has to be set before the move into runAction, after which spinning no longer holds
    // the action.
    spinning->setTag(7);
    node->runAction(std::move(spinning));
    ActionPtr fading = fadeOut(1);
    fading->setTag(7);
    node->runAction(std::move(fading));
    node->runAction(scaleTo(1, 2));
    director().tick(0.5);
    node->stopAction(move);
    // Tag 7 is on both the rotation and the fade, and one call ends both: of four actions only the
    // scaling is left.
    node->stopActionByTag(7);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    director().tick(0.5);
    EXPECT_EQ(node->position().x, 50);
    EXPECT_EQ(node->rotation(), 50);
    // Half of a 1 s fade-out from 255 is 127.5, read as 127, and it stays there once the fade is
    // stopped.
    EXPECT_EQ(node->opacity(), 127);
    EXPECT_EQ(node->scale(), 2);
}

TEST_F(ActionTimingTest, ACallBackThatStopsItsOwnNodeEndsTheRestOfTheSequence) {
    int after = 0;
    node->runAction(repeatForever(sequence(delay(0.1), callFunc([&] { node->stopAllActions(); }),
                                           callFunc([&] { ++after; }))));
    node->runAction(sequence(delay(0.5), callFunc([&] { ++after; })));
    // One tick long enough for ten laps and for the second sequence, due at 0.5 s. The stop at 0.1
    // s must cancel the rest of the lap, the laps after it and the other action, all within this
    // same tick.
    director().tick(1.0);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

}  // namespace

namespace {

// A machine waking from sleep hands the director hours as one dt: the tick must still
// do a bounded amount of work, and the game must go on from an ordinary long frame.
TEST_F(ActionTimingTest, AHugeDtCountsAsOneLongTick) {
    int beats = 0, shortLaps = 0, counted = 0;
    node->setPosition(0, 0);
    node->runAction(repeatForever(sequence(delay(0.1), callFunc([&] { ++beats; }))));
    node->runAction(moveBy(10, {100, 0}));
    Node* second = node->parent()->addChild(std::make_unique<Node>());
    // Bodies just over "no time": a tick of a whole second would otherwise run a million laps.
    second->runAction(repeatForever(sequence(delay(2e-6), callFunc([&] { ++shortLaps; }))));
    // At 2e-6 s a lap, 1 << 30 laps would need about 2147 s, so the repeat cannot run out by
    // itself during the three ticks below. Only the limit on laps holds it back.
    second->runAction(repeat(sequence(delay(2e-6), callFunc([&] { ++counted; })), 1 << 30));
    director().tick(0);  // the actions take their first step from the next tick on
    const double before = director().time();

    struct Step {
        double dt;
        // Running totals over the steps. Each tick adds ten beats of 0.1 s and a tenth of the 10 s
        // move, which is what one second gives, whether the dt was eight hours, 1e300 or infinity.
        int beatsAfter;
        float xAfter;
    } steps[] = {{8 * 3600.0, 10, 10}, {1e300, 20, 20}, {std::numeric_limits<double>::infinity(), 30, 30}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.dt);
        director().tick(s.dt);
        EXPECT_EQ(beats, s.beatsAfter);
        EXPECT_FLOAT_EQ(node->position().x, s.xAfter);
    }
    // The director's clock moves by the shortened tick too, so scene time and actions stay in
    // step.
    EXPECT_DOUBLE_EQ(director().time() - before, 3 * Director::kLongestTickSeconds);
    // This loop and the counted repeat sit on the same node and each reaches the full limit, so
    // the limit applies to each action separately and is not shared between them.
    EXPECT_EQ(shortLaps, 3 * Director::kMostLapsPerTick);
    EXPECT_EQ(counted, 3 * Director::kMostLapsPerTick);
}

}  // namespace
