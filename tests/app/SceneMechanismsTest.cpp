// The mechanisms every scene shares: placement, the touch point, hit and overlap tests,
// the host calls (exit dialog, links) with and without the host's methods, the
// celebration burst, the title music, and the scene registry.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/DemoScene.h"
#include "app/Layout.h"
#include "app/SceneSkeleton.h"
#include "app/SceneRegistry.h"
#include "scenes/GameScenes.h"
#include "app/SceneServices.h"
#include "app/Touch.h"
#include "engine/assets/AssetRoot.h"
#include "engine/audio/RecordingAudio.h"
#include "tests/app/AppTestSupport.h"

namespace {

using apptest::FreshWorld;

kite::Sprite* zone(kite::Node& parent, kite::Vec2 centre, kite::Size size, float scale = 1, float rotation = 0) {
    // RowState's other fields keep their defaults, and the image is left out, so a zone has a size
    // and a transform but nothing to draw. That is enough for hit and overlap tests and needs no
    // asset files.
    RowState state;
    state.scale = scale;
    state.rotation = rotation;
    return placeSprite(parent, {640, 960}, "zone", noImage(size), points(centre), 0, state);
}

using SceneMechanisms = FreshWorld;

// A scene whose creation can be told to fail, with members left to their initialisers.
class SkeletonProbe : public kite::Layer, public SceneSkeleton<SkeletonProbe> {
public:
    static constexpr const char* className = "SkeletonProbe";
    // One flag for the whole test program, not for each probe, so a test that sets it must put it
    // back or later creations fail too.
    static inline bool failInit = false;
    bool init() override {
        if (!kite::Layer::init() || failInit) return false;
        // The members are looked at inside init(), before anything could assign them. The result
        // starts out false, so it turns true only if init() got this far and found a null marker,
        // a false flag and a zero counter.
        sawZeroedMembers = marker == nullptr && !flag && counter == 0;
        return true;
    }
    kite::Sprite* marker = nullptr;
    bool flag = false;
    int counter = 0;
    bool sawZeroedMembers = false;
};

TEST_F(SceneMechanisms, SkeletonBuildsNamedScenesAndFailedCreationGivesNothing) {
    // Set explicitly so that the first half does not depend on what an earlier test left in the
    // shared flag.
    SkeletonProbe::failInit = false;
    auto layer = SkeletonProbe::create();
    ASSERT_TRUE(layer);
    EXPECT_TRUE(layer->sawZeroedMembers);
    // A second finger never takes over a scene's gesture.
    EXPECT_EQ(layer->touchMode(), kite::TouchMode::OneGesture);
    // scene() goes one step beyond create(): it wraps the layer as the single child of a scene
    // that carries the layer's className.
    auto scene = SkeletonProbe::scene();
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->className(), "SkeletonProbe");
    ASSERT_EQ(scene->children().size(), 1u);
    EXPECT_NE(dynamic_cast<SkeletonProbe*>(scene->children()[0].get()), nullptr);

    // A failed init() has to come out of both entry points as an empty result: no half-built
    // layer, and no scene without its layer.
    SkeletonProbe::failInit = true;
    EXPECT_FALSE(SkeletonProbe::create());
    EXPECT_FALSE(SkeletonProbe::scene());
    SkeletonProbe::failInit = false;
}

TEST_F(SceneMechanisms, PlaceSpriteAppliesEveryPartOfTheInitialState) {
    kite::Layer parent;
    // The values differ from what a plain sprite would have, so a field that was not carried over
    // shows up. The opacity of 300 is deliberately above the top of the range.
    RowState state{.visible = false, .opacity = 300, .scale = 0.5f, .flipX = true, .rotation = 30, .tag = 7};
    kite::Sprite* s = placeSprite(parent, {640, 960}, "appleItem", noImage({40, 20}), points(100, 200), -3, state);
    ASSERT_EQ(s->parent(), &parent);
    EXPECT_EQ(s->name(), "appleItem");
    EXPECT_EQ(s->position(), kite::Vec2(100, 200));
    EXPECT_EQ(s->zOrder(), -3);
    EXPECT_FALSE(s->isVisible());
    // 300 is clamped to 255. Wrapping into eight bits would have given 44.
    EXPECT_EQ(s->opacity(), 255);
    // The state has a single scale, which must reach both axes.
    EXPECT_FLOAT_EQ(s->scaleX(), 0.5f);
    EXPECT_FLOAT_EQ(s->scaleY(), 0.5f);
    EXPECT_TRUE(s->isFlippedX());
    EXPECT_EQ(s->tag(), 7);
    EXPECT_FLOAT_EQ(s->rotation(), 30);
    // The size comes from the noImage row and is the unscaled one: 40 x 20, although the sprite is
    // drawn at half that.
    EXPECT_EQ(s->contentSize(), kite::Size(40, 20));
    EXPECT_FALSE(s->hasImage());
    // Rows are window fractions of the window size.
    EXPECT_EQ(windowPoint({640, 960}, {0.5, -0.25}), kite::Vec2(320, -240));
}

