// Touch and back-key delivery: phases to the layers that asked, cancelled as ended,
// menus claiming the touches that begin on their visible items.
#include <algorithm>
#include <functional>

#include "engine/actions/Action.h"
#include "engine/assets/Texture.h"
#include "engine/input/InputQueue.h"
#include "engine/scene/Menu.h"
#include "tests/engine/EngineTestSupport.h"

using namespace kite;

namespace {

using Journal = std::vector<std::string>;

// Writes every phase it hears as "began 3" (touch ids).
class ListeningLayer : public Layer {
public:
    explicit ListeningLayer(Journal* journal, std::string name = "") : journal_(journal), name_(std::move(name)) {}
    void onTouchesBegan(const std::vector<Touch>& t) override {
        write("began", t);
        holdIfOnSomething(t);
    }
    void onTouchesMoved(const std::vector<Touch>& t) override {
        write("moved", t);
        holdIfOnSomething(t);
    }
    void onTouchesEnded(const std::vector<Touch>& t) override { write("ended", t); }
    void onBackKey() override { journal_->push_back(name_ + "back"); }

    // Where this layer has something to hold (in design points): a touch there holds
    // its gesture, as a scene's hit test does. Everywhere unless set.
    std::function<bool(Vec2)> holdsAt = [](Vec2) { return true; };

private:
    void holdIfOnSomething(const std::vector<Touch>& touches) {
        if (!touches.empty() && holdsAt(Director::instance().convertToGL(touches[0].location))) holdGesture();
    }
    void write(const char* phase, const std::vector<Touch>& touches) {
        std::string line = name_ + phase;
        for (const Touch& t : touches) line += " " + std::to_string(t.id);
        journal_->push_back(line);
    }
    Journal* journal_;
    std::string name_;
};

class InputTest : public kite::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        director().setFrameSize({1080, 1920});
        auto s = std::make_unique<Scene>();
        s->setClassName("InputScene");
        listening = s->addChild(std::make_unique<ListeningLayer>(&journal));
        layer = listening;
        layer->setTouchEnabled(true);
        director().runWithScene(std::move(s));

        textureCache().add("button.png", Image{40, 20, std::vector<uint8_t>(40 * 20 * 4, 255)});
        auto m = Menu::create();
        m->setPosition(0, 0);
        auto button = MenuItem::create("button.png", "button.png", [this](MenuItem*) {
            journal.push_back("click");
            if (onClick) onClick();
        });
        // At (100, 100) the 40 x 20 item covers (80, 90) to (120, 110).
        button->setPosition(100, 100);
        item = m->addItem(std::move(button));
        menu = layer->addChild(std::move(m));
    }
    Touch at(int id, Vec2 design) { return {id, director().convertToView(design)}; }
    void press(int id, Vec2 p) { director().touchesBegan({at(id, p)}); director().tick(1.0 / 60); }
    void drag(int id, Vec2 p) { director().touchesMoved({at(id, p)}); director().tick(1.0 / 60); }
    void lift(int id, Vec2 p) { director().touchesEnded({at(id, p)}); director().tick(1.0 / 60); }

    Journal journal;
    std::function<void()> onClick;
    ListeningLayer* listening = nullptr;
    Layer* layer = nullptr;
    Menu* menu = nullptr;
    MenuItem* item = nullptr;
};

