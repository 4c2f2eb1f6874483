// Fade and page-turn transitions as the renderer draws them, sampled at points in time
// of a 1 s transition from an all-red scene to an all-green one, and an overlay above them.
#include "tests/render/RenderTestSupport.h"

namespace rendertest {
namespace {

using kite::TransitionType;

class TransitionTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped()) return;
        outgoing_ = solidScene("old red", kRed);
        incoming_ = solidScene("new green", kGreen);
    }

    // A frame of the transition from the old scene to the new one.
    kite::Frame between(TransitionType type, float progress) const {
        kite::Frame frame;
        frame.scene = incoming_.get();
        frame.outgoing = outgoing_.get();
        frame.transition = type;
        frame.progress = progress;
        return frame;
    }

    kite::Image at(TransitionType type, float seconds) { return renderAndCapture(between(type, seconds / 1.0f)); }

    std::unique_ptr<kite::Scene> outgoing_, incoming_;
};

TEST_F(TransitionTest, FadeGoesThroughBlackFromTheOldSceneToTheNewOne) {
    struct Case {
        float seconds;
        Rgb centre;
        int tolerance;
    } cases[] = {
        {0.0f, kRed, 1},
        {0.25f, {128, 0, 0}, 3},  // half-way to black, still the old scene
        {0.5f, kBlack, 1},
        {0.75f, {0, 128, 0}, 3},  // coming out of black: the new scene
        {1.0f, kGreen, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.seconds << " s");
        kite::Image shot = at(TransitionType::Fade, c.seconds);
        EXPECT_TRUE(colourNear(pixelAt(shot, 320, 480), c.centre, c.tolerance));
        // The whole screen fades alike.
        EXPECT_EQ(pixelAt(shot, 5, 5), pixelAt(shot, 320, 480));
        EXPECT_EQ(pixelAt(shot, 635, 955), pixelAt(shot, 320, 480));
    }
}

TEST_F(TransitionTest, PageTurnCurlsTheOldPageAwayOverTheNewScene) {
    // How much of the screen shows each scene, and whether the turned page's paper back
    // (light, neither red nor green) is in sight.
    struct Share {
        int oldPage = 0, newScene = 0, paperBack = 0, total = 0;
    };
    auto shares = [](const kite::Image& shot) {
        Share s;
        for (int y = 4; y < 960; y += 8) {
            for (int x = 4; x < 640; x += 8) {
                Rgb p = pixelAt(shot, float(x), float(y));
                ++s.total;
                if (p.r > 100 && p.g < 60 && p.b < 60) ++s.oldPage;
                if (colourNear(p, kGreen, 2)) ++s.newScene;
                if (p.r > 140 && p.g > 140 && p.b > 120) ++s.paperBack;
            }
        }
        return s;
    };

    kite::Image start = at(TransitionType::PageTurn, 0);
    Share s0 = shares(start);
    EXPECT_EQ(s0.oldPage, s0.total) << "at 0 s the old page lies flat over everything";
    EXPECT_TRUE(colourNear(pixelAt(start, 630, 10), kRed, 1));

    kite::Image middle = at(TransitionType::PageTurn, 0.5f);
    Share s5 = shares(middle);
    EXPECT_GT(s5.oldPage, s5.total / 10) << "half-way, part of the old page is still down";
    EXPECT_GT(s5.newScene, s5.total / 10) << "half-way, the new scene shows where the page lifted";
    EXPECT_GT(s5.paperBack, 0) << "the page is curled over, its back in sight";
    // The turn is forward: it starts at the bottom-right corner and ends at the top-left.
    EXPECT_TRUE(colourNear(pixelAt(middle, 630, 10), kGreen, 2)) << "bottom-right is uncovered";
    EXPECT_TRUE(colourNear(pixelAt(middle, 10, 950), kRed, 2)) << "top-left is still the flat page";

    kite::Image end = at(TransitionType::PageTurn, 1.0f);
    Share s1 = shares(end);
    EXPECT_EQ(s1.newScene, s1.total) << "at 1 s the page is gone";
}

TEST_F(TransitionTest, PageTurnUncoversMoreOfTheNewSceneAsItGoes) {
    int previous = -1;
    for (float seconds : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
        SCOPED_TRACE(testing::Message() << "at " << seconds << " s");
        kite::Image shot = at(TransitionType::PageTurn, seconds);
        int green = 0;
        for (int y = 4; y < 960; y += 8)
            for (int x = 4; x < 640; x += 8) green += colourNear(pixelAt(shot, float(x), float(y)), kGreen, 2) ? 1 : 0;
        EXPECT_GT(green, previous);
        previous = green;
    }
}

// The old scene is frozen while its page turns: its page is drawn once, and again only
// when what it draws changes.
TEST_F(TransitionTest, PageTurnDrawsTheOldPageOnceWhileItStaysTheSame) {
    kite::Frame frame = between(TransitionType::PageTurn, 0.5f);
    renderer_->render(frame);
    const int first = renderer_->lastGlCallCounts().draws;
    frame.progress = 0.6f;
    renderer_->render(frame);
    EXPECT_EQ(renderer_->lastGlCallCounts().draws, first - 1) << "the old page's one batch is not drawn again";

    addSprite(*outgoing_, "old blue", solidImage(100, 100, kBlue), {60, 900});
    renderer_->render(frame);
    EXPECT_EQ(renderer_->lastGlCallCounts().draws, first + 1) << "both batches of the changed page are drawn";
    std::optional<kite::Image> shot = renderer_->capture();
    ASSERT_TRUE(shot.has_value());
    EXPECT_TRUE(colourNear(pixelAt(*shot, 60, 900), kBlue, 2)) << "the flat part of the page shows the change";
    EXPECT_TRUE(colourNear(pixelAt(*shot, 630, 10), kGreen, 2));
}

