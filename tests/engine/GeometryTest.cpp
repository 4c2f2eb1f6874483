// Bounding boxes under anchor, scale and rotation (layers included), edge-inclusive
// hits and overlaps, and conversions through a parent chain.
#include "tests/engine/EngineTestSupport.h"

using namespace kite;

namespace {

using GeometryTest = kite::testing::EngineTest;

// One row of the box tables. Rotation is in degrees, clockwise when positive, and box is given as
// x, y, width, height with its origin at the bottom left.
struct BoxCase {
    const char* label;
    Vec2 anchor;
    float scaleX, scaleY, rotation;
    Rect box;
};

// The anchor is the point of the content that lands on the position, and the one it scales and
// turns about. By default that gives x = 200 - 0.5 * 100 = 150 and y = 300 - 0.5 * 50 = 275. A
// clockwise quarter turn about the bottom-left corner sends (x, y) to (y, -x), so the content
// covers 200 to 250 across and 200 to 300 up.
TEST_F(GeometryTest, BoundingBoxCoversTheTransformedContent) {
    // A 100 x 50 node placed at (200, 300).
    const BoxCase cases[] = {
        {"default anchor", {0.5f, 0.5f}, 1, 1, 0, {150, 275, 100, 50}},
        {"anchor bottom-left", {0, 0}, 1, 1, 0, {200, 300, 100, 50}},
        {"anchor top-right", {1, 1}, 1, 1, 0, {100, 250, 100, 50}},
        {"uniform scale", {0.5f, 0.5f}, 2, 2, 0, {100, 250, 200, 100}},
        {"per-axis scale", {0, 0}, 2, 0.5f, 0, {200, 300, 200, 25}},
        {"mirrored", {0.5f, 0.5f}, -1, 1, 0, {150, 275, 100, 50}},
        {"quarter turn", {0.5f, 0.5f}, 1, 1, 90, {175, 250, 50, 100}},
        {"quarter turn about a corner", {0, 0}, 1, 1, 90, {200, 200, 50, 100}},
        {"quarter turn back", {0, 0}, 1, 1, -90, {150, 300, 50, 100}},
        {"half turn about a corner", {0, 0}, 1, 1, 180, {100, 250, 100, 50}},
        {"scaled and turned", {0.5f, 0.5f}, 2, 1, 270, {175, 200, 50, 200}},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.label);
        Node n;
        n.setContentSize({100, 50});
        n.setPosition(200, 300);
        n.setAnchorPoint(c.anchor);
        n.setScale(c.scaleX, c.scaleY);
        n.setRotation(c.rotation);
        EXPECT_EQ(n.boundingBox(), c.box);
    }
}

TEST_F(GeometryTest, AnEighthTurnWidensTheBox) {
    Node n;
    n.setContentSize({100, 100});
    n.setPosition(0, 0);
    n.setRotation(45);
    Rect box = n.boundingBox();
    // The diagonal of the square, 100 times the root of 2, which has no exact float; hence the
    // tolerances.
    EXPECT_NEAR(box.size.width, 141.421f, 1e-3);
    EXPECT_NEAR(box.size.height, 141.421f, 1e-3);
    EXPECT_NEAR(box.midX(), 0, 1e-4);
    EXPECT_NEAR(box.midY(), 0, 1e-4);
}

// A layer's position sets its bottom-left corner, while scale and rotation still work about its
// centre, (320, 480). Doubled, it starts at 320 - 640 = -320 and 480 - 960 = -480; after a quarter
// turn it is 960 x 640 and starts at (-160, 160).
TEST_F(GeometryTest, LayersArePlacedByTheirCornerAndTurnAboutTheirCentre) {
    const BoxCase cases[] = {
        {"unmoved", {}, 1, 1, 0, {0, 0, 640, 960}},
        {"zoomed about the screen centre", {}, 2, 2, 0, {-320, -480, 1280, 1920}},
        {"shrunk", {}, 0.5f, 0.5f, 0, {160, 240, 320, 480}},
        {"turned about the screen centre", {}, 1, 1, 90, {-160, 160, 960, 640}},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.label);
        Layer layer;
        layer.setScale(c.scaleX, c.scaleY);
        layer.setRotation(c.rotation);
        EXPECT_EQ(layer.contentSize(), Size(640, 960));
        // The anchor reads as the centre, though it plays no part in where an unscaled layer is
        // placed.
        EXPECT_EQ(layer.anchorPoint(), Vec2(0.5f, 0.5f));
        EXPECT_EQ(layer.boundingBox(), c.box);
    }
    // Scenes are placed by their corner too: by the anchor, this box would start at (-310, -460).
    Scene moved;
    moved.setPosition(10, 20);
    EXPECT_EQ(moved.boundingBox(), Rect(10, 20, 640, 960));
}