TEST_F(InputTest, PhasesReachTheLayerOnTheNextTickAndCancelledArrivesAsEnded) {
    director().touchesBegan({at(1, {300, 300}), at(2, {400, 400})});
    EXPECT_TRUE(journal.empty());
    director().tick(1.0 / 60);
    director().touchesMoved({at(1, {310, 300})});
    director().touchesCancelled({at(1, {310, 300}), at(2, {400, 400})});
    director().tick(1.0 / 60);
    EXPECT_EQ(journal, (Journal{"began 1 2", "moved 1", "ended 1 2"}));

    layer->setTouchEnabled(false);
    press(3, {300, 300});
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(InputTest, TheLayerGetsViewPixelsThatConvertBackToTheDesignPoint) {
    struct PointLayer : Layer {
        void onTouchesBegan(const std::vector<Touch>& t) override { seen = Director::instance().convertToGL(t[0].location); }
        Vec2 seen;
    };
    auto* probe = director().runningScene()->addChild(std::make_unique<PointLayer>());
    probe->setTouchEnabled(true);
    press(1, {160, 720});
    EXPECT_EQ(probe->seen, Vec2(160, 720));
}

TEST_F(InputTest, AMenuClaimsTouchesThatBeginOnAVisibleItem) {
    struct Case {
        const char* label;
        Vec2 down, up;
        Journal heard;
    } cases[] = {
        {"tap on the item", {100, 100}, {100, 100}, {"click"}},
        {"from corner to corner", {80, 90}, {120, 110}, {"click"}},
        {"lifted off the item", {100, 100}, {200, 200}, {}},
        {"just outside", {79.5f, 100}, {100, 100}, {"began 1", "moved 1", "ended 1"}},
        {"slid onto the item", {200, 200}, {100, 100}, {"began 1", "moved 1", "ended 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        journal.clear();
        press(1, c.down);
        drag(1, c.up);
        lift(1, c.up);
        EXPECT_EQ(journal, c.heard);
        EXPECT_FALSE(item->isSelected());
    }
}

TEST_F(InputTest, AClaimedItemShowsItsSelectedImageWhileHeld) {
    press(1, {100, 100});
    EXPECT_TRUE(item->isSelected());
    drag(1, {300, 300});
    EXPECT_FALSE(item->isSelected());
    drag(1, {101, 101});
    EXPECT_TRUE(item->isSelected());
    lift(1, {101, 101});
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(journal, Journal{"click"});
}

TEST_F(InputTest, HiddenItemsAndMenusClaimNothing) {
    struct Case {
        const char* label;
        Node* hide;
    } cases[] = {{"item", item}, {"menu", menu}, {"the menu's parent", layer}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        journal.clear();
        c.hide->setVisible(false);
        press(1, {100, 100});
        lift(1, {100, 100});
        c.hide->setVisible(true);
        // A hidden layer still hears its touches; only the drawing stops.
        EXPECT_EQ(journal, (Journal{"began 1", "ended 1"}));
    }
}

TEST_F(InputTest, AMenuOffTheOriginShiftsItsItems) {
    menu->setPosition(50, 0);
    press(1, {100, 100});
    lift(1, {100, 100});
    EXPECT_EQ(journal, (Journal{"began 1", "ended 1"}));
    journal.clear();
    press(1, {150, 100});
    lift(1, {150, 100});
    EXPECT_EQ(journal, Journal{"click"});
}

TEST_F(InputTest, AClaimedTouchNeverReachesTheLayerEvenIfTheMenuGoes) {
    press(1, {100, 100});
    menu->setVisible(false);
    drag(1, {100, 100});
    menu->removeFromParent();
    lift(1, {100, 100});
    EXPECT_TRUE(journal.empty());
}

TEST_F(InputTest, AnIdReusedAfterALostEndStartsAfresh) {
    press(1, {100, 100});
    // The end of that touch never came; the same id begins again off the item.
    press(1, {300, 300});
    EXPECT_FALSE(item->isSelected());
    lift(1, {100, 100});
    EXPECT_EQ(journal, (Journal{"began 1", "ended 1"}));
}

TEST_F(InputTest, OnlyUnclaimedTouchesOfASetReachTheLayer) {
    director().touchesBegan({at(1, {100, 100}), at(2, {300, 300})});
    director().tick(1.0 / 60);
    director().touchesEnded({at(1, {100, 100}), at(2, {300, 300})});
    director().tick(1.0 / 60);
    EXPECT_EQ(journal, (Journal{"began 2", "click", "ended 2"}));
}

// One-gesture layers: the touch that began the gesture is the only one heard until it ends.
class OneGestureTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        layer->setTouchMode(TouchMode::OneGesture);
    }
};

TEST_F(OneGestureTest, OtherTouchesNeitherMoveNorEndTheGesture) {
    press(1, {300, 300});
    press(2, {500, 500});
    drag(2, {510, 500});
    drag(1, {320, 300});
    lift(2, {510, 500});
    drag(1, {340, 300});
    lift(1, {340, 300});
    // The next touch to begin, whatever its id, starts the next gesture.
    press(2, {400, 400});
    EXPECT_EQ(journal, (Journal{"began 1", "moved 1", "moved 1", "ended 1", "began 2"}));
    EXPECT_EQ(layer->gestureTouchId(), 2);
}

TEST_F(OneGestureTest, OfASetOnlyTheGesturesTouchIsHeardAsAOneTouchSet) {
    director().touchesBegan({at(4, {300, 300}), at(5, {400, 400})});
    director().tick(1.0 / 60);
    director().touchesMoved({at(5, {410, 400}), at(4, {310, 300})});
    director().tick(1.0 / 60);
    director().touchesEnded({at(5, {410, 400}), at(4, {310, 300})});
    director().tick(1.0 / 60);
    EXPECT_EQ(journal, (Journal{"began 4", "moved 4", "ended 4"}));
    EXPECT_FALSE(layer->gestureTouchId());
}

TEST_F(OneGestureTest, TouchesThatBeganUnseenAreDropped) {
    // Began while touches were off (or during a transition): its moves and end are not a gesture.
    layer->setTouchEnabled(false);
    press(1, {300, 300});
    layer->setTouchEnabled(true);
    drag(1, {310, 300});
    lift(1, {310, 300});
    press(2, {300, 300});
    EXPECT_EQ(journal, Journal{"began 2"});
}

TEST_F(OneGestureTest, ALostEndNeverLeavesTheLayerDeaf) {
    struct Case {
        const char* label;
        std::function<void()> loseTheEnd;
        Journal heard;  // after touch 1 began and moved, and touch 2 began
    } cases[] = {
        // That touch is the new gesture, so touch 2 is the other finger now.
        {"the same id begins again", [&] { press(1, {200, 200}); }, {"began 1"}},
        {"the same id begins on a menu item", [&] { press(1, {100, 100}); }, {"began 2"}},
        {"the background",
         [&] {
             director().stopLoop();
             director().tick(1.0 / 60);
             director().startLoop();
             director().tick(1.0 / 60);
         },
         {"ended 1", "began 2"}},
        {"a lost surface",
         [&] {
             director().cancelGestures();
             director().tick(1.0 / 60);
         },
         {"ended 1", "began 2"}},
        {"touches switched off and on",
         [&] {
             layer->setTouchEnabled(false);
             layer->setTouchEnabled(true);
         },
         {"began 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        journal.clear();
        press(1, {300, 300});
        drag(1, {320, 300});
        journal.clear();
        c.loseTheEnd();
        press(2, {400, 400});
        EXPECT_EQ(journal, c.heard);
        lift(2, {400, 400});
        // Whatever became of touch 1 on the menu, its end comes now.
        lift(1, {100, 100});
    }
}

TEST_F(OneGestureTest, ACancelledGestureEndsAtItsLastPlaceAfterWhatCameBefore) {
    struct PointLayer : Layer {
        void onTouchesMoved(const std::vector<Touch>& t) override { log.push_back("moved"); }
        void onTouchesEnded(const std::vector<Touch>& t) override {
            log.push_back("ended");
            endedAt = Director::instance().convertToGL(t[0].location);
        }
        Journal log;
        Vec2 endedAt;
    };
    auto* probe = director().runningScene()->addChild(std::make_unique<PointLayer>());
    probe->setTouchEnabled(true);
    probe->setTouchMode(TouchMode::OneGesture);
    press(1, {300, 300});
    director().touchesMoved({at(1, {350, 320})});
    director().stopLoop();
    // Stopping twice cancels once.
    director().stopLoop();
    director().touchesMoved({at(1, {360, 320})});
    director().tick(1.0 / 60);
    EXPECT_TRUE(probe->log.empty());
    director().startLoop();
    director().tick(1.0 / 60);
    EXPECT_EQ(probe->log, (Journal{"moved", "ended"}));
    EXPECT_EQ(probe->endedAt, Vec2(350, 320));
}

TEST_F(OneGestureTest, MenusClaimOtherTouchesWhileAGestureLasts) {
    press(1, {300, 300});
    press(2, {100, 100});
    drag(1, {320, 300});
    lift(2, {100, 100});
    lift(1, {320, 300});
    EXPECT_EQ(journal, (Journal{"began 1", "moved 1", "click", "ended 1"}));
    journal.clear();
    // A touch a menu holds does not block the layer's next gesture either.
    press(1, {100, 100});
    press(2, {300, 300});
    lift(2, {300, 300});
    lift(1, {100, 100});
    EXPECT_EQ(journal, (Journal{"began 2", "ended 2", "click"}));
}

// A touch that began on nothing and holds nothing (a palm resting on the edge) does
// not make the layer deaf: the next touch ends it and starts its own gesture. Once a
// touch holds something, by its began or a later move, it keeps the gesture.
TEST_F(OneGestureTest, ATouchHoldingNothingGivesWayToTheNextOne) {
    // Only the right part of the screen has things to hold.
    listening->holdsAt = [](Vec2 p) { return p.x > 200; };
    press(1, {5, 480});
    press(2, {300, 300});
    drag(2, {320, 300});
    drag(1, {10, 480});
    lift(1, {10, 480});
    lift(2, {320, 300});
    EXPECT_EQ(journal, (Journal{"began 1", "ended 1", "began 2", "moved 2", "ended 2"}));
    EXPECT_FALSE(layer->gestureTouchId());

    // A palm that slid onto something holds it: the second finger is dropped.
    journal.clear();
    press(1, {5, 480});
    drag(1, {250, 480});
    press(2, {300, 300});
    lift(2, {300, 300});
    lift(1, {250, 480});
    EXPECT_EQ(journal, (Journal{"began 1", "moved 1", "ended 1"}));

    // A touch that holds something is never taken over, whatever the next touch hits.
    journal.clear();
    press(1, {300, 300});
    EXPECT_TRUE(layer->gestureHolds());
    press(2, {5, 480});
    press(3, {400, 400});
    lift(1, {300, 300});
    EXPECT_EQ(journal, (Journal{"began 1", "ended 1"}));
}

TEST_F(OneGestureTest, LayersOfOneSceneKeepGesturesOfTheirOwn) {
    auto* all = director().runningScene()->addChild(std::make_unique<ListeningLayer>(&journal, "all "));
    all->setTouchEnabled(true);
    press(1, {300, 300});
    press(2, {400, 400});
    lift(1, {300, 300});
    EXPECT_EQ(journal, (Journal{"began 1", "all began 1", "all began 2", "ended 1", "all ended 1"}));
}

// Calls `heard` with the phase's name.
struct HookLayer : Layer {
    void onTouchesBegan(const std::vector<Touch>&) override { tell("began"); }
    void onTouchesMoved(const std::vector<Touch>&) override { tell("moved"); }
    void onTouchesEnded(const std::vector<Touch>&) override { tell("ended"); }
    void tell(const std::string& phase) {
        if (heard) heard(phase);
    }
    std::function<void(const std::string&)> heard;
};

TEST_F(InputTest, ActionsStartedWhileATouchIsHandledFirstStepInTheFollowingTick) {
    auto* hooked = director().runningScene()->addChild(std::make_unique<HookLayer>());
    hooked->setTouchEnabled(true);
    Sprite* box = addBox(*hooked, "box");
    const struct {
        const char* label;
        const char* startsOn;  // the handler that starts the actions
        const char* lastPhase;  // the phase whose tick runs that handler
        Vec2 at;
    } cases[] = {
        {"began", "began", "began", {300, 300}},
        {"moved", "moved", "moved", {300, 300}},
        {"ended", "ended", "ended", {300, 300}},
        {"a menu item's click", "click", "ended", {100, 100}},
    };
    int id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        box->stopAllActions();
        box->setPosition(0, 0);
        // The box is already stepping, so the tick that handles the touch visits it.
        box->runAction(repeatForever(delay(10)));
        bool called = false;
        auto start = [&] {
            box->runAction(moveBy(1, {60, 0}));
            box->runAction(callFunc([&] { called = true; }));
        };
        hooked->heard = [&](const std::string& phase) {
            if (phase == c.startsOn) start();
        };
        onClick = [&] {
            if (std::string(c.startsOn) == "click") start();
        };
        const struct {
            const char* name;
            void (Director::*queue)(std::vector<Touch>);
        } phases[] = {{"began", &Director::touchesBegan},
                      {"moved", &Director::touchesMoved},
                      {"ended", &Director::touchesEnded}};
        // A fresh touch id per case: the earlier cases leave theirs unfinished.
        ++id;
        for (const auto& phase : phases) {
            (director().*phase.queue)({at(id, c.at)});
            director().tick(1.0 / 60);
            if (std::string(phase.name) == c.lastPhase) break;
        }
        EXPECT_EQ(box->position().x, 0);
        EXPECT_FALSE(called);
        // The first step comes now and counts this tick's whole dt.
        director().tick(0.5);
        EXPECT_EQ(box->position().x, 30);
        EXPECT_TRUE(called);
    }
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "click"), 1);
    hooked->heard = nullptr;
    onClick = nullptr;
}

