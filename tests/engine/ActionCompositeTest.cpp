// Spawn, repeat, bounce-out easing, frame animation and cloning.
#include "engine/actions/Action.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/Texture.h"
#include "tests/engine/EngineTestSupport.h"

using namespace kite;

namespace {

using ActionCompositeTest = kite::testing::OneNodeTest;

TEST_F(ActionCompositeTest, SpawnLastsAsLongAsItsLongestPartAndPassesOnTheRest) {
    bool done = false;
    // The spawn lasts 1 s, the length of its rotation, although its move is over at 0.5 s. The
    // call-back and the second move have to wait for the rotation.
    node->runAction(sequence(spawn(moveBy(0.5, {50, 0}), rotateBy(1, 90)), callFunc([&] { done = true; }),
                             moveBy(1, {0, 100})));
    director().tick(0.75);
    EXPECT_EQ(node->position().x, 50);
    EXPECT_FLOAT_EQ(node->rotation(), 67.5f);
    EXPECT_FALSE(done);
    // 1.25 s have now passed. The spawn used 1 s, and the remaining 0.25 s goes through the
    // instant call-back into the second move: a quarter of 100 gives y = 25.
    director().tick(0.5);
    EXPECT_TRUE(done);
    EXPECT_EQ(node->rotation(), 90);
    EXPECT_FLOAT_EQ(node->position().y, 25);
}

TEST_F(ActionCompositeTest, RepeatRunsItsBodyNTimesThenHandsOnTheLeftover) {
    int laps = 0;
    node->runAction(sequence(repeat(sequence(moveBy(0.25, {10, 0}), callFunc([&] { ++laps; })), 3),
                             moveBy(1, {0, 100})));
    director().tick(0.5);
    EXPECT_EQ(laps, 2);
    // Three laps of 0.25 s end at 0.75 s, in the middle of this tick. The last 0.25 s of it goes
    // to the move that follows, hence y = 25 while x stays at 3 * 10.
    director().tick(0.5);
    EXPECT_EQ(laps, 3);
    EXPECT_EQ(node->position().x, 30);
    EXPECT_FLOAT_EQ(node->position().y, 25);
}

TEST_F(ActionCompositeTest, BounceOutFollowsTheBounceCurveAndLandsExactly) {
    struct Case {
        double t;
        // The first four times fall one in each arc of the bounce curve. For example, 0.25 lies in
        // the first arc: 7.5625 * 0.25 * 0.25 = 0.47265625 of the way.
        float x;  // of a 1 s move from 0 to 100
    } cases[] = {{0.25, 47.265625f}, {0.5, 76.5625f}, {0.8, 94.0f}, {0.95, 98.453125f}, {1, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        node->setPosition(0, 0);
        node->runAction(easeBounceOut(moveTo(1, {100, 0})));
        director().tick(c.t);
        EXPECT_NEAR(node->position().x, c.x, 1e-3);
        // Except in the last row the move is still under way here, and it would go on setting the
        // position during the next row.
        node->stopAllActions();
    }
    node->setPosition(0, 0);
    node->runAction(easeBounceOut(moveTo(0.5, {100.3f, 7.1f})));
    ticks(30);
    // An exact comparison, unlike the 1e-3 allowed on the curve: the end must be the target
    // itself.
    EXPECT_EQ(node->position(), Vec2(100.3f, 7.1f));
}

TEST_F(ActionCompositeTest, BounceOutOfACompositeRunsUneasedWithAnError) {
    int calls = 0;
    node->runAction(easeBounceOut(sequence(delay(0.5), callFunc([&] { ++calls; }))));
    // The error is already in the log before any tick, and there is just one of it.
    EXPECT_EQ(eventLog().linesOfKind("error").size(), 1u);
    director().tick(0.5);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionCompositeTest, AnimationShowsEachFrameInTurnAndKeepsTheLast) {
    Image pixels{64, 64, std::vector<uint8_t>(64 * 64 * 4, 255)};
    const Texture* sheet = textureCache().add("sheet.png", pixels);
    // The third frame has a 5 by 5 rectangle but a last field of 8 by 6. The node is expected to
    // take its content size from that last field, not from the rectangle.
    SpriteFrame frames[3] = {
        {"1.png", sheet, {0, 0, 10, 20}, false, {}, {10, 20}},
        {"2.png", sheet, {10, 0, 30, 40}, false, {}, {30, 40}},
        {"3.png", sheet, {0, 40, 5, 5}, false, {}, {8, 6}},
    };
    // Null frames are skipped; each remaining frame shows for 0.25 s.
    node->runAction(animate({&frames[0], nullptr, &frames[1], &frames[2]}, 0.25));
    struct Step {
        double dt;
        const SpriteFrame* shown;
        // The steps add up to 0.1, 0.25, 0.5 and 5.5 s. At exactly 0.25 s the second frame is
        // already showing, so a boundary belongs to the frame that starts there. The null entry
        // takes no time slot, otherwise the third frame could not show at 0.5 s.
        Size size;
    } steps[] = {{0.1, &frames[0], {10, 20}},
                 {0.15, &frames[1], {30, 40}},
                 {0.25, &frames[2], {8, 6}},
                 {5.0, &frames[2], {8, 6}}};
    for (const Step& s : steps) {
        director().tick(s.dt);
        EXPECT_EQ(node->spriteFrame(), s.shown);
        EXPECT_EQ(node->contentSize(), s.size);
    }
    EXPECT_EQ(node->numberOfRunningActions(), 0);

    // On a node that is not a sprite the animation just passes its time.
    Node* plain = layer->addChild(std::make_unique<Node>());
    // The tag is set only if the animation hands over after its single 0.5 s frame, so reading 9
    // shows that it neither hangs nor fails on this node.
    plain->runAction(sequence(animate({&frames[0]}, 0.5), callFunc([&] { plain->setTag(9); })));
    director().tick(0.5);
    EXPECT_EQ(plain->tag(), 9);
}

}  // namespace
