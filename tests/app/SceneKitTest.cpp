// The scene kit: layout rows (units, parents, initial state), the drag tool, rubbing
// progress, the hand guide's mimes and going to the next scene through the registry.
#include <memory>
#include <string>
#include <vector>

#include "app/DragTool.h"
#include "app/HandGuide.h"
#include "app/Layout.h"
#include "app/SceneFlow.h"
#include "app/SceneRegistry.h"
#include "app/SceneSkeleton.h"
#include "app/WipeProgress.h"
#include "engine/actions/Action.h"
#include "tests/app/AppTestSupport.h"

namespace {

constexpr kite::Size kWin{640, 960};
constexpr double kTick = 1.0 / 60;

// A layer with members a layout table fills; none of its rows needs a picture.
struct Board : kite::Layer {
    kite::Sprite* body = nullptr;
    kite::Sprite* hat = nullptr;
    kite::Sprite* feather = nullptr;
    kite::Sprite* mark = nullptr;
    kite::Sprite* lonely = nullptr;
};

using B = Board;

class SceneKit : public apptest::FreshWorld {
protected:
    // Runs `layer` as the running scene's layer and steps `seconds` of ticks.
    void run(std::unique_ptr<kite::Layer> layer) {
        auto scene = std::make_unique<kite::Scene>();
        scene->setClassName("Board");
        running_ = scene->addChild(std::move(layer));
        kite::director().runWithScene(std::move(scene));
        kite::director().tick(kTick);
    }
    void step(double seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) kite::director().tick(kTick);
    }
    kite::Layer* running_ = nullptr;
};

TEST_F(SceneKit, RowsTakeTheirUnitsParentsAndInitialState) {
    Board board;
    static const LayoutRow<Board> rows[] = {
        // The hat names a parent that comes later: it waits for it.
        {&B::hat, "hat", noImage({20, 10}), in(&B::body, ofParentSize(0.5, 1.0)), 2,
         {.visible = false, .scaleY = 0.5f, .flipY = true, .anchor = {0.5f, 0.0f}, .tag = 1}},
        {&B::body, "body", noImage({100, 200}), cornerAtOrigin(), 0, {.opacity = 10, .rotation = 30}},
        {&B::feather, "feather", noImage({4, 4}), in(&B::hat, points(3, 4)), -1,
         {.loop = scaleLoop(0.8f, 1.0, 1.0f, 1.0)}},
        {&B::mark, "mark", noImage({8, 8}), frac(WindowFraction{.25, -.5}), 5, {.scale = 2, .flipX = true}},
    };
    placeLayout(board, kWin, std::span<const LayoutRow<Board>>(rows));

    ASSERT_TRUE(board.body && board.hat && board.feather && board.mark);
    EXPECT_EQ(board.body->position(), kite::Vec2(50, 100));
    EXPECT_EQ(board.body->opacity(), 10);
    EXPECT_EQ(board.body->rotation(), 30);
    EXPECT_EQ(board.hat->parent(), board.body);
    EXPECT_EQ(board.hat->position(), kite::Vec2(50, 200));
    EXPECT_EQ(board.hat->scaleX(), 1);
    EXPECT_EQ(board.hat->scaleY(), 0.5f);
    EXPECT_FALSE(board.hat->isVisible());
    EXPECT_TRUE(board.hat->isFlippedY());
    EXPECT_EQ(board.hat->anchorPoint(), kite::Vec2(0.5f, 0.0f));
    EXPECT_EQ(board.hat->tag(), 1);
    EXPECT_EQ(board.hat->zOrder(), 2);
    EXPECT_EQ(board.feather->parent(), board.hat);
    EXPECT_EQ(board.feather->position(), kite::Vec2(3, 4));
    EXPECT_EQ(board.feather->numberOfRunningActions(), 1);
    EXPECT_EQ(board.mark->parent(), &board);
    EXPECT_EQ(board.mark->position(), kite::Vec2(160, -480));
    EXPECT_EQ(board.mark->scaleX(), 2);
    EXPECT_TRUE(board.mark->isFlippedX());
    EXPECT_EQ(board.mark->tag(), -1);
    // Table order among the layer's own children: body (the hat went into it), mark.
    ASSERT_EQ(board.children().size(), 2u);
    EXPECT_EQ(board.children()[0].get(), board.body);
    EXPECT_EQ(board.children()[1].get(), board.mark);
}

TEST_F(SceneKit, ARowWhoseParentNeverComesGoesToTheLayerWithOneErrorLine) {
    Board board;
    static const LayoutRow<Board> rows[] = {
        {&B::lonely, "lonely", noImage({4, 4}), in(&B::body, points(1, 1))},
    };
    placeLayout(board, kWin, std::span<const LayoutRow<Board>>(rows));
    ASSERT_NE(board.lonely, nullptr);
    EXPECT_EQ(board.lonely->parent(), &board);
    EXPECT_EQ(apptest::linesStarting(apptest::loggedLines(), "error layout:").size(), 1u);
}

