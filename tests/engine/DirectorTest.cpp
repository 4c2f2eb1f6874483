// The director: view conversion, scene swaps at the end of the tick, transitions,
// call-backs that tear the scene down mid-tick, the stopped loop and reset.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/assets/AssetRoot.h"
#include "engine/assets/Texture.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/ParticleSystem.h"
#include "tests/engine/EngineTestSupport.h"

using namespace kite;

namespace {

using Journal = std::vector<std::string>;

// A scene that writes its lifecycle into a journal.
class JournalScene : public Scene {
public:
    // The journal pointer is borrowed, so the journal has to outlive the scene. It does here
    // because TearDown resets the director, which destroys its scenes, before the fixture's
    // members go.
    JournalScene(std::string name, Journal* journal) : journal_(journal) {
        setClassName(name);
        layer = addChild(std::make_unique<JournalLayer>(journal, name));
    }
    ~JournalScene() override { journal_->push_back(className() + " destroyed"); }
    void onEnter() override {
        // The base class runs first, so the journal line means the scene has fully entered by
        // then; onExit keeps the same order.
        Scene::onEnter();
        journal_->push_back(className() + " enter");
    }
    void onExit() override {
        Scene::onExit();
        journal_->push_back(className() + " exit");
    }

    class JournalLayer : public Layer {
    public:
        JournalLayer(Journal* journal, std::string name) : journal_(journal), name_(std::move(name)) {
            setTouchEnabled(true);
        }
        void onTouchesBegan(const std::vector<Touch>&) override { journal_->push_back(name_ + " touched"); }

