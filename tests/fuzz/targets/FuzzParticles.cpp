// Particle definitions, embedded images included: the bytes as a definition file, then
// an emitter made from it stepped for a while and collected for drawing.
#include <cstddef>
#include <cstdint>

#include "engine/assets/ParticleDefinition.h"
#include "engine/assets/Texture.h"
#include "engine/render/DrawList.h"
#include "engine/scene/ParticleSystem.h"
#include "tests/fuzz/targets/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::quietLog();
    fuzzing::fuzzRoot();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::writeAsset("effect.plist", data, size);
    kite::particleDefinitions().clear();
    kite::textureCache().clear();
    std::unique_ptr<kite::ParticleSystem> emitter = kite::ParticleSystem::create("effect.plist");
    if (!emitter) return 0;
    for (float dt : {0.0f, 1.0f / 60, 0.5f, 2.0f, 1.0f / 60}) emitter->update(dt);
    kite::DrawList list;
    emitter->visit(list, kite::AffineTransform::identity());
    emitter->stop();
    emitter->update(1.0f);
    emitter->reset();
    emitter->update(1.0f / 60);
    return 0;
}