TEST_F(InputTest, TheBackKeyGoesToLayersThatEnabledKeys) {
    auto* other = director().runningScene()->addChild(std::make_unique<ListeningLayer>(&journal, "other "));
    director().backKey();
    director().tick(1.0 / 60);
    EXPECT_TRUE(journal.empty());
    other->setKeypadEnabled(true);
    director().backKey();
    EXPECT_TRUE(journal.empty());
    director().tick(1.0 / 60);
    EXPECT_EQ(journal, Journal{"other back"});
}

// However much input arrives between two frames, one tick delivers a bounded share of
// it, in order, and the rest in the ticks after; and what waits is bounded: of a hundred
// thousand taps the first InputQueue::kMostQueued phases wait and are heard, whole taps
// only, and the rest is dropped with one log line.
TEST_F(InputTest, AFloodOfTapsIsHeardInOrderABoundedShareATickUpToTheQueuesBound) {
    constexpr int kTaps = 100000;
    size_t mostWaiting = 0;
    for (int i = 0; i < kTaps; ++i) {
        const int id = 1 + i % 7;
        director().touchesBegan({at(id, {300, 300})});
        director().touchesEnded({at(id, {300, 300})});
        mostWaiting = std::max(mostWaiting, director().queuedInputCount());
    }
    EXPECT_EQ(mostWaiting, InputQueue::kMostQueued);
    size_t ticks = 0;
    while (director().queuedInputCount() > 0) {
        const size_t before = journal.size();
        director().tick(1.0 / 60);
        ++ticks;
        ASSERT_LE(journal.size() - before, Director::kMostInputEventsPerTick);
    }
    EXPECT_EQ(ticks, InputQueue::kMostQueued / Director::kMostInputEventsPerTick);
    ASSERT_EQ(journal.size(), InputQueue::kMostQueued);
    for (size_t i = 0; i < journal.size() / 2; ++i) {
        const std::string id = std::to_string(1 + i % 7);
        ASSERT_EQ(journal[2 * i], "began " + id) << i;
        ASSERT_EQ(journal[2 * i + 1], "ended " + id) << i;
    }
    EXPECT_EQ(eventLog().linesOfKind("log").size(), 1u);
}

