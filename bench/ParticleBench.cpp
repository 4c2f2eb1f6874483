// Particle emitter cost: one update of a busy emitter holding about 1,000 particles
// (emitting and retiring as it goes), a burst that emits 1,000 in one update, and the
// quads of 1,000 particles. Reported as time per update (or per draw).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/assets/AssetRoot.h"
#include "engine/assets/Image.h"
#include "engine/base/Random.h"
#include "engine/render/DrawList.h"
#include "engine/scene/ParticleSystem.h"

namespace {

constexpr float kTick = 1.0f / 60;
constexpr int kParticles = 1000;

// A gravity-mode fountain with every variance in use, so each emission draws its
// full set of random numbers.
const char* kDefinition = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>maxParticles</key><integer>1000</integer>
<key>particleLifespan</key><real>1</real><key>particleLifespanVariance</key><real>0.2</real>
<key>duration</key><real>-1</real>
<key>angle</key><real>90</real><key>angleVariance</key><real>30</real>
<key>speed</key><real>200</real><key>speedVariance</key><real>50</real>
<key>gravityx</key><real>0</real><key>gravityy</key><real>-300</real>
<key>radialAcceleration</key><real>10</real><key>tangentialAcceleration</key><real>5</real>
<key>sourcePositionVariancex</key><real>20</real><key>sourcePositionVariancey</key><real>5</real>
<key>startParticleSize</key><real>16</real><key>startParticleSizeVariance</key><real>4</real>
<key>finishParticleSize</key><real>4</real>
<key>rotationStart</key><real>0</real><key>rotationEnd</key><real>180</real>
<key>startColorRed</key><real>1</real><key>startColorVarianceGreen</key><real>0.5</real>
<key>finishColorAlpha</key><real>0</real>
<key>blendFuncDestination</key><integer>1</integer>
<key>textureFileName</key><string>spark.png</string>
</dict></plist>
)";

// Writes the definition into a private folder and points the asset root at it.
class BenchAssets {
public:
    BenchAssets() {
        dir_ = std::filesystem::temp_directory_path() / ("kite-particle-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / "fountain.plist") << kDefinition;
        auto png = kite::encodePng(kite::missingImage());
        std::ofstream(dir_ / "spark.png", std::ios::binary).write(reinterpret_cast<const char*>(png->data()), long(png->size()));
        kite::assets().setRoot(dir_);
    }
    ~BenchAssets() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

private:
    std::filesystem::path dir_;
};

std::unique_ptr<kite::ParticleSystem> fullFountain() {
    static BenchAssets assets;
    kite::random().seed(1);
    auto system = kite::ParticleSystem::create("fountain.plist");
    system->setPosition(320, 200);
    // Two seconds of ticks: the emitter has reached its steady state.
    for (int i = 0; i < 120; ++i) system->update(kTick);
    return system;
}

void BM_UpdateBusyEmitter(benchmark::State& state) {
    auto system = fullFountain();
    int64_t particles = 0;
    for (auto _ : state) {
        system->update(kTick);
        particles += system->particleCount();
    }
    state.counters["particles"] = benchmark::Counter(double(particles), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_UpdateBusyEmitter);

void BM_EmitThousandInOneUpdate(benchmark::State& state) {
    auto system = fullFountain();
    system->setEmissionRate(kParticles / kTick);
    for (auto _ : state) {
        system->reset();
        system->update(kTick);
        benchmark::DoNotOptimize(system->particleCount());
    }
}
BENCHMARK(BM_EmitThousandInOneUpdate);

void BM_DrawThousand(benchmark::State& state) {
    auto system = fullFountain();
    system->setEmissionRate(kParticles / kTick);
    system->reset();
    system->update(kTick);
    kite::DrawList list;
    for (auto _ : state) {
        list.clear();
        system->visit(list, kite::AffineTransform::identity());
        benchmark::DoNotOptimize(list.quads().data());
    }
    state.counters["quads"] = double(list.quads().size());
}
BENCHMARK(BM_DrawThousand);

}  // namespace

BENCHMARK_MAIN();
