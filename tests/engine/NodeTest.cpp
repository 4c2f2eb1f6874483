// Node defaults, names, child order and drawing order, removal and its deferred release.
#include "engine/actions/Action.h"
#include "engine/assets/Texture.h"
#include "engine/render/DrawList.h"
#include "engine/render/NullRenderer.h"
#include "tests/engine/EngineTestSupport.h"

using namespace kite;

namespace {

// Checks how nodes keep their defaults, order, names and lifetime, and what they draw and print.
// Most drawing tests build a loose tree with addPainted, whose texture path equals the sprite's
// name, and read it back through drawOrder, which visits the tree and lists those paths from back
// to front. Such trees need no running scene. The tests of lookup, removal, entering and the dump
// line hang their nodes under the layer from runScene, because running state, actions and the
// deferred release depend on the director and its ticks.
class NodeTest : public kite::testing::EngineTest {
protected:
    // A 1 x 1 sprite with a texture of its own, so the draw list tells sprites apart.
    static Sprite* addPainted(Node& parent, const std::string& name, int z = 0) {
        textureCache().add(name, Image{1, 1, {255, 255, 255, 255}});
        Sprite* s = parent.addChild(Sprite::create(name), z);
        s->setName(name);
        return s;
    }
    static std::vector<std::string> drawOrder(const Node& root) {
        DrawList list;
        // The identity transform makes the given root its own world. A plain Node adds no quad, so
        // a bare root never shows up in the list.
        root.visit(list, AffineTransform::identity());
        std::vector<std::string> names;
        for (const Quad& q : list.quads()) names.push_back(q.texture->path);
        return names;
    }
};

// Tells the test when it is really freed.
struct Probe : Node {
    // The flag belongs to the test and must outlive the probe, since the destructor writes through
    // this pointer.
    explicit Probe(bool* destroyed) : destroyed_(destroyed) {}
    ~Probe() override { *destroyed_ = true; }
    bool* destroyed_;
};

TEST_F(NodeTest, DefaultsAreTheEngineOnes) {
    Node n;
    EXPECT_EQ(n.tag(), -1);
    EXPECT_EQ(n.anchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(n.position(), Vec2(0, 0));
    EXPECT_EQ(n.scaleX(), 1);
    EXPECT_EQ(n.scaleY(), 1);
    EXPECT_EQ(n.rotation(), 0);
    EXPECT_EQ(n.opacity(), 255);
    EXPECT_TRUE(n.isVisible());
    EXPECT_FALSE(n.isRunning());
}

TEST_F(NodeTest, ChildrenDrawByZThenArrivalAndNegativeZBehindTheParent) {
    auto root = std::make_unique<Node>();
    Sprite* parent = addPainted(*root, "parent");
    Sprite* a = addPainted(*parent, "a", 0);
    addPainted(*parent, "b", -1);
    addPainted(*parent, "c", 2);
    addPainted(*parent, "d", 0);
    addPainted(*parent, "e", -1);
    // Arrival order is a, b, c, d, e with z 0, -1, 2, 0, -1. Both -1 children come before the
    // parent, b first because it arrived first.
    EXPECT_EQ(drawOrder(*root), (std::vector<std::string>{"b", "e", "parent", "a", "d", "c"}));
    // Moving to another z keeps the child's arrival among its new equals.
    a->setZOrder(2);
    // At z 2 the sprite a goes before c, not after it: a was added earlier, and changing z does
    // not count as a new arrival.
    EXPECT_EQ(drawOrder(*root), (std::vector<std::string>{"b", "e", "parent", "d", "a", "c"}));
    a->setZOrder(-1);
    EXPECT_EQ(drawOrder(*root), (std::vector<std::string>{"a", "b", "e", "parent", "d", "c"}));
}

TEST_F(NodeTest, InvisibleNodesDrawNothingChildrenIncluded) {
    auto root = std::make_unique<Node>();
    Sprite* parent = addPainted(*root, "parent");
    addPainted(*parent, "child");
    Sprite* hidden = addPainted(*root, "hidden");
    addPainted(*hidden, "hiddenChild");
    hidden->setVisible(false);
    EXPECT_EQ(drawOrder(*root), (std::vector<std::string>{"parent", "child"}));
    parent->setOpacity(0);
    // Opacity does not cascade: the child keeps its own.
    DrawList list;
    root->visit(list, AffineTransform::identity());
    // Opacity 0 still yields a quad, unlike setVisible(false), so parent and child make two. This
    // stops the test before the indexing below if one is absent.
    ASSERT_EQ(list.quads().size(), 2u);
    EXPECT_EQ(list.quads()[0].a, 0);
    EXPECT_EQ(list.quads()[1].a, 255);
}

TEST_F(NodeTest, BatchesFollowTextureChanges) {
    auto root = std::make_unique<Node>();
    textureCache().add("shared", Image{1, 1, {1, 2, 3, 4}});
    for (int i = 0; i < 3; ++i) root->addChild(Sprite::create("shared"));
    addPainted(*root, "own");
    root->addChild(Sprite::create("shared"));
    director().setRenderer(std::make_unique<NullRenderer>());
    // The director owns the renderer now, so this pointer is good only until the renderer is
    // replaced.
    auto* renderer = static_cast<NullRenderer*>(director().renderer());
    Frame frame;
    frame.scene = root.get();
    renderer->render(frame);
    EXPECT_EQ(renderer->lastQuadCount(), 5);
    // A batch is a run of neighbouring quads with one texture: three shared, one own, one shared.
    // The last sprite cannot join the first run without changing the draw order.
    EXPECT_EQ(renderer->lastBatchCount(), 3);
}

TEST_F(NodeTest, FindByNameSearchesTheSubtreeDepthFirst) {
    Layer* layer = runScene();
    Sprite* tray = addBox(*layer, "tray");
    Sprite* first = addBox(*tray, "points[0]");
    addBox(*layer, "points[0]");
    // The box inside tray wins over the later one directly in the layer, as tray's subtree is
    // searched before its next sibling.
    EXPECT_EQ(layer->findByName("points[0]"), first);
    EXPECT_EQ(layer->findByName("tray"), tray);
    // The search includes the node it starts from.
    EXPECT_EQ(tray->findByName("tray"), tray);
    EXPECT_EQ(tray->findByName("missing"), nullptr);
    tray->removeChild(first);
    EXPECT_NE(layer->findByName("points[0]"), first);
}

TEST_F(NodeTest, RemovalDetachesAtOnceAndFreesAtTheEndOfTheTick) {
    Layer* layer = runScene();
    bool destroyed = false;
    Probe* probe = layer->addChild(std::make_unique<Probe>(&destroyed));
    Sprite* grandchild = addBox(*probe, "grandchild");
    EXPECT_TRUE(grandchild->isRunning());
    probe->runAction(moveBy(1, {10, 0}));
    grandchild->runAction(moveBy(1, {10, 0}));

    // Only the tree lets go here. The probe and the grandchild it owns stay allocated until the
    // tick ends, which is why both pointers may still be read below.
    probe->removeFromParent();
    EXPECT_EQ(probe->parent(), nullptr);
    EXPECT_TRUE(layer->children().empty());
    EXPECT_FALSE(probe->isRunning());
    EXPECT_FALSE(grandchild->isRunning());
    EXPECT_EQ(probe->numberOfRunningActions(), 0);
    EXPECT_EQ(grandchild->numberOfRunningActions(), 0);
    EXPECT_FALSE(destroyed);
    director().tick(0.1);
    EXPECT_TRUE(destroyed);
}

TEST_F(NodeTest, AChildAddedToARunningParentEntersAndRuns) {
    Layer* layer = runScene();
    auto lateSprite = Sprite::createWithRect({4, 4});
    // The action is given before the sprite has a parent, and must start stepping once the sprite
    // enters: half of a one-second move by 100 gives 50.
    lateSprite->runAction(moveBy(1, {100, 0}));
    Sprite* late = layer->addChild(std::move(lateSprite));
    EXPECT_TRUE(late->isRunning());
    director().tick(0.5);
    EXPECT_EQ(late->position().x, 50);
}

TEST_F(NodeTest, DescribeGivesTheDumpLine) {
    Sprite* s = addBox(*runScene(), "appleItem");
    s->setPosition(12.3456f, -0.5f);
    s->setScale(1, 2);
    s->setRotation(-90);
    s->setOpacity(128);
    s->setVisible(false);
    // Numbers are rounded to three decimals, so 12.3456 prints as 12.346. World equals pos here
    // because the layer neither moves nor scales its child.
    EXPECT_EQ(s->describe(),
              "appleItem pos=12.346,-0.500 scale=1.000,2.000 rot=-90.000 opacity=128 visible=0 tag=-1 "
              "world=12.346,-0.500");
    s->setTag(11);
    s->setVisible(true);
    s->setPosition(0, 0);
    EXPECT_EQ(s->describe(),
              "appleItem pos=0.000,0.000 scale=1.000,2.000 rot=-90.000 opacity=128 visible=1 tag=11 world=0.000,0.000");
}

// world= is the node's position after every parent's move, scale and turn (its own
// scale and turn play no part), in design points.
TEST_F(NodeTest, DescribeEndsWithThePositionOnScreen) {
    Layer* layer = runScene();
    Sprite* tray = addBox(*layer, "tray", {100, 40});
    // With the default centre anchor, the tray's local origin would not lie at its position, and
    // the sums below would shift by half its size.
    tray->setAnchorPoint({0, 0});
    tray->setPosition(200, 300);
    tray->setScale(2);
    Sprite* tool = addBox(*tray, "tool", {10, 10}, {10, 5});
    tool->setScale(3);
    tool->setRotation(45);
    // The tool's (10, 5) doubles to (20, 10) and is added to (200, 300).
    EXPECT_EQ(tool->describe().substr(tool->describe().find(" world=")), " world=220.000,310.000");
    // A quarter turn of the tray, clockwise on screen: its x axis now points down.
    tray->setRotation(90);
    // The scaled offset (20, 10) turns clockwise into (10, -20), as y points up, giving (210,
    // 280).
    EXPECT_EQ(tool->describe().substr(tool->describe().find(" world=")), " world=210.000,280.000");
    // An unparented node is its own world.
    auto loose = Sprite::createWithRect({4, 4});
    loose->setPosition(-1, 2);
    // A node without a name prints "-" in its place.
    EXPECT_EQ(loose->describe(), "- pos=-1.000,2.000 scale=1.000,1.000 rot=0.000 opacity=255 visible=1 tag=-1 "
                                 "world=-1.000,2.000");
}

}  // namespace