// A flood never leaves a finger down: a touch held before it still ends, whatever the
// flood dropped (its moves, a back key, a touch beginning again with its id), a touch
// whose began was dropped is dropped whole, and once the queue has been emptied taps are
// heard again and a second flood says so again.
TEST_F(InputTest, AFloodDropsWholeTouchesAndLeavesNoFingerDown) {
    auto* other = director().runningScene()->addChild(std::make_unique<ListeningLayer>(&journal, "gesture "));
    other->setTouchEnabled(true);
    other->setTouchMode(TouchMode::OneGesture);
    other->setKeypadEnabled(true);
    press(9, {200, 200});
    ASSERT_EQ(other->gestureTouchId(), 9);
    journal.clear();

    auto flood = [this] {
        for (int i = 0; i < 5000; ++i) {
            director().touchesBegan({at(1, {300, 300})});
            director().touchesMoved({at(9, {200, 200 + float(i % 100)})});
            director().touchesEnded({at(1, {300, 300})});
        }
    };
    flood();
    // Full in the middle of a tap whose began joined: its end joins past the bound.
    EXPECT_EQ(director().queuedInputCount(), InputQueue::kMostQueued + 1);
    // Dropped: a back key, a touch that begins (with its moves and end), and finger 9
    // beginning again as if its end had been lost.
    director().backKey();
    director().touchesBegan({at(5, {100, 100})});
    director().touchesMoved({at(5, {110, 100})});
    director().touchesEnded({at(5, {110, 100})});
    director().touchesBegan({at(9, {250, 250})});
    // Past the bound the end of the touch held still joins; an end of a touch that never
    // began does not.
    director().touchesEnded({at(8, {250, 250})});
    director().touchesEnded({at(9, {250, 250})});
    EXPECT_EQ(director().queuedInputCount(), InputQueue::kMostQueued + 2);
    while (director().queuedInputCount() > 0) director().tick(1.0 / 60);

    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.back(), "gesture ended 9");
    EXPECT_EQ(other->gestureTouchId(), std::nullopt);
    int began = 0, ended = 0;
    for (const std::string& line : journal) {
        EXPECT_EQ(line.find("back"), std::string::npos) << line;
        EXPECT_EQ(line.find(" 5"), std::string::npos) << line;
        if (line == "began 1") ++began;
        if (line == "ended 1") ++ended;
    }
    EXPECT_EQ(began, ended);
    EXPECT_EQ(eventLog().linesOfKind("log").size(), 1u);

    // Emptied: heard again, and the next flood is one line more.
    journal.clear();
    press(4, {300, 300});
    lift(4, {300, 300});
    EXPECT_EQ(journal, (Journal{"began 4", "gesture began 4", "ended 4", "gesture ended 4"}));
    flood();
    EXPECT_EQ(eventLog().linesOfKind("log").size(), 2u);
}