    private:
        Journal* journal_;
        std::string name_;
    };
    // Points at a child the scene owns, so it is good only as long as the scene is.
    Layer* layer = nullptr;

private:
    Journal* journal_;
};

// Keeps what the last frame asked for.
class FrameRecorder : public Renderer {
public:
    // Keeps a copy of the frame for the test to look at after the tick. Scene pointers in it, such
    // as outgoing, may be stale by then, so compare them but do not follow them.
    void render(const Frame& f) override {
        last = f;
        list.clear();
        collectFrame(f, list);
        ++frames;
    }
    Frame last;
    DrawList list;
    int frames = 0;
};

class DirectorTest : public kite::testing::EngineTest {
protected:
    std::unique_ptr<JournalScene> scene(const std::string& name) {
        return std::make_unique<JournalScene>(name, &journal);
    }
    // Hands the scene to the director and returns a borrowed pointer, which dangles once the scene
    // has been replaced and destroyed.
    JournalScene* run(const std::string& name) {
        auto s = scene(name);
        JournalScene* raw = s.get();
        director().runWithScene(std::move(s));
        return raw;
    }
    // The director owns the recorder and drops it on reset, so a test that resets must call this
    // again. The cast holds because the renderer was installed on the line before.
    FrameRecorder* record() {
        director().setRenderer(std::make_unique<FrameRecorder>());
        return static_cast<FrameRecorder*>(director().renderer());
    }
    // Touches the middle of the 640 x 960 design area, which the journal layer covers.
    void tap() { director().touchesBegan({{1, {320, 480}}}); }
    Journal journal;
};

// View points count down from the top left, design points up from the bottom left. Each axis is
// scaled on its own, so the surface is filled without bars: on 1280 x 720 the view point (128, 72)
// gives x = 128 * 640 / 1280 = 64 and y = 960 - 72 * 960 / 720 = 864.
TEST_F(DirectorTest, ViewPointsMapOntoTheWholeDesignArea) {
    struct Case {
        Size surface;
        Vec2 view, design;
    } cases[] = {
        {{640, 960}, {0, 0}, {0, 960}},         {{640, 960}, {640, 960}, {640, 0}},
        {{640, 960}, {100, 200}, {100, 760}},   {{1080, 1920}, {540, 960}, {320, 480}},
        {{1080, 1920}, {1080, 0}, {640, 960}},  {{320, 480}, {32, 48}, {64, 864}},
        {{1280, 720}, {640, 360}, {320, 480}},  {{1280, 720}, {128, 72}, {64, 864}},
    };
    for (const Case& c : cases) {
        director().setFrameSize(c.surface);
        EXPECT_EQ(director().convertToGL(c.view), c.design) << c.surface.width << "x" << c.surface.height;
        EXPECT_EQ(director().convertToView(c.design), c.view);
    }
    EXPECT_TRUE(director().hasView());
    // The design size stays the same whatever the surface; the last case left it at 1280 x 720.
    EXPECT_EQ(director().winSize(), Size(640, 960));
    EXPECT_EQ(director().visibleSize(), Size(640, 960));
}

TEST_F(DirectorTest, ADirectReplacementSwapsAtTheEndOfTheTick) {
    run("First");
    EXPECT_EQ(eventLog().lines(), Journal{"0.000 scene First"});
    // Six ticks of a sixtieth bring the clock to 0.100, the stamp on the replace line. The tick of
    // 0.1 below makes it 0.200, the stamp on the scene line, so the log tells the request from the
    // swap.
    ticks(6);
    director().replaceScene(scene("Second"));
    EXPECT_EQ(director().runningScene()->className(), "First");
    journal.clear();
    director().tick(0.1);
    EXPECT_EQ(director().runningScene()->className(), "Second");
    EXPECT_FALSE(director().inTransition());
    // The old scene exits before the new one enters, but is destroyed only after that, so it is
    // still in memory while the new scene enters.
    EXPECT_EQ(journal, (Journal{"First exit", "Second enter", "First destroyed"}));
    EXPECT_EQ(eventLog().lines(), (Journal{"0.000 scene First", "0.100 replace Second none 0", "0.200 scene Second"}));
}

TEST_F(DirectorTest, TheOldSceneIsDestroyedOnlyAfterItsCallBacksReturn) {
    JournalScene* first = run("First");
    Sprite* node = addBox(*first->layer, "node");
    // The lambda holds local variables by reference, which works because the action runs inside
    // the tick below, before this function returns.
    node->runAction(callFunc([&] {
        director().replaceScene(scene("Second"));
        // Still whole after asking for the swap.
        node->setPosition(5, 5);
        journal.push_back("call-back done");
    }));
    director().tick(0.1);
    EXPECT_EQ(journal, (Journal{"First enter", "call-back done", "First exit", "Second enter", "First destroyed"}));
}

// The later request replaces the earlier one whole, its transition included: Third asks for none,
// so First is gone within this one tick although Second had asked for a fade.
TEST_F(DirectorTest, ASecondRequestInTheSameTickWins) {
    JournalScene* first = run("First");
    addBox(*first->layer, "node")->runAction(callFunc([&] {
        director().replaceScene(scene("Second"), {TransitionType::Fade, 1});
        director().replaceScene(scene("Third"));
    }));
    journal.clear();
    director().tick(0.5);
    EXPECT_EQ(director().runningScene()->className(), "Third");
    // Second never entered, so it has no exit line either. It is let go only after the swap, just
    // ahead of First.
    EXPECT_EQ(journal, (Journal{"First exit", "Third enter", "Second destroyed", "First destroyed"}));
    // Both requests are logged when they are made, but only a scene that really starts gets a
    // scene line. linesOfKind leaves out the time stamps.
    EXPECT_EQ(eventLog().linesOfKind("replace"), (Journal{"replace Second fade 1", "replace Third none 0"}));
    EXPECT_EQ(eventLog().linesOfKind("scene"), (Journal{"scene First", "scene Third"}));
}

TEST_F(DirectorTest, TransitionsFreezeTheOldSceneDropInputAndEndOnTime) {
    struct Case {
        TransitionType type;
        float seconds;
        const char* logged;
        // The length in seconds times 60. The tick that swaps the scenes does not count towards
        // it, so the transition ends on tick number ticks + 1: for half a second that is tick 31,
        // stamped 0.517.
        int ticks;  // at 60 a second
    } cases[] = {
        {TransitionType::Fade, 1, "replace Second fade 1", 60},
        {TransitionType::PageTurn, 1, "replace Second pageturn 1", 60},
        {TransitionType::PageTurn, 0.5f, "replace Second pageturn 0.5", 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        // The reset has to come first: it destroys the last case's scenes, which write to the
        // journal as they go, and it sets the clock back to zero, from which the time stamp below
        // is worked out. It also drops the renderer, so the recorder is installed after it.
        director().reset();
        eventLog().clear();
        journal.clear();
        FrameRecorder* frames = record();
        JournalScene* first = run("First");
        Sprite* oldNode = addBox(*first->layer, "old");
        // 600 points in 10 seconds is one point for each tick of a sixtieth, so a position can be
        // read as a count of ticks.
        oldNode->runAction(moveBy(10, {600, 0}));
        auto second = scene("Second");
        Sprite* newNode = addBox(*second->layer, "new");
        newNode->runAction(moveBy(10, {600, 0}));

        // The new node already has its action here, but it makes no progress until its scene is
        // running.
        director().replaceScene(std::move(second), {c.type, c.seconds});
        director().tick(1.0 / 60);  // the swap
        EXPECT_TRUE(director().inTransition());
        EXPECT_EQ(director().runningScene()->className(), "Second");
        EXPECT_EQ(frames->last.outgoing, first);
        EXPECT_EQ(frames->last.transition, c.type);
        // Read after the swap tick, since the old scene stands still only from then on.
        float oldX = oldNode->position().x;
        // Starts at 1 because the swap tick is already behind us; the last pass is the last tick
        // on which the transition may still be going.
        for (int i = 1; i < c.ticks; ++i) {
            tap();
            director().tick(1.0 / 60);
            ASSERT_TRUE(director().inTransition()) << "tick " << i;
        }
        // Frozen old scene, running new one, no touches, progress nearly full.
        EXPECT_EQ(oldNode->position().x, oldX);
        // The new scene moved 1 point a tick since the swap.
        EXPECT_NEAR(newNode->position().x, c.ticks - 1, 1e-3);
        // After 29 of 30 ticks about 0.967 of the time has passed, after 59 of 60 about 0.983, so
        // both bounds hold for either length.
        EXPECT_GT(frames->last.progress, 0.9f);
        EXPECT_LT(frames->last.progress, 1.0f);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "Second touched"), 0);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "First touched"), 0);
        // runningScene() has been Second since the swap, yet its scene line is written only when
        // the transition ends.
        EXPECT_EQ(eventLog().linesOfKind("scene"), Journal{"scene First"});

        director().tick(1.0 / 60);
        EXPECT_FALSE(director().inTransition());
        EXPECT_EQ(eventLog().linesOfKind("scene"), (Journal{"scene First", "scene Second"}));
        EXPECT_EQ(eventLog().lines().back(), fmt3((c.ticks + 1) / 60.0) + " scene Second");
        EXPECT_EQ(journal.back(), "First destroyed");
        // The frame drawn on the closing tick no longer has the old scene in it, so no renderer
        // gets a pointer to a destroyed scene.
        EXPECT_EQ(frames->last.outgoing, nullptr);
        // The same touch that was dropped during the transition gets through once it is over.
        tap();
        director().tick(1.0 / 60);
        EXPECT_EQ(journal.back(), "Second touched");
        EXPECT_EQ(eventLog().linesOfKind("replace"), Journal{c.logged});
    }
}