// A turn's first frame, the page still flat, is the old scene as it was on the surface;
// the curl is put up once the page lifts.
TEST_F(TransitionTest, APageTurnsFirstFrameShowsTheOldSceneAsItWas) {
    addSprite(*outgoing_, "old quarters", quartersImage(64, kBlue, kGreen, kWhite, kBlack), {100, 800});
    kite::Frame alone;
    alone.scene = outgoing_.get();
    renderer_->render(alone);
    const kite::Image before = readSurface();

    kite::Frame frame = between(TransitionType::PageTurn, 0);
    renderer_->render(frame);
    EXPECT_EQ(differingPixels(readSurface(), before), 0u);
    // Sampling the page drawn in the same frame would wait for the driver to finish it.
    EXPECT_EQ(renderer_->lastGlCallCounts().uploads, 0) << "the old scene's quads are up already, and no curl yet";

    frame.progress = 0.1f;
    renderer_->render(frame);
    const kite::Image lifted = readSurface();
    EXPECT_TRUE(colourNear(pixelAt(lifted, 630, 10), kGreen, 2)) << "the corner has lifted";
    EXPECT_TRUE(colourNear(pixelAt(lifted, 100 - 16, 800 + 16), kBlue, 2)) << "from the page drawn in the first frame";
}

// On a surface that keeps its pixels a turn's first frame draws there only what changed
// since the old scene's last frame alone; its page still goes whole into its texture.
TEST_F(TransitionTest, OnAKeptSurfaceAPageTurnsFirstFrameDrawsOnlyWhatChanged) {
    kite::Sprite* blue = addSprite(*outgoing_, "old blue", solidImage(64, 64, kBlue), {100, 800});
    kite::Frame alone;
    alone.scene = outgoing_.get();
    struct Case {
        const char* what;
        kite::Vec2 blueAt;  // where the old scene has it in the turn's first frame
        bool somethingChanged;
    } cases[] = {
        {"the old scene as the surface holds it", {100, 800}, false},
        {"the old scene moved since its last frame", {130, 760}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The old scene as the turn's first frame has it, drawn whole.
        blue->setPosition(c.blueAt.x, c.blueAt.y);
        renderer_->setSurfaceAge(0);
        renderer_->render(alone);
        const kite::Image wanted = readSurface();
        // The surface as the turn finds it: the old scene's last frame alone, kept.
        blue->setPosition(100, 800);
        renderer_->render(alone);
        renderer_->setSurfaceAge(1);
        blue->setPosition(c.blueAt.x, c.blueAt.y);

        kite::Frame frame = between(TransitionType::PageTurn, 0);
        renderer_->render(frame);
        EXPECT_EQ(differingPixels(readSurface(), wanted), 0u);
        const std::optional<kite::PixelBox> changed = renderer_->lastChangedPixels();
        ASSERT_TRUE(changed.has_value());
        EXPECT_EQ(changed->empty(), !c.somethingChanged);
        if (c.somethingChanged) {
            EXPECT_LT(changed->width * changed->height, 640 * 960 / 20) << "the blue square's old and new places";
        }
        EXPECT_GE(renderer_->lastDrawCalls(), 1) << "the page, into its texture";

        // The next frame curls the page drawn in the first, the square where it was then.
        frame.progress = 0.1f;
        renderer_->render(frame);
        const kite::Image lifted = readSurface();
        EXPECT_TRUE(colourNear(pixelAt(lifted, 630, 10), kGreen, 2)) << "the corner has lifted";
        EXPECT_TRUE(colourNear(pixelAt(lifted, c.blueAt.x, c.blueAt.y), kBlue, 2));
        EXPECT_EQ(renderer_->lastChangedPixels(), (kite::PixelBox{0, 0, 640, 960})) << "a curling page is drawn whole";
    }
}

// An overlay lies above the scene and above every stage of either transition.
TEST_F(TransitionTest, TheOverlayLiesAboveEveryTransition) {
    auto overlay = std::make_unique<kite::Layer>();
    addSprite(*overlay, "overlay blue", solidImage(100, 100, kBlue), {320, 480});
    for (TransitionType type : {TransitionType::None, TransitionType::Fade, TransitionType::PageTurn}) {
        for (float seconds : {0.0f, 0.5f, 1.0f}) {
            SCOPED_TRACE(testing::Message() << "transition " << int(type) << " at " << seconds << " s");
            kite::Frame frame;
            frame.scene = incoming_.get();
            frame.outgoing = type == TransitionType::None ? nullptr : outgoing_.get();
            frame.transition = type;
            frame.progress = seconds;
            frame.overlay = overlay.get();
            kite::Image shot = renderAndCapture(frame);
            EXPECT_TRUE(colourNear(pixelAt(shot, 320, 480), kBlue, 1));
            // Beside the overlay the frame is as it would be without it.
            EXPECT_FALSE(colourNear(pixelAt(shot, 100, 100), kBlue, 60));
        }
    }
}

}  // namespace
}  // namespace rendertest