// Moves of the same touches queued one after another are one move, to the last places;
// a move of another set of touches, or any other phase between them, keeps them apart.
TEST_F(InputTest, MovesOfTheSameTouchesQueuedTogetherBecomeOne) {
    struct WhereLayer : Layer {
        void onTouchesMoved(const std::vector<Touch>& t) override {
            for (const Touch& touch : t) seen.push_back(Director::instance().convertToGL(touch.location));
        }
        std::vector<Vec2> seen;
    };
    auto* where = director().runningScene()->addChild(std::make_unique<WhereLayer>());
    where->setTouchEnabled(true);
    press(1, {300, 300});
    for (int i = 1; i <= 1000; ++i) director().touchesMoved({at(1, {300 + 0.1f * float(i), 300})});
    director().touchesMoved({at(1, {400, 310}), at(2, {100, 100})});
    director().touchesMoved({at(1, {410, 320})});
    director().tick(1.0 / 60);
    EXPECT_EQ(journal, (Journal{"began 1", "moved 1", "moved 1 2", "moved 1"}));
    ASSERT_EQ(where->seen.size(), 4u);
    EXPECT_NEAR(where->seen[0].x, 400, 0.01);
    EXPECT_NEAR(where->seen[3].x, 410, 0.01);
    EXPECT_EQ(director().queuedInputCount(), 0u);
}

}  // namespace