TEST_F(DirectorTest, BothScenesDrawDuringATransition) {
    director().setRenderer(std::make_unique<NullRenderer>());
    auto* renderer = static_cast<NullRenderer*>(director().renderer());
    // Puts a one-pixel image in the cache under this name, so the sprites have a texture without a
    // file on disk.
    textureCache().add("dot.png", Image{1, 1, {0, 0, 0, 255}});
    JournalScene* first = run("First");
    first->layer->addChild(Sprite::create("dot.png"));
    first->layer->addChild(Sprite::create("dot.png"));
    auto second = scene("Second");
    second->layer->addChild(Sprite::create("dot.png"));
    director().replaceScene(std::move(second), {TransitionType::Fade, 1});
    director().tick(0.5);
    // Two quads from the old scene and one from the new.
    EXPECT_EQ(renderer->lastQuadCount(), 3);
    // The half second of the swap tick is not taken off the transition, so it needs two more to
    // fill its one second.
    ticks(2, 0.5);
    EXPECT_EQ(renderer->lastQuadCount(), 1);
}

TEST_F(DirectorTest, ACallBackMayReplaceTheSceneAndRemoveNodesMidTick) {
    JournalScene* first = run("First");
    Layer* layer = first->layer;
    Sprite* killer = addBox(*layer, "killer");
    Sprite* victim = addBox(*layer, "victim");
    Sprite* bystander = addBox(*victim, "bystander");
    killer->runAction(sequence(callFunc([&] {
                                   // The victim is used again right after its removal, so the
                                   // director must keep removed nodes alive until the call-back
                                   // has returned. The same goes for the killer, which removes
                                   // itself while its own action is running.
                                   layer->removeChild(victim);
                                   // Actions started on a removed node stay held and die with it.
                                   victim->runAction(callFunc([&] { journal.push_back("never"); }));
                                   director().replaceScene(scene("Second"));
                                   killer->removeFromParent();
                                   layer->removeAllChildren();
                                   killer->runAction(moveBy(1, {1, 1}));
                                   journal.push_back("killer done");
                               }),
                               callFunc([&] { journal.push_back("after removal"); })));
    // Stepped after the killer, so they would run in the same tick if not stopped.
    victim->runAction(repeatForever(callFunc([&] { journal.push_back("victim ran"); })));
    bystander->runAction(moveBy(1, {10, 0}));
    journal.clear();
    director().tick(0.1);
    // A second tick gives any action that was wrongly left behind a chance to show up in the
    // journal.
    director().tick(0.1);
    EXPECT_EQ(journal, (Journal{"killer done", "First exit", "Second enter", "First destroyed"}));
    EXPECT_EQ(director().runningScene()->className(), "Second");
}

