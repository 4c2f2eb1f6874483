// Steady ticks allocate nothing: every registered scene, once its opening animations
// have had time to run, is ticked a few hundred times with no input, on the null
// renderer and on the GLES2 renderer (headless EGL), while every operator new on the
// game's thread is counted. A count, not a time, so it belongs in the suite.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/automation/EventLog.h"
#include "engine/director/Director.h"
#include "engine/director/TickProbe.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/gles2/OffscreenGles2Renderer.h"
#include "tests/support/GameWorld.h"
#include "tools/alloccount/AllocationCounter.h"

namespace {

constexpr double kTick = 1.0 / 60;
// Long enough for every scene's opening flights and slides to have ended, and for the
// idle hint to have come out (4 s after its first step opens, which the injection's
// button does after 2 s).
constexpr int kWarmUpTicks = 480;
constexpr int kMeasuredTicks = 300;

// Allocations of each measured tick, into storage made beforehand.
class AllocationsPerTick : public kite::TickProbe {
public:
    AllocationsPerTick() { perTick_.reserve(kMeasuredTicks); }
    void tickBegan() override { before_ = alloctest::allocationCount(); }
    void tickEnded(const kite::Scene*) override { perTick_.push_back(alloctest::allocationCount() - before_); }
    const std::vector<uint64_t>& perTick() const { return perTick_; }

private:
    uint64_t before_ = 0;
    std::vector<uint64_t> perTick_;
};

enum class RendererKind { Null, Gles2 };

std::unique_ptr<kite::Renderer> makeRenderer(RendererKind kind) {
    if (kind == RendererKind::Null) return std::make_unique<kite::NullRenderer>();
    return kite::OffscreenGles2Renderer::create(640, 960);
}

// The world as a device starts it, then a direct swap to `className`.
bool startScene(const std::string& className, RendererKind kind) {
    kite::Director& director = kite::director();
    gameworld::reset(PLUMORA_ASSET_DIR);
    std::unique_ptr<kite::Renderer> renderer = makeRenderer(kind);
    if (!renderer) return false;
    director.setRenderer(std::move(renderer));
    rendererInit(640, 960);
    std::unique_ptr<kite::Scene> scene = SceneRegistry::instance().make(className);
    if (!scene) return false;
    director.replaceScene(std::move(scene));
    return true;
}

// "" when no tick allocated, else how many did, how much, and the first few.
std::string allocatingTicks(const std::vector<uint64_t>& perTick) {
    size_t ticks = 0;
    uint64_t total = 0;
    std::string first;
    for (size_t i = 0; i < perTick.size(); ++i) {
        if (!perTick[i]) continue;
        if (++ticks <= 3) first += " tick " + std::to_string(i) + ": " + std::to_string(perTick[i]) + ";";
        total += perTick[i];
    }
    if (!ticks) return "";
    return std::to_string(ticks) + " ticks made " + std::to_string(total) + " allocations;" + first;
}

class SteadyTickAllocations : public ::testing::TestWithParam<RendererKind> {
protected:
    void SetUp() override {
        gameworld::reset(PLUMORA_ASSET_DIR);
        static std::ostream discard(nullptr);
        kite::eventLog().setOutput(&discard);
    }
    void TearDown() override {
        kite::director().setTickProbe(nullptr);
        gameworld::reset(PLUMORA_ASSET_DIR);
        kite::eventLog().setOutput(nullptr);
    }
};

TEST_P(SteadyTickAllocations, EveryRegisteredSceneTicksWithoutAllocating) {
    const std::vector<std::string> names = SceneRegistry::instance().names();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        if (!startScene(name, GetParam())) {
            if (GetParam() == RendererKind::Gles2) GTEST_SKIP() << "no headless EGL context on this machine";
            FAIL() << "cannot start " << name;
        }
        kite::Director& director = kite::director();
        for (int i = 0; i < kWarmUpTicks; ++i) director.tick(kTick);
        ASSERT_EQ(director.runningScene()->className(), name);

        AllocationsPerTick probe;
        director.setTickProbe(&probe);
        alloctest::countThisThread(true);
        for (int i = 0; i < kMeasuredTicks; ++i) director.tick(kTick);
        alloctest::countThisThread(false);
        director.setTickProbe(nullptr);

        ASSERT_EQ(probe.perTick().size(), size_t(kMeasuredTicks));
        EXPECT_EQ(allocatingTicks(probe.perTick()), "") << name << " allocated in steady ticks";
    }
}

INSTANTIATE_TEST_SUITE_P(Renderers, SteadyTickAllocations, ::testing::Values(RendererKind::Null, RendererKind::Gles2),
                         [](const auto& info) { return info.param == RendererKind::Null ? "Null" : "Gles2"; });

}  // namespace