TEST_F(SceneKit, AHeldToolStaysInItsRectangleExactlyOnItsEdges) {
    Board board;
    auto tool = kite::Sprite::createWithRect({10, 10});
    DragTool drag{.tool = board.addChild(std::move(tool)), .clamp = Bounds{{0.126595f * 640, 0.071379f * 960},
                                                                          {0.582845f * 640, 0.596379f * 960}}};
    struct Case {
        kite::Vec2 finger, expected;
    };
    const Case cases[] = {
        {{-50, -50}, drag.clamp->min},
        {{900, 900}, drag.clamp->max},
        {{200, 300}, {200, 300}},
        {{900, 300}, {drag.clamp->max.x, 300}},
    };
    for (const Case& c : cases) {
        drag.follow(c.finger);
        EXPECT_EQ(drag.tool->position(), c.expected);
    }
}

TEST_F(SceneKit, AToolLetGoOffTheAreaIsBroughtBackByTheLeastShift) {
    Board board;
    kite::Sprite* tool = board.addChild(kite::Sprite::createWithRect({40, 20}));
    tool->setScale(2);  // an 80 x 40 box
    const kite::Rect screen{0, 0, 640, 960};
    struct Case {
        const char* what;
        kite::Vec2 at, expected;
    };
    const Case cases[] = {
        {"inside stays", {300, 300}, {300, 300}},
        {"touching the edges stays", {40, 20}, {40, 20}},
        {"past the right edge", {630, 500}, {600, 500}},
        {"past the left and the top", {-100, 1000}, {40, 940}},
        {"past the bottom", {320, -5}, {320, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tool->setPosition(c.at);
        EXPECT_EQ(keptInside(*tool, screen), c.expected);
    }
    // A box wider than the area lines up with its left edge.
    EXPECT_EQ(keptInside(*tool, kite::Rect{0, 0, 60, 960}).x, 40);
}

TEST_F(SceneKit, AToolLetGoTravelsHomeAndTurnsBackIntoItsButton) {
    auto layer = std::make_unique<Board>();
    Board* board = layer.get();
    kite::Sprite* button = board->addChild(kite::Sprite::createWithRect({10, 10}));
    kite::Sprite* tool = board->addChild(kite::Sprite::createWithRect({10, 10}));
    tool->setVisible(false);
    tool->runAction(kite::repeatForever(kite::rotateBy(1, 90)));
    run(std::move(layer));

    // The trip time can depend on where the tool is let go, as in the bath.
    DragTool drag{.button = button, .tool = tool, .home = {30, 60}, .homeSecondsFrom = [](kite::Vec2 at) {
                      return double(at.x + at.y) / 3300;
                  }};
    drag.takeOut();
    EXPECT_FALSE(button->isVisible());
    EXPECT_TRUE(drag.isOut());
    drag.pickUp();
    EXPECT_TRUE(drag.isHeld());
    EXPECT_EQ(tool->numberOfRunningActions(), 0);
    drag.follow({1000, 650});
    EXPECT_DOUBLE_EQ(drag.tripSeconds(), 0.5);
    bool arrived = false;
    drag.sendHome([&] {
        arrived = true;
        drag.putAway();
    });
    EXPECT_FALSE(drag.isHeld());
    step(0.45);
    EXPECT_FALSE(arrived);
    step(0.1);
    EXPECT_TRUE(arrived);
    EXPECT_EQ(tool->position(), kite::Vec2(30, 60));
    EXPECT_FALSE(tool->isVisible());
    EXPECT_TRUE(button->isVisible());
}

TEST_F(SceneKit, AToolInTheHandTakesItsPoseLoopsWhileItWorksAndCanBeOutrun) {
    Board board;
    kite::Sprite* tool = board.addChild(kite::Sprite::createWithRect({20, 20}));
    tool->setScale(0.5f);
    tool->setPosition({100, 100});
    DragTool drag{.tool = tool, .heldRotation = -110, .heldScale = 1.0f, .workLoop = "sounds/cutsound.mp3"};
    drag.pickUp();
    EXPECT_EQ(tool->rotation(), -110);
    EXPECT_EQ(tool->scaleX(), 1.0f);
    // The loop starts at the first working step after each pick-up, once, and stops when asked.
    drag.worked();
    drag.worked();
    drag.stopLoop();
    drag.letGo();
    drag.pickUp();
    drag.worked();
    const auto loops = apptest::linesStarting(apptest::loggedLines(), "sfx sounds/cutsound.mp3 loop=1");
    EXPECT_EQ(loops.size(), 2u);
    EXPECT_EQ(apptest::linesStarting(apptest::loggedLines(), "sfx-stop").size(), 1u);
    // Held only by a finger resting on it: a finger off its 20 x 20 box leaves it.
    EXPECT_TRUE(drag.followWhileOn({105, 95}));
    EXPECT_EQ(tool->position(), kite::Vec2(105, 95));
    EXPECT_FALSE(drag.followWhileOn({200, 95}));
    EXPECT_EQ(tool->position(), kite::Vec2(105, 95));
}

TEST_F(SceneKit, RubbingReportsTheCompletingStepOnce) {
    Board board;
    kite::Sprite* drop = board.addChild(kite::Sprite::createWithRect({4, 4}));
    kite::Sprite* patch = board.addChild(kite::Sprite::createWithRect({4, 4}));
    patch->setOpacity(0);
    struct Case {
        const char* what;
        WipeProgress progress;
        int stepsToEnd;
        int endValue;
    };
    Case cases[] = {
        {"a drop wiped 3 a move", WipeProgress::fadingOut(drop, 3), 85, 0},
        {"a patch spread 3 a move", WipeProgress::fadingIn(patch, 3), 85, 255},
        {"foam counted", WipeProgress::counting(100), 100, 100},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 1; i < c.stepsToEnd; ++i) ASSERT_EQ(c.progress.rub(), WipeProgress::Step::Stepped) << i;
        EXPECT_EQ(c.progress.rub(), WipeProgress::Step::Completed);
        EXPECT_EQ(c.progress.value(), c.endValue);
        EXPECT_EQ(c.progress.rub(), WipeProgress::Step::Done);
        EXPECT_EQ(c.progress.value(), c.endValue);
    }
    // A step never overshoots: 254 falls to 0 in one step of 255's worth at most.
    drop->setOpacity(2);
    WipeProgress small = WipeProgress::fadingOut(drop, 3);
    EXPECT_EQ(small.rub(), WipeProgress::Step::Completed);
    EXPECT_EQ(drop->opacity(), 0);
}

TEST_F(SceneKit, TheDragMimeTiltsGlidesAndJumpsBack) {
    auto layer = std::make_unique<Board>();
    kite::Sprite* hand = layer->addChild(kite::Sprite::createWithRect({10, 10}));
    hand->setVisible(false);
    run(std::move(layer));
    showDragMime(hand, {100, 100}, {400, 700}, {.tilt = -15, .tiltSeconds = 0.3, .pauseBefore = 0.2,
                                                .glideSeconds = 1, .pauseAfter = 0.3});
    EXPECT_TRUE(hand->isVisible());
    EXPECT_EQ(hand->position(), kite::Vec2(100, 100));
    step(0.3);
    EXPECT_FLOAT_EQ(hand->rotation(), -15);
    step(1.2);
    EXPECT_EQ(hand->position(), kite::Vec2(400, 700));
    // One cycle is 1.8 s; at its end the hand is upright at the start again.
    step(0.3);
    EXPECT_EQ(hand->position(), kite::Vec2(100, 100));
    // The next cycle's tilt may have begun by a rounding error's worth of time.
    EXPECT_NEAR(hand->rotation(), 0, 1e-6);
    dismissHand(hand, true);
    EXPECT_FALSE(hand->isVisible());
    EXPECT_EQ(hand->numberOfRunningActions(), 0);
}

TEST_F(SceneKit, GoingToAClassThatCannotBeBuiltKeepsTheSceneWithOneErrorLine) {
    run(std::make_unique<Board>());
    EXPECT_FALSE(goToScene("NoSuchScene", kFadeOneSecond));
    kite::director().tick(kTick);
    EXPECT_EQ(kite::director().runningScene()->className(), "Board");
    EXPECT_EQ(apptest::linesStarting(apptest::loggedLines(), "error scene:").size(), 1u);

    // The registry outlives this test's frame: the factory shares its count, never a
    // reference to a local.
    auto built = std::make_shared<int>(0);
    SceneRegistry::instance().add("KitProbe", [built] {
        ++*built;
        auto s = std::make_unique<kite::Scene>();
        s->setClassName("KitProbe");
        return s;
    });
    EXPECT_TRUE(goToScene("KitProbe", kPageTurnOneSecond));
    // A second request in the same tick builds nothing more.
    EXPECT_FALSE(goToScene("KitProbe", kPageTurnOneSecond));
    EXPECT_EQ(*built, 1);
    kite::director().tick(kTick);
    EXPECT_EQ(kite::director().runningScene()->className(), "KitProbe");
    EXPECT_TRUE(kite::director().inTransition());
}

}  // namespace