// A 100 x 50 zone at (200, 300): its box runs from (150, 275) to (250, 325).
TEST_F(SceneMechanisms, HitsCountTheEdgesOfTheBoxAsInside) {
    kite::Layer parent;
    // The three zones share centre and content size, so differing answers for one point can come
    // only from scale or rotation.
    kite::Sprite* plain = zone(parent, {200, 300}, {100, 50});
    // Scaling grows the box about its centre: 200 x 100, from (100, 250) to (300, 350).
    kite::Sprite* doubled = zone(parent, {200, 300}, {100, 50}, 2);
    // A quarter turn swaps the sides: 50 wide and 100 tall, from (175, 250) to (225, 350). The
    // point (150, 300) is therefore a hit on the plain zone and a miss on this one.
    kite::Sprite* turned = zone(parent, {200, 300}, {100, 50}, 1, 90);
    struct Case {
        const kite::Sprite* sprite;
        kite::Vec2 point;
        bool hit;
    };
    const Case cases[] = {
        {plain, {200, 300}, true},     {plain, {150, 300}, true},    {plain, {250, 325}, true},
        {plain, {150, 275}, true},     {plain, {149.9f, 300}, false}, {plain, {250.1f, 300}, false},
        {plain, {200, 325.1f}, false}, {plain, {200, 274.9f}, false},
        {doubled, {100, 250}, true},   {doubled, {300, 350}, true},  {doubled, {99.9f, 300}, false},
        {turned, {175, 250}, true},    {turned, {225, 350}, true},   {turned, {150, 300}, false},
        {nullptr, {200, 300}, false},
    };
    // The table's last row has no sprite at all: hits() must answer false for null instead of
    // reading through it.
    for (const Case& c : cases)
        EXPECT_EQ(hits(c.sprite, c.point), c.hit) << "point " << c.point.x << "," << c.point.y;
}

TEST_F(SceneMechanisms, BoxesThatOnlyTouchOverlap) {
    kite::Layer parent;
    kite::Sprite* a = zone(parent, {100, 100}, {100, 100});  // 50..150 both ways
    struct Case {
        kite::Vec2 centre;
        bool overlap;
    };
    // Each other zone is also 100 x 100, so centres exactly 100 apart on an axis touch. At x = 200
    // the other box starts at 150, where this one ends; at 200.5 it starts at 150.5 and leaves a
    // gap.
    const Case cases[] = {
        {{200, 100}, true},      // shares the right edge
        {{100, 0}, true},        // shares the bottom edge
        {{200, 200}, true},      // shares only a corner
        {{120, 120}, true},      // truly overlapping
        {{200.5f, 100}, false},  // a hair apart
        {{100, -0.5f}, false},
    };
    for (const Case& c : cases) {
        // Zones from earlier rows stay in the parent. They do not disturb the answer, because
        // overlaps() is asked about two given sprites, not about the parent's children.
        kite::Sprite* b = zone(parent, c.centre, {100, 100});
        EXPECT_EQ(overlaps(a, b), c.overlap) << "other at " << c.centre.x << "," << c.centre.y;
        // Asked both ways round, since the answer must not depend on which sprite comes first.
        EXPECT_EQ(overlaps(b, a), c.overlap) << "other at " << c.centre.x << "," << c.centre.y;
    }
    // A missing sprite on either side overlaps nothing.
    EXPECT_FALSE(overlaps(a, nullptr));
    EXPECT_FALSE(overlaps(nullptr, a));
}