// The lower and the upper edges both count, so a point on the border between two neighbouring
// boxes hits both.
TEST_F(GeometryTest, HitsIncludeTheEdgesOfTheBox) {
    Node n;
    n.setContentSize({100, 50});
    n.setPosition(200, 300);  // box (150, 275) to (250, 325)
    struct Case {
        Vec2 point;
        bool hit;
    } cases[] = {{{200, 300}, true},    {{150, 275}, true},   {{250, 325}, true},  {{150, 300}, true},
                 {{200, 325}, true},    {{149.99f, 300}, false}, {{250.01f, 300}, false},
                 {{200, 274.99f}, false}, {{200, 325.01f}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(n.boundingBox().containsPoint(c.point), c.hit) << c.point.x << "," << c.point.y;
}

// A shared edge is enough, and so is a single shared corner, as at (10, 10); a gap of 0.01 is not.
TEST_F(GeometryTest, BoxesThatOnlyTouchOverlap) {
    Node a;
    a.setContentSize({10, 10});
    a.setAnchorPoint({0, 0});
    a.setPosition(0, 0);
    struct Case {
        Vec2 at;
        bool overlaps;
    } cases[] = {{{5, 5}, true},   {{10, 0}, true},   {{0, 10}, true},  {{10, 10}, true},  {{-10, -10}, true},
                 {{10.01f, 0}, false}, {{0, -10.01f}, false}, {{-10.01f, 5}, false}};
    for (const Case& c : cases) {
        Node b;
        b.setContentSize({10, 10});
        b.setAnchorPoint({0, 0});
        b.setPosition(c.at);
        EXPECT_EQ(a.boundingBox().intersectsRect(b.boundingBox()), c.overlaps) << c.at.x << "," << c.at.y;
        // Asked the other way round as well, since the answer must not depend on which box is
        // asked.
        EXPECT_EQ(b.boundingBox().intersectsRect(a.boundingBox()), c.overlaps);
    }
}

// The child's corner (0, 0) sits at (5, -5) in the parent, as its centre is at (10, 0). Scaling by
// 2 makes that (10, -10), the clockwise quarter turn (-10, -10), the parent's position (90, 90)
// and the root's (95, 90).
TEST_F(GeometryTest, ConversionsGoThroughTheWholeParentChain) {
    Layer root;
    root.setPosition(5, 0);
    Node* parent = root.addChild(std::make_unique<Node>());
    parent->setPosition(100, 100);
    parent->setScale(2);
    parent->setRotation(90);
    Node* child = parent->addChild(std::make_unique<Node>());
    child->setContentSize({10, 10});
    child->setPosition(10, 0);
    struct Case {
        Vec2 local, world;
    } cases[] = {{{0, 0}, {95, 90}}, {{10, 10}, {115, 70}}, {{5, 5}, {105, 80}}, {{10, 0}, {95, 70}}};
    for (const Case& c : cases) {
        EXPECT_EQ(child->convertToWorldSpace(c.local), c.world);
        EXPECT_EQ(child->convertToNodeSpace(c.world), c.local);
    }
    // Unturned chains stay exact as well: a child's own box centre lands on its position.
    Node* flat = root.addChild(std::make_unique<Node>());
    flat->setPosition(33.25f, 17.5f);
    flat->setScale(0.5f);
    Node* leaf = flat->addChild(std::make_unique<Node>());
    leaf->setContentSize({20, 40});
    leaf->setPosition(8, -4);
    // The leaf's position is halved by its parent's scale, from (8, -4) to (4, -2), before the
    // positions of the parent and the root are added.
    EXPECT_EQ(leaf->convertToWorldSpace({10, 20}), Vec2(5 + 33.25f + 4, 17.5f - 2));
}

}  // namespace