TEST_F(DirectorTest, EmittersStepOnlyWhileTheirSceneRuns) {
    // The process id keeps test runs that go on side by side out of each other's files.
    auto root = std::filesystem::temp_directory_path() / ("kite-director-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    // Ten particles a second that live long enough to be counted.
    std::ofstream(root / "drip.plist") << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                                          "<key>maxParticles</key><integer>100</integer>"
                                          "<key>particleLifespan</key><real>10</real>"
                                          "<key>duration</key><real>-1</real></dict></plist>";
    // The asset root is shared by the whole process, so it is put back at the end for the tests
    // that follow.
    std::filesystem::path previousRoot = assets().root();
    assets().setRoot(root);

    JournalScene* first = run("First");
    ParticleSystem* drip = first->layer->addChild(ParticleSystem::create("drip.plist"));
    ticks(10, 0.1);
    int flowing = drip->particleCount();
    // One second at ten a second gives about ten; one fewer is allowed for rounding in the summed
    // time steps.
    EXPECT_GE(flowing, 9);
    director().replaceScene(scene("Second"), {TransitionType::Fade, 1});
    director().tick(0.1);
    // Frozen with the old scene from the swap on, then freed with it.
    int frozen = drip->particleCount();
    // Not an exact match, because the old scene may still step, and emit, in the tick that ends
    // with the swap.
    EXPECT_GE(frozen, flowing);
    ticks(5, 0.1);
    EXPECT_EQ(drip->particleCount(), frozen);
    // With the five before, 1.5 seconds have passed since the swap, more than the fade's one
    // second. The old scene is gone by now and drip must not be read any more.
    ticks(10, 0.1);
    EXPECT_FALSE(director().inTransition());

    assets().setRoot(previousRoot);
    std::filesystem::remove_all(root);
}

TEST_F(DirectorTest, AStoppedLoopOnlyAdvancesTheClock) {
    FrameRecorder* frames = record();
    JournalScene* first = run("First");
    Sprite* node = addBox(*first->layer, "node");
    node->runAction(moveBy(1, {100, 0}));
    director().stopLoop();
    tap();
    // Quarters add up exactly in binary, so the clock can be compared without a tolerance.
    ticks(2, 0.25);
    EXPECT_EQ(director().time(), 0.5);
    EXPECT_EQ(node->position().x, 0);
    EXPECT_EQ(frames->frames, 0);
    EXPECT_EQ(director().tickCount(), 0u);
    director().startLoop();
    director().tick(0.25);
    // 25 points is one quarter of a second's move. The half second spent stopped is not caught up,
    // or this would be 75.
    EXPECT_EQ(node->position().x, 25);
    EXPECT_EQ(frames->frames, 1);
    // The touch made while the loop was stopped still reaches the scene.
    EXPECT_EQ(journal.back(), "First touched");
}

// A host frame that catches up on several steps (a slow display, a stall) draws once,
// after the last step; a frame with no step due still draws.
TEST_F(DirectorTest, AFrameStepsAsOftenAsNeededAndDrawsOnce) {
    FrameRecorder* frames = record();
    JournalScene* first = run("First");
    Sprite* node = addBox(*first->layer, "node");
    node->runAction(moveBy(1, {100, 0}));
    // The expected values are running totals over one director, so the order of the cases matters.
    const struct {
        int steps;
        uint64_t ticksAfter;
        int framesAfter;
    } cases[] = {{3, 3, 1}, {0, 3, 2}, {1, 4, 3}, {5, 9, 4}};
    for (const auto& c : cases) {
        director().runFrame(c.steps, 0.1);
        EXPECT_EQ(director().tickCount(), c.ticksAfter) << c.steps << " steps";
        EXPECT_EQ(frames->frames, c.framesAfter) << c.steps << " steps draw once";
    }
    // The one draw shows the last step's world.
    EXPECT_NEAR(node->position().x, 90, 1e-3);
    EXPECT_TRUE(director().rendersEachTick()) << "a frame leaves the tick's own drawing as it was";
    director().tick(0.1);
    EXPECT_EQ(frames->frames, 5);
}

TEST_F(DirectorTest, ResetBringsEverythingBackToNew) {
    record();
    director().setFrameSize({1080, 1920});
    director().stopLoop();
    JournalScene* first = run("First");
    addBox(*first->layer, "node")->runAction(moveBy(1, {1, 1}));
    // The stopped loop never carries out the swap, so this scene is still waiting when the reset
    // comes, in spite of the three ticks.
    director().replaceScene(scene("Pending"));
    ticks(3);
    unsigned before = director().audio().playEffect("sounds/click.mp3", false);
    director().reset();
    EXPECT_EQ(director().runningScene(), nullptr);
    EXPECT_FALSE(director().hasView());
    EXPECT_EQ(director().time(), 0);
    EXPECT_EQ(director().renderer(), nullptr);
    EXPECT_TRUE(director().isLoopRunning());
    // Only the effect ids go on, so none is ever handed out twice.
    EXPECT_EQ(director().audio().playEffect("sounds/click.mp3", false), before + 1);
    // The waiting scene goes first, with neither an enter nor an exit line; the running one gets
    // its exit before it is destroyed.
    EXPECT_EQ(journal, (Journal{"First enter", "Pending destroyed", "First exit", "First destroyed"}));
}

}  // namespace