// On a half-size surface every view pixel is two design points, y flipped.
TEST_F(SceneMechanisms, TouchPointIsOneTouchOfTheSetInDrawingCoordinates) {
    rendererInit(320, 480);
    std::vector<kite::Touch> several = {{5, {10, 20}}, {6, {300, 400}}, {7, {160, 240}}};
    kite::Vec2 p = touchPoint(several);
    // Which touch is picked is left open; the test only demands that it is a real one. An average
    // of the three, about (156.7, 220) in view pixels, would match none of them and fail.
    bool isOneOfThem = false;
    for (const kite::Touch& t : several) isOneOfThem = isOneOfThem || p == kite::director().convertToGL(t.location);
    EXPECT_TRUE(isOneOfThem) << p.x << "," << p.y;
    // Worked through: x is 10 * 2 = 20, and y is 960 - 20 * 2 = 920, because view pixels count
    // down from the top and design points up from the bottom.
    EXPECT_EQ(touchPoint({{1, {10, 20}}}), kite::Vec2(20, 920));
    // An empty set gives the origin instead of reading a first element that is not there.
    EXPECT_EQ(touchPoint({}), kite::Vec2(0, 0));
}

// Host calls through a scene: found → called once; missing → nothing happens at all.
// The link opens at once here: the parents' gate in front of it is tested on its own.
TEST_F(SceneMechanisms, HostCallsAreSilentWhenTheHostLacksTheMethod) {
    // missing lists the method names the recording host claims not to have; expected is the full
    // list of host lines, in order.
    struct Case {
        std::vector<std::string> missing;
        std::vector<std::string> expected;
    };
    const std::string dialogMissing = "host-missing com/tarnwell/plumora/Plumora.showExitDialog";
    const std::string linkMissing = "host-missing org/kite/engine/KiteActivity.openURL";
    // Built from appStoreUrl(), so the expected line follows the address the game uses instead of
    // repeating it.
    const std::string link = "host openURL " + appStoreUrl();
    const Case cases[] = {
        {{}, {"host showExitDialog", link}},
        {{"showExitDialog"}, {dialogMissing, link}},
        {{"openURL"}, {"host showExitDialog", linkMissing}},
        {{"showExitDialog", "openURL"}, {dialogMissing, linkMissing}},
    };
    for (const Case& c : cases) {
        // Every row starts from a reset director with its own bridge, so neither a scene nor a
        // host from the row before can add lines.
        kite::director().reset();
        setHostBridge(std::make_unique<RecordingHostBridge>(c.missing, RecordingHostBridge::Gate::Off));
        rendererInit(640, 960);
        kite::director().replaceScene(DemoScene::scene());
        // Lets the new scene run a frame before its pointer is kept and the log is cleared. What
        // is logged afterwards comes from the back key and the button.
        kite::director().tick(1.0 / 60);
        kite::Scene* scene = kite::director().runningScene();
        kite::eventLog().clear();

        // The back key is the exit-dialog half of the row, the button below it the link half.
        // Expected lists them in this order.
        kite::director().backKey();
        kite::director().tick(1.0 / 60);
        // The button is known by its design point, but the director takes touches in view pixels.
        // On this full-size surface only y changes: 960 - 96 = 864.
        kite::Vec2 button = kite::director().convertToView({320, 96});
        kite::director().touchesBegan({{1, button}});
        kite::director().tick(1.0 / 60);
        kite::director().touchesEnded({{1, button}});
        kite::director().tick(1.0 / 60);

        // The prefix has no trailing space on purpose: it catches both the "host " lines of calls
        // that went through and the "host-missing" lines of those that did not.
        std::vector<std::string> host = apptest::linesStarting(apptest::loggedLines(), "host");
        EXPECT_EQ(host, c.expected) << c.missing.size() << " missing";
        // Neither a call nor a missing method may move the game to another scene.
        EXPECT_EQ(kite::director().runningScene(), scene);
        EXPECT_TRUE(apptest::linesStarting(apptest::loggedLines(), "error").empty());
    }
}

