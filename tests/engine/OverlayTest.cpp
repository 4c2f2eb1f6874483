// The director's overlay: drawn above the scene and any transition, hearing all input
// while it is up, holding the world underneath, and letting it go on exactly where it
// stopped once it has gone.
#include <functional>
#include <optional>

#include "engine/actions/Action.h"
#include "engine/assets/Texture.h"
#include "engine/automation/ScriptPlayer.h"
#include "engine/director/Director.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ParticleSystem.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/TempAssetRoot.h"

using namespace kite;

namespace {

using Journal = std::vector<std::string>;

// Writes every phase it hears ("overlay began 3"); `onBegan` runs after the line is written.
class ListeningLayer : public Layer {
public:
    ListeningLayer(Journal* journal, std::string name) : journal_(journal), name_(std::move(name)) {
        setTouchEnabled(true);
        setKeypadEnabled(true);
    }
    void onTouchesBegan(const std::vector<Touch>& t) override {
        write("began", t);
        if (onBegan) onBegan();
    }
    void onTouchesMoved(const std::vector<Touch>& t) override { write("moved", t); }
    void onTouchesEnded(const std::vector<Touch>& t) override { write("ended", t); }
    void onBackKey() override { journal_->push_back(name_ + " back"); }
    std::function<void()> onBegan;

private:
    void write(const char* phase, const std::vector<Touch>& touches) {
        std::string line = name_ + " " + phase;
        for (const Touch& t : touches) line += " " + std::to_string(t.id);
        journal_->push_back(line);
    }
    Journal* journal_;
    std::string name_;
};

// The engine tests' scene builder, for a fixture that needs a temporary asset root too.
struct SceneBuilder : kite::testing::EngineTest {
    using EngineTest::makeScene;
};

class OverlayTest : public kite::testing::TempAssetRoot {
protected:
    void SetUp() override {
        TempAssetRoot::SetUp();
        director().reset();
        director().setFrameSize({640, 960});
        textureCache().add("dot.png", Image{4, 4, std::vector<uint8_t>(4 * 4 * 4, 255)});
    }
    void TearDown() override {
        director().reset();
        TempAssetRoot::TearDown();
    }
    static Director& director() { return Director::instance(); }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) director().tick(1.0 / 60);
    }
    Touch at(int id, Vec2 design) { return {id, director().convertToView(design)}; }

    // A scene of the given class holding one plain layer, which `layer` receives.
    static std::unique_ptr<Scene> makeScene(const std::string& className, Layer** layer = nullptr) {
        return SceneBuilder::makeScene(className, layer);
    }

    // A scene whose one layer writes to `journal` as "scene …".
    ListeningLayer* runListeningScene() {
        auto scene = std::make_unique<Scene>();
        scene->setClassName("Underneath");
        ListeningLayer* layer = scene->addChild(std::make_unique<ListeningLayer>(&journal, "scene"));
        director().runWithScene(std::move(scene));
        return layer;
    }
    ListeningLayer* showListeningOverlay() {
        auto overlay = std::make_unique<ListeningLayer>(&journal, "overlay");
        ListeningLayer* raw = overlay.get();
        director().showOverlay(std::move(overlay));
        return raw;
    }

    Journal journal;
};

TEST_F(OverlayTest, HearsAllInputWhileUpAndKeepsItsTouchesAfterItHasGone) {
    ListeningLayer* layer = runListeningScene();
    auto menu = Menu::create();
    menu->setPosition(0, 0);
    auto item = MenuItem::create("dot.png", "dot.png", [this](MenuItem*) { journal.push_back("click"); });
    item->setScale(20);  // 80 x 80 points about (100, 100)
    item->setPosition(100, 100);
    menu->addItem(std::move(item));
    layer->addChild(std::move(menu));
    showListeningOverlay();

    // On the menu item, the back key, a second finger: all the overlay's.
    director().touchesBegan({at(1, {100, 100})});
    director().touchesBegan({at(2, {300, 300})});
    ticks(1);
    director().touchesEnded({at(1, {100, 100})});
    director().backKey();
    ticks(1);
    // Touch 2 began on the overlay: the rest of it is lost to the scene once it has gone.
    director().removeOverlay();
    director().touchesMoved({at(2, {310, 300})});
    director().touchesEnded({at(2, {310, 300})});
    ticks(1);
    // A new touch is the scene's again, the menu's included.
    director().touchesBegan({at(3, {500, 500})});
    director().touchesEnded({at(3, {500, 500})});
    director().touchesBegan({at(4, {100, 100})});
    director().touchesEnded({at(4, {100, 100})});
    ticks(1);

    const Journal expected = {"overlay began 1", "overlay began 2", "overlay ended 1", "overlay back",
                              "scene began 3",   "scene ended 3",   "click"};
    EXPECT_EQ(journal, expected);
}

