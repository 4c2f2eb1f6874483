// Texture memory: the cache's budget, releasing what no scene needs once a scene runs
// alone, and decoding ahead of use (prefetch) on a job runner the test controls, so
// nothing here depends on thread timing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "engine/assets/AssetMemory.h"
#include "engine/base/JobRunner.h"
#include "engine/director/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/TempAssetRoot.h"

namespace kite {
namespace {

using ::testing::HasSubstr;

// Keeps posted jobs until the test runs them (or never does).
class ManualRunner : public JobRunner {
public:
    // Nothing runs here, so a test can look at the cache between the prefetch and the decoding it
    // asked for.
    void post(std::function<void()> job) override { jobs_.push_back(std::move(job)); }
    // The queue is moved out before the first job runs, so a job that posts another neither
    // disturbs the loop nor runs in this call; the new one waits for the next.
    void runAll() {
        std::vector<std::function<void()>> jobs = std::move(jobs_);
        // A moved-from vector is valid but its content is unspecified; clearing it makes the queue
        // certainly empty.
        jobs_.clear();
        for (auto& job : jobs) job();
    }
    // Needs a queued job, as front() on an empty vector is undefined; callers check queued()
    // first. The job leaves the queue before it runs, so it may post in turn.
    void runFirst() {
        std::function<void()> job = std::move(jobs_.front());
        jobs_.erase(jobs_.begin());
        job();
    }
    size_t queued() const { return jobs_.size(); }

private:
    std::vector<std::function<void()>> jobs_;
};

// The director is one object for the whole process, so it is reset on both sides of each test,
// inside the lifetime of the temporary asset root.
class TextureMemory : public testing::TempAssetRoot {
protected:
    void SetUp() override {
        testing::TempAssetRoot::SetUp();
        Director::instance().reset();
    }
    void TearDown() override {
        // The director goes first, while the cache is still filled: sprites in a scene it still
        // held would otherwise point at textures the base class has just cleared.
        Director::instance().reset();
        testing::TempAssetRoot::TearDown();
    }
    // A running scene of one layer with a sprite of each picture; its use mark is the
    // one started just before, as the scene registry does.
    static std::unique_ptr<Scene> sceneShowing(const std::vector<std::string>& pictures) {
        // Must come before the sprites, whose pictures are loaded or found again under this mark.
        // Begun after them, the mark would make the scene's own pictures look older than the
        // scene.
        textureCache().beginUseMark();
        auto layer = std::make_unique<Layer>();
        for (const std::string& p : pictures) layer->addChild(Sprite::create(p));
        auto scene = std::make_unique<Scene>();
        scene->setClassName("Shows");
        scene->addChild(std::move(layer));
        return scene;
    }
};

// Two scenes share one picture and one failed file. The first scene's own picture, and a sheet
// loaded while it ran, must outlast the fade and then go; what the second scene asked for must
// stay.
TEST_F(TextureMemory, PicturesOnlyTheScenesBeforeUsedGoOnceTheNewSceneRunsAlone) {
    writePng("a/old.png", 8, 8);
    writePng("a/shared.png", 4, 4);
    writePng("b/new.png", 2, 2);
    writePng("a/frames.png", 8, 8);
    // The frame list names no texture; the sheet's picture is the PNG of the same name beside it,
    // which the checks below look up as a/frames.png.
    write("a/frames.plist", testing::plistDocument(
                                "<dict><key>frames</key><dict><key>f1</key><dict><key>x</key><integer>0</integer>"
                                "<key>y</key><integer>0</integer><key>width</key><integer>8</integer>"
                                "<key>height</key><integer>8</integer></dict></dict></dict>"));
    Director& director = Director::instance();
    director.runWithScene(sceneShowing({"a/old.png", "a/shared.png", "a/absent.png"}));
    // Loaded after the first scene was built but before the next mark, so the sheet counts as
    // belonging to the first scene although no sprite shows it.
    spriteFrameCache().addSpriteFramesWithFile("a/frames.plist");
    director.tick(1.0 / 60);
    // Stands in for an upload, as no renderer runs here. On release the name must be handed over
    // for deletion, which takeRetiredGlNames shows further down.
    textureCache().find("a/old.png")->glName = 42;
    // The absent picture has already been reported by now; an equal count at the end shows that
    // the second scene's request for it added no line.
    const size_t errorsBefore = errors().size();

    // The argument is built before replaceScene is entered, so the second scene's mark is begun
    // while the first scene is still running.
    director.replaceScene(sceneShowing({"a/shared.png", "b/new.png", "a/absent.png"}), {TransitionType::Fade, 1});
    director.tick(1.0 / 60);
    // While the old scene still shows, its pictures stay.
    EXPECT_NE(textureCache().find("a/old.png"), nullptr);
    // With the tick above this makes 61 steps of 1/60 s, just past the one-second fade, so the old
    // scene is gone and the release has happened.
    for (int i = 0; i < 60; ++i) director.tick(1.0 / 60);

    EXPECT_EQ(textureCache().find("a/old.png"), nullptr);
    EXPECT_EQ(textureCache().find("a/frames.png"), nullptr);
    EXPECT_FALSE(spriteFrameCache().has("f1")) << "frames of a released sheet go with it";
    EXPECT_NE(textureCache().find("a/shared.png"), nullptr);
    EXPECT_NE(textureCache().find("b/new.png"), nullptr);
    // A failed file keeps its checker, so it is still reported once only.
    EXPECT_TRUE(textureCache().find("a/absent.png")->missing);
    EXPECT_EQ(errors().size(), errorsBefore) << errorText();
    std::vector<std::pair<uint32_t, uint64_t>> retired = textureCache().takeRetiredGlNames();
    // Two textures were released, but the sheet's was never given a name, so just the 42 is handed
    // over.
    ASSERT_EQ(retired.size(), 1u);
    EXPECT_EQ(retired[0].first, 42u);
    // 64 bytes for the shared picture, 16 for the new one and 16384 for the 64 x 64 checker: 16464
    // in all.
    EXPECT_EQ(textureCache().bytesInUse(), size_t(4 * 4 * 4 + 2 * 2 * 4 + 64 * 64 * 4));

    // The sheet loads again when a later scene asks for it.
    EXPECT_TRUE(spriteFrameCache().addSpriteFramesWithFile("a/frames.plist"));
    EXPECT_TRUE(spriteFrameCache().has("f1"));
}

// Both scenes carry the same mark, so the first one's picture is not older than the second scene
// and cannot be told from what that scene needs. Keeping it is the cautious outcome.
TEST_F(TextureMemory, ScenesMadeWithoutANewMarkReleaseNothing) {
    writePng("a/one.png", 2, 2);
    writePng("a/two.png", 2, 2);
    Director& director = Director::instance();
    auto first = sceneShowing({"a/one.png"});
    director.runWithScene(std::move(first));
    director.tick(1.0 / 60);
    // Built without beginUseMark: the new scene carries the old mark.
    auto layer = std::make_unique<Layer>();
    layer->addChild(Sprite::create("a/two.png"));
    auto second = std::make_unique<Scene>();
    second->addChild(std::move(layer));
    director.replaceScene(std::move(second));
    director.tick(1.0 / 60);
    EXPECT_NE(textureCache().find("a/one.png"), nullptr);
}

TEST_F(TextureMemory, AMarkStartedDuringABuildReleasesNothingThatBuildLoaded) {
    writePng("a/early.png", 2, 2);
    writePng("a/late.png", 2, 2);
    Director& director = Director::instance();
    director.runWithScene(sceneShowing({}));
    director.tick(1.0 / 60);
    // Kept because the nested mark below replaces it as the current one.
    const uint64_t mark = textureCache().beginUseMark();
    auto layer = std::make_unique<Layer>();
    layer->addChild(Sprite::create("a/early.png"));
    // A nested builder (a sub-layer made through a scene skeleton) starts its own mark.
    textureCache().beginUseMark();
    layer->addChild(Sprite::create("a/late.png"));
    auto scene = std::make_unique<Scene>();
    scene->addChild(std::move(layer));
    // Sets the scene back to the mark its build began with. Judged by the nested mark instead,
    // early.png would be older than the scene and be released while a sprite still shows it.
    scene->buildStartedAt(mark);
    director.replaceScene(std::move(scene));
    director.tick(1.0 / 60);
    EXPECT_NE(textureCache().find("a/early.png"), nullptr);
    EXPECT_NE(textureCache().find("a/late.png"), nullptr);
}

// A cached definition outlives the scene that used it and holds a plain pointer to its texture.
// Releasing that texture with the scene would leave the pointer dangling.
TEST_F(TextureMemory, ParticleDefinitionsKeepTheirTextures) {
    writePng("p/spark.png", 4, 4);
    // The texture name is taken relative to the definition's own folder, so spark.png means
    // p/spark.png.
    write("p/burst.plist", testing::plistDocument("<dict><key>maxParticles</key><integer>5</integer>"
                                                  "<key>particleLifespan</key><real>1</real>"
                                                  "<key>textureFileName</key><string>spark.png</string></dict>"));
    Director& director = Director::instance();
    textureCache().beginUseMark();
    auto layer = std::make_unique<Layer>();
    layer->addChild(ParticleSystem::create("p/burst.plist"));
    auto scene = std::make_unique<Scene>();
    scene->addChild(std::move(layer));
    director.runWithScene(std::move(scene));
    director.tick(1.0 / 60);
    director.replaceScene(sceneShowing({}));
    director.tick(1.0 / 60);
    EXPECT_NE(textureCache().find("p/spark.png"), nullptr);
    EXPECT_EQ(particleDefinitions().get("p/burst.plist")->texture, textureCache().find("p/spark.png"));
}

TEST_F(TextureMemory, APackOverTheBudgetShowsStandInsWithOneErrorLine) {
    for (const char* p : {"big/1.png", "big/2.png", "big/3.png", "big/4.png"}) writePng(p, 32, 32);
    // Room for two 32 x 32 pictures (4 KB each) and a little more.
    textureCache().setBudget(10 * 1024);
    std::vector<const Texture*> got;
    for (const char* p : {"big/1.png", "big/2.png", "big/3.png", "big/4.png"}) got.push_back(textureCache().get(p));
    EXPECT_FALSE(got[0]->missing);
    EXPECT_FALSE(got[1]->missing);
    // Two pictures take 8192 of the 10240 bytes; a third would bring the total to 12288, so it is
    // refused, and so is the fourth.
    EXPECT_TRUE(got[2]->missing && got[2]->overBudget);
    EXPECT_TRUE(got[3]->missing && got[3]->overBudget);
    ASSERT_EQ(errors().size(), 1u) << errorText();
    EXPECT_THAT(errors()[0], HasSubstr("texture memory budget"));
    EXPECT_THAT(errors()[0], HasSubstr("\"big/3.png\""));
    // Checkers are made even when the budget is spent, so the total may pass it by their size,
    // here two of 16384 bytes.
    EXPECT_LE(textureCache().bytesInUse(), textureCache().budget() + size_t(2 * 64 * 64 * 4));

    // Released, the refused pictures get their chance again; a new shortfall is a new line.
    releaseAssetsOlderThan(textureCache().beginUseMark());
    // Everything so far was asked for under an older mark, so all of it goes, the checkers of the
    // refused pictures included. The checker of a damaged file would stay.
    EXPECT_EQ(textureCache().bytesInUse(), 0u);
    EXPECT_FALSE(textureCache().get("big/3.png")->missing);
    EXPECT_FALSE(textureCache().get("big/4.png")->missing);
    // The order of asking decides who fits: numbers 3 and 4 now fill the 8192 bytes, and number 1,
    // which fitted before, is refused.
    EXPECT_TRUE(textureCache().get("big/1.png")->missing);
    EXPECT_EQ(errors().size(), 2u) << errorText();
}

// A header that claims a huge picture is a damaged file, not a full budget: one line
// saying so, kept through releases (a scene visited again says nothing new), and a
// prefetch of it holds no memory.
TEST_F(TextureMemory, APictureClaimingAHugeSizeIsTooLargeOnceNotOverTheBudget) {
    auto runner = std::make_shared<ManualRunner>();
    textureCache().setPrefetchRunner(runner);
    std::vector<uint8_t> png = pngBytes(4, 4);
    // The IHDR width and height follow the 8-byte signature and the chunk's length and type.
    for (int i = 0; i < 4; ++i) png[16 + size_t(i)] = png[20 + size_t(i)] = uint8_t(20000u >> (24 - 8 * i));
    // Both fields now read 00 00 4E 20, which is 20000. The chunk's checksum is left as it was,
    // yet the error expected below is about the size.
    write("huge.png", png);
    for (int visit = 0; visit < 3; ++visit) {
        textureCache().prefetch({"huge.png"});
        runner->runAll();
        EXPECT_EQ(textureCache().prefetched().heldBytes(), 0u);
        const Texture* texture = textureCache().get("huge.png");
        EXPECT_TRUE(texture->missing);
        EXPECT_FALSE(texture->overBudget);
        // Releases whatever may go between visits. The damaged file's checker must survive this,
        // or the next get would report the file again.
        releaseAssetsOlderThan(textureCache().beginUseMark());
    }
    ASSERT_EQ(errors().size(), 1u) << errorText();
    EXPECT_THAT(errors()[0], HasSubstr("asset: cannot decode \"huge.png\": picture too large (20000 x 20000"));
    textureCache().clear();
}

TEST_F(TextureMemory, APrefetchedPictureIsTheDecodedFileAndLogsNothing) {
    write("p/a.png", pngBytes(3, 2, 200, 100, 50));
    write("p/broken.png", std::string("no picture"));
    auto runner = std::make_shared<ManualRunner>();
    textureCache().setPrefetchRunner(runner);
    textureCache().prefetch({"p/a.png", "p/broken.png", "p/absent.png", "../out.png"});
    runner->runAll();
    EXPECT_TRUE(errors().empty()) << "a prefetch never logs:\n" << errorText();
    // Just p/a.png was decoded, at 3 x 2 pixels of 4 bytes; the damaged, absent and refused paths
    // hold nothing.
    EXPECT_EQ(textureCache().prefetched().heldBytes(), size_t(3 * 2 * 4));

    const Texture* a = textureCache().get("p/a.png");
    EXPECT_EQ(a->image.rgba, decodePng(pngBytes(3, 2, 200, 100, 50), nullptr)->rgba);
    // The get took the decoded picture over, so its bytes are no longer counted as held ahead of
    // use.
    EXPECT_EQ(textureCache().prefetched().heldBytes(), 0u);
    // What the prefetch could not do is done, and reported, the ordinary way.
    EXPECT_TRUE(textureCache().get("p/broken.png")->missing);
    EXPECT_TRUE(textureCache().get("p/absent.png")->missing);
    EXPECT_TRUE(textureCache().get("../out.png")->missing);
    EXPECT_EQ(errors().size(), 3u) << errorText();
}

// The game never waits for a queued job: it decodes the picture itself, and the late job must
// notice that and leave no second copy behind.
TEST_F(TextureMemory, APictureAskedForBeforeItsJobRanIsDecodedByTheGameAndTheJobSkips) {
    writePng("p/a.png", 2, 2);
    auto runner = std::make_shared<ManualRunner>();
    textureCache().setPrefetchRunner(runner);
    textureCache().prefetch({"p/a.png"});
    ASSERT_EQ(runner->queued(), 1u);
    EXPECT_FALSE(textureCache().get("p/a.png")->missing);
    runner->runAll();
    EXPECT_EQ(textureCache().prefetched().heldBytes(), 0u);
    EXPECT_FALSE(textureCache().prefetched().pending("p/a.png"));
}

TEST_F(TextureMemory, PrefetchSkipsWhatIsCachedAndHoldsNoMoreThanTheBudgetLeaves) {
    writePng("p/cached.png", 2, 2);
    writePng("p/fits.png", 16, 16);
    writePng("p/too-big.png", 64, 64);
    textureCache().get("p/cached.png");
    // The budget is 1140 bytes, of which the cached picture uses 16. The 1024 of p/fits.png fit in
    // the remaining 1124; the 16384 of p/too-big.png do not.
    textureCache().setBudget(16 * 16 * 4 + 2 * 2 * 4 + 100);
    auto runner = std::make_shared<InlineJobRunner>();
    textureCache().setPrefetchRunner(runner);
    textureCache().prefetch({"p/cached.png", "p/fits.png", "p/too-big.png"});
    EXPECT_FALSE(textureCache().prefetched().pending("p/cached.png"));
    EXPECT_EQ(textureCache().prefetched().heldBytes(), size_t(16 * 16 * 4));

    // Asked for again under a newer mark, it outlives the drop of older ones; left over
    // when a later scene settles, it goes.
    const uint64_t next = textureCache().beginUseMark();
    textureCache().prefetch({"p/fits.png"});
    textureCache().dropPrefetchedOlderThan(next);
    // The job ran long ago, so pending covers a picture that is decoded and waiting as well as one
    // still queued.
    EXPECT_TRUE(textureCache().prefetched().pending("p/fits.png"));
    textureCache().dropPrefetchedOlderThan(textureCache().beginUseMark());
    EXPECT_EQ(textureCache().prefetched().heldBytes(), 0u);
    EXPECT_FALSE(textureCache().prefetched().pending("p/fits.png"));
}

// The first job's byte count tells which picture was decoded: 4096 for the large file, 16 for the
// small one.
TEST_F(TextureMemory, TheLargestPictureDecodesFirstByTheSizesTheGameKnowsElseByItsFile) {
    writePng("p/small.png", 2, 2);
    writePng("p/large.png", 32, 32);
    const struct {
        const char* what;
        std::map<std::string, std::pair<int, int>, std::less<>> known;
        size_t firstBytes;  // what the first job decoded
    } cases[] = {
        {"no size known: the files", {}, 32 * 32 * 4},
        {"every size known, against the files", {{"p/small.png", {64, 64}}, {"p/large.png", {1, 1}}}, 2 * 2 * 4},
        {"one size known: the files", {{"p/small.png", {64, 64}}}, 32 * 32 * 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with nothing cached or decoded ahead; a picture left from the case
        // before would be skipped and its job never queued.
        textureCache().clear();
        textureCache().setKnownSizes(c.known);
        auto runner = std::make_shared<ManualRunner>();
        textureCache().setPrefetchRunner(runner);
        textureCache().prefetch({"p/small.png", "p/large.png"});
        ASSERT_EQ(runner->queued(), 2u);
        runner->runFirst();
        EXPECT_EQ(textureCache().prefetched().heldBytes(), c.firstBytes);
    }
    textureCache().clear();
}

TEST_F(TextureMemory, ASettledSceneKeepsThePrefetchOfWhatItLeadsToAndDropsTheRest) {
    writePng("p/next.png", 2, 2);
    writePng("p/stale.png", 2, 2);
    textureCache().setPrefetchRunner(std::make_shared<InlineJobRunner>());
    textureCache().prefetch({"p/next.png", "p/stale.png"});
    Director& director = Director::instance();
    // Asking again moves p/next.png to the running scene's mark. p/stale.png keeps the older mark
    // from before the scene was built, and is dropped once the scene has settled.
    director.setSceneSettledHandler([](Scene&) { textureCache().prefetch({"p/next.png"}); });
    director.runWithScene(sceneShowing({}));
    director.tick(1.0 / 60);
    EXPECT_TRUE(textureCache().prefetched().pending("p/next.png"));
    EXPECT_FALSE(textureCache().prefetched().pending("p/stale.png"));
}

// Needs the shared cache to have no runner left from an earlier test in the same process.
TEST_F(TextureMemory, WithoutARunnerPrefetchDoesNothing) {
    writePng("p/a.png", 2, 2);
    textureCache().prefetch({"p/a.png"});
    EXPECT_FALSE(textureCache().prefetched().pending("p/a.png"));
    EXPECT_EQ(textureCache().find("p/a.png"), nullptr);
}

int ownNiceness() {
#if defined(__linux__)
    // Linux keeps niceness per thread, so passing the thread's id gives the value of the calling
    // thread, not of the whole process.
    return getpriority(PRIO_PROCESS, id_t(gettid()));
#else
    return 0;
#endif
}

TEST(WorkerPool, RunsEveryJobPostedOnItsThreadsBelowTheCallersPriority) {
    std::mutex m;
    std::condition_variable cv;
    int done = 0;
    std::set<std::thread::id> threads;
    std::set<int> niceness;
    // Read before the pool exists, to compare with the same thread's value at the end.
    const int callers = ownNiceness();
    {
        // Made after what its jobs use, so it is joined before those go.
        WorkerPool pool(3);
        for (int i = 0; i < 20; ++i)
            pool.post([&] {
                // Guards the counter and both sets, which the three workers share with the waiting
                // test.
                std::lock_guard<std::mutex> lock(m);
                threads.insert(std::this_thread::get_id());
                niceness.insert(ownNiceness());
                if (++done == 20) cv.notify_all();
            });
        // Declared after the pool, so it is destroyed first and the mutex is free when the pool
        // joins its threads.
        std::unique_lock<std::mutex> lock(m);
        // The predicate is checked under the lock before sleeping, so nothing is missed if the
        // twentieth job finished first.
        cv.wait(lock, [&] { return done == 20; });
    }
    EXPECT_EQ(done, 20);
    EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
#if defined(__linux__)
    // Work ahead yields the cores to the frame being drawn.
    EXPECT_GE(*niceness.begin(), std::max(callers, 10));
    EXPECT_EQ(ownNiceness(), callers) << "the caller's thread is left as it was";
#endif
}

}  // namespace
}  // namespace kite