TEST_F(SceneMechanisms, RecordingHostAnswersOnlyTheExactClassNameAndSignature) {
    RecordingHostBridge host;
    struct Case {
        const char *classPath, *name, *signature;
        bool found;
    };
    // The first two rows are the calls the game makes. The next two swap the classes, the fifth
    // keeps class and name but drops the String argument from the JNI signature, and the last asks
    // for a method this host does not know.
    const Case cases[] = {
        {kExitDialogClass, "showExitDialog", "()V", true},
        {kEngineActivityClass, "openURL", "(Ljava/lang/String;)V", true},
        {kEngineActivityClass, "showExitDialog", "()V", false},
        {kExitDialogClass, "openURL", "(Ljava/lang/String;)V", false},
        {kEngineActivityClass, "openURL", "()V", false},
        {kExitDialogClass, "vibrate", "()V", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(host.findStaticMethod(c.classPath, c.name, c.signature).has_value(), c.found)
            << c.classPath << "." << c.name << c.signature;
}

TEST_F(SceneMechanisms, TitleMusicRestartsFromTheTopAtSixTenthsVolume) {
    kite::Audio& audio = kite::director().audio();
    // Music and a looping effect are started first so that the restart has something to stop.
    // Clearing the log then removes their own lines.
    audio.playMusic("sounds/kid.wav", true);
    audio.playEffect("sounds/Baby Cry-1.wav", true);
    kite::eventLog().clear();
    restartTitleMusic();
    // The whole log is compared, so order counts as well: effects stop, the old music stops, the
    // new one starts looping, and the volume is set after the start.
    const std::vector<std::string> expected = {"sfx-stop-all", "music-stop", "music sounds/backgruondmusic.mp3 loop=1",
                                               "music-volume 0.600"};
    EXPECT_EQ(apptest::loggedLines(), expected);
}

// A burst definition of our own: particles fly out fast from the emitter's position,
// two or more each tick.
constexpr const char* kBurstPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>maxParticles</key><integer>300</integer>
<key>duration</key><real>-1</real>
<key>emitterType</key><integer>0</integer>
<key>particleLifespan</key><real>2</real>
<key>particleLifespanVariance</key><real>0</real>
<key>speed</key><real>300</real>
<key>speedVariance</key><real>0</real>
<key>angle</key><real>90</real>
<key>angleVariance</key><real>180</real>
<key>sourcePositionVariancex</key><real>0</real>
<key>sourcePositionVariancey</key><real>0</real>
<key>startParticleSize</key><real>8</real>
<key>finishParticleSize</key><real>8</real>
</dict></plist>
)";

// Distance of the outermost particle from the middle of the 640 x 960 design, where the burst is
// placed. It is 0 when there are no particles, so callers check the count first; otherwise an
// empty burst would pass as a tight one.
float farthestFromCentre(const kite::ParticleSystem& burst) {
    float farthest = 0;
    for (const kite::Particle& p : burst.particles())
        farthest = std::max(farthest, (p.pos - kite::Vec2(320, 480)).length());
    return farthest;
}

TEST_F(SceneMechanisms, CelebrationIsSilentUntilCelebratedAndRestartsFromTheCentre) {
    apptest::TempDir dir;
    dir.write("fx/burst.plist", kBurstPlist);
    kite::assets().setRoot(dir.path());
    rendererInit(640, 960);
    auto scene = std::make_unique<kite::Scene>();
    scene->setClassName("BurstTest");
    // The scene owns the layer and the layer owns the burst. The raw pointers stay usable after
    // the scene is moved into the director, for as long as that scene lives.
    kite::Layer* layer = scene->addChild(std::make_unique<kite::Layer>());
    kite::ParticleSystem* burst = createCelebration(*layer, "fx/burst.plist", 0.7f, 15, 2, 3);
    kite::director().replaceScene(std::move(scene));
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->name(), "celebration");
    EXPECT_EQ(burst->position(), kite::Vec2(320, 480));
    EXPECT_FLOAT_EQ(burst->scale(), 0.7f);
    EXPECT_EQ(burst->zOrder(), 15);
    EXPECT_FLOAT_EQ(burst->definition().lifespan, 2);
    // The file says -1; the 3 passed as the last argument replaces it.
    EXPECT_FLOAT_EQ(burst->definition().duration, 3);

    // Half a second of frames without celebrate(): merely creating the burst must not emit
    // anything.
    for (int i = 0; i < 30; ++i) kite::director().tick(1.0 / 60);
    EXPECT_EQ(burst->particleCount(), 0);

    celebrate(burst);
    // One second is inside both the 2 second lifespan and the 3 second duration, so the first
    // particles are still alive when they are measured.
    for (int i = 0; i < 60; ++i) kite::director().tick(1.0 / 60);
    ASSERT_GT(burst->particleCount(), 0);
    // A second at 300 points a second (210 at the burst's scale): the first particles
    // are far out by now.
    EXPECT_GT(farthestFromCentre(*burst), 100);

    // Celebrating again in mid-burst must drop the particles already far out. In one tick a new
    // one covers 300 / 60 = 5 points, 3.5 at scale 0.7, so a leftover from the first burst would
    // break the limit of 12.
    celebrate(burst);
    kite::director().tick(1.0 / 60);
    ASSERT_GT(burst->particleCount(), 0);
    EXPECT_LT(farthestFromCentre(*burst), 12);
}