TEST_F(OverlayTest, HoldsActionsParticlesAndTransitionsAndLetsThemGoOnWhereTheyStopped) {
    write("spark.plist", kite::testing::plistDocument("<dict><key>maxParticles</key><real>40</real>"
                                       "<key>particleLifespan</key><real>2</real>"
                                       "<key>particleLifespanVariance</key><real>0.5</real>"
                                       "<key>speed</key><real>30</real><key>speedVariance</key><real>10</real>"
                                       "<key>angleVariance</key><real>180</real>"
                                       "<key>duration</key><real>-1</real></dict>"));
    struct World {
        Sprite* mover = nullptr;
        ParticleSystem* sparks = nullptr;
    };
    auto build = [&] {
        director().reset();
        director().setFrameSize({640, 960});
        World w;
        Layer* layer = nullptr;
        director().runWithScene(makeScene("Held", &layer));
        w.mover = layer->addChild(Sprite::createWithRect({10, 10}));
        w.mover->runAction(moveBy(10, {600, 0}));
        w.sparks = layer->addChild(ParticleSystem::create("spark.plist"));
        return w;
    };
    auto state = [](const World& w) {
        return w.mover->describe() + " particles=" + std::to_string(w.sparks->particleCount());
    };

    // Held: 30 ticks, 90 behind the overlay, 30 more.
    World held = build();
    ASSERT_NE(held.sparks, nullptr) << errorText();
    ticks(30);
    const std::string before = state(held);
    showListeningOverlay();
    ticks(90);
    EXPECT_EQ(state(held), before);
    director().removeOverlay();
    ticks(30);
    const std::string heldAfter = state(held);

    // The same 60 ticks with no overlay at all.
    World straight = build();
    ticks(60);
    EXPECT_EQ(heldAfter, state(straight));
    EXPECT_NE(heldAfter, before);

    // A fade of 1 s half done holds too, and ends after its other half once the overlay goes.
    director().replaceScene(makeScene("Next"), {TransitionType::Fade, 1});
    // The swap takes the first tick; the fade counts from the next one.
    ticks(1 + 30);
    showListeningOverlay();
    ticks(120);
    EXPECT_TRUE(director().inTransition());
    director().removeOverlay();
    ticks(29);
    EXPECT_TRUE(director().inTransition());
    ticks(1);
    EXPECT_FALSE(director().inTransition());
}

// Shown from the scene's own touch handler, the overlay lets that tick step; taken away
// by its own handler, it holds the tick it goes in and drops the rest of that tick's input.
TEST_F(OverlayTest, TheTickItComesInStepsTheTickItGoesInHoldsAndItMayRemoveItself) {
    ListeningLayer* layer = runListeningScene();
    Sprite* mover = layer->addChild(Sprite::createWithRect({10, 10}));
    mover->runAction(moveBy(1, {60, 0}));
    ticks(1);  // the move's first step: 1 point
    layer->onBegan = [this] {
        ListeningLayer* overlay = showListeningOverlay();
        overlay->onBegan = [] { Director::instance().removeOverlay(); };
    };
    director().touchesBegan({at(1, {10, 10})});
    ticks(1);
    EXPECT_FLOAT_EQ(mover->position().x, 2);
    ticks(10);
    EXPECT_FLOAT_EQ(mover->position().x, 2);
    // Two fingers in one tick: the first closes the overlay, the second is dropped.
    director().touchesBegan({at(2, {20, 20})});
    director().touchesBegan({at(3, {30, 30})});
    ticks(1);
    EXPECT_EQ(director().overlay(), nullptr);
    EXPECT_FLOAT_EQ(mover->position().x, 2);
    ticks(1);
    EXPECT_FLOAT_EQ(mover->position().x, 3);
    const Journal expected = {"scene began 1", "overlay began 2"};
    EXPECT_EQ(journal, expected);
}

TEST_F(OverlayTest, DrawsLastAboveTheSceneAndAnyTransition) {
    auto renderer = std::make_unique<NullRenderer>();
    NullRenderer* counted = renderer.get();
    director().setRenderer(std::move(renderer));
    Layer* layer = nullptr;
    director().runWithScene(makeScene("Drawn", &layer));
    layer->addChild(Sprite::create("dot.png"));
    textureCache().add("top.png", Image{2, 2, std::vector<uint8_t>(2 * 2 * 4, 255)});
    auto overlay = std::make_unique<Layer>();
    overlay->addChild(Sprite::create("top.png"));
    overlay->addChild(Sprite::create("top.png"));
    director().showOverlay(std::move(overlay));
    ticks(1);
    EXPECT_EQ(counted->lastQuadCount(), 3);

    // During a page turn: the old page, the new one, then the overlay on top.
    Frame frame;
    Layer* next = nullptr;
    auto nextScene = makeScene("Next", &next);
    next->addChild(Sprite::create("dot.png"));
    frame.outgoing = director().runningScene();
    frame.scene = nextScene.get();
    frame.transition = TransitionType::PageTurn;
    frame.overlay = director().overlay();
    DrawList list;
    collectFrame(frame, list);
    ASSERT_EQ(list.quads().size(), 4u);
    const Texture* top = textureCache().get("top.png");
    EXPECT_EQ(list.quads()[2].texture, top);
    EXPECT_EQ(list.quads()[3].texture, top);
    EXPECT_NE(list.quads()[1].texture, top);
}

TEST_F(OverlayTest, ScriptsFindTheOverlaysNodesFirst) {
    Layer* layer = runListeningScene();
    Sprite* below = layer->addChild(Sprite::createWithRect({40, 40}));
    below->setName("target");
    below->setPosition(100, 100);
    ListeningLayer* overlay = showListeningOverlay();
    Sprite* above = overlay->addChild(Sprite::createWithRect({40, 40}));
    above->setName("target");
    above->setPosition(500, 800);

    std::vector<std::string> errors;
    std::optional<Script> script = parseScript("dump target\ntap target\n", "overlay.play", errors);
    ASSERT_TRUE(script);
    EXPECT_EQ(ScriptPlayer().run(*script), kScriptDone);
    std::vector<std::string> dumps = eventLog().linesOfKind("node");
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0].rfind("node target pos=500.000,800.000 ", 0), 0u) << dumps[0];
    const Journal expected = {"overlay began 1", "overlay ended 1"};
    EXPECT_EQ(journal, expected);
}

}  // namespace