TEST_F(SceneMechanisms, CelebrationKeepsTheFilesDurationUnlessOneIsGiven) {
    apptest::TempDir dir;
    dir.write("fx/burst.plist", kBurstPlist);
    kite::assets().setRoot(dir.path());
    kite::Layer layer;
    // With no duration argument the file's -1 stays. The lifespan of 0 is taken literally and
    // replaces the file's 2; it does not mean "keep the file's value".
    kite::ParticleSystem* fromFile = createCelebration(layer, "fx/burst.plist", 0.5f, 0, 0);
    kite::ParticleSystem* given = createCelebration(layer, "fx/burst.plist", 0.9f, 15, 0.3f, 0.1f);
    EXPECT_FLOAT_EQ(fromFile->definition().duration, -1);
    EXPECT_FLOAT_EQ(fromFile->definition().lifespan, 0);
    EXPECT_FLOAT_EQ(given->definition().duration, 0.1f);
    EXPECT_FLOAT_EQ(given->definition().lifespan, 0.3f);
}

TEST_F(SceneMechanisms, CelebrationFromAMissingFileNeitherCrashesNorShows) {
    apptest::TempDir dir;
    // The asset root is an empty folder, so the definition cannot be found.
    kite::assets().setRoot(dir.path());
    kite::Layer layer;
    kite::ParticleSystem* burst = createCelebration(layer, "particles/none.plist", 1, 0, 1);
    // The caller still gets a particle system, so scenes can keep the pointer and celebrate it
    // without checking whether the file loaded.
    ASSERT_NE(burst, nullptr);
    celebrate(burst);
    celebrate(nullptr);
    // The failure is not swallowed: it leaves an error line on the log.
    EXPECT_FALSE(apptest::linesStarting(apptest::loggedLines(), "error").empty());
}

TEST_F(SceneMechanisms, TheRegistryHoldsTheChainsScenesAndEachBuildsAndRuns) {
    registerGameScenes();
    SceneRegistry& registry = SceneRegistry::instance();
    // Exactly the game's nine classes (and the tests' own demo scene), the surgery being
    // visited twice in the chain of ten.
    std::vector<std::string> expected;
    // Collects each class name once, so the chain's ten visits come down to nine names.
    for (const ChainVisit& visit : gameSceneChain())
        if (std::find(expected.begin(), expected.end(), visit.className) == expected.end())
            expected.push_back(visit.className);
    EXPECT_EQ(gameSceneChain().size(), 10u);
    EXPECT_EQ(expected.size(), 9u);
    expected.push_back(DemoScene::className);
    // names() is compared as a list, so it must come back in ascending order and without extras.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(registry.names(), expected);
    for (const std::string& name : registry.names()) {
        // Each scene is built in a reset director, so a failure belongs to the scene named in the
        // message and not to what ran before it.
        kite::director().reset();
        rendererInit(640, 960);
        std::unique_ptr<kite::Scene> scene = registry.make(name);
        ASSERT_NE(scene, nullptr) << name;
        EXPECT_EQ(scene->className(), name);
        kite::director().replaceScene(std::move(scene));
        // A second and a half of frames, so that more than the first frame gets run. A scene may
        // have moved on by then, which is why only the presence of a running scene is checked.
        for (int i = 0; i < 90; ++i) kite::director().tick(1.0 / 60);
        ASSERT_NE(kite::director().runningScene(), nullptr) << name;
    }
}

TEST_F(SceneMechanisms, AClassNobodyRegisteredIsOneErrorLineAndNoScene) {
    rendererInit(640, 960);
    kite::eventLog().clear();
    EXPECT_EQ(SceneRegistry::instance().make("NoSuchSceneAnywhere"), nullptr);
    // Counted by prefix and expected exactly once: the failure is reported, and not repeated.
    EXPECT_EQ(apptest::linesStarting(apptest::loggedLines(), "error scene: no scene class NoSuchSceneAnywhere").size(),
              1u);
    // The running scene goes on.
    EXPECT_EQ(kite::director().runningScene()->className(), "MainScene");
}

}  // namespace
