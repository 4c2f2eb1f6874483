// The common particle-definition plist, read into plain values. Missing keys take
// neutral defaults (and one `error` line names the file when a required key is absent).
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/base/Geometry.h"

namespace kite {

struct Texture;

struct Color4 {
    float r = 1, g = 1, b = 1, a = 1;
};

struct ParticleDefinition {
    int maxParticles = 0;
    float duration = -1;  // seconds; -1 emits forever
    int emitterType = 0;  // 0 gravity, 1 radial
    float angle = 0, angleVariance = 0;
    float speed = 0, speedVariance = 0;
    Vec2 gravity;
    Vec2 sourcePositionVariance;
    float radialAcceleration = 0, radialAccelVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelVariance = 0;
    float maxRadius = 0, maxRadiusVariance = 0, minRadius = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;
    float lifespan = 1, lifespanVariance = 0;
    float startSize = 0, startSizeVariance = 0, finishSize = -1, finishSizeVariance = 0;
    float rotationStart = 0, rotationStartVariance = 0, rotationEnd = 0, rotationEndVariance = 0;
    Color4 startColor, startColorVariance, finishColor, finishColorVariance{0, 0, 0, 0};
    int blendSource = 770, blendDestination = 771;  // GL blend factors
    const Texture* texture = nullptr;  // never null after load (checker on failure)
};

// Nothing (with an `error` line) when the file is missing or not a plist dict.
// Keys the file leaves out keep the defaults above, except the colour variances, which
// are 0 (no variation) for an absent key. maxParticles is clamped to 0..20000 (with an
// `error` line) so a typo cannot allocate without bound. The texture: the embedded
// textureImageData (base64 of a gzip'd or zlib'd PNG, or of a plain PNG; at most 16 MB
// once inflated), cached as "<path>#textureImageData"; else textureFileName beside the
// plist through the texture cache; else the checker. Each failure logs one line: the
// keys a file lacks (a texture among them) share a single line.
std::optional<ParticleDefinition> loadParticleDefinition(const std::string& path);

// Definitions by path, each file read once, so a broken or incomplete file is reported
// the first time only, as pictures are. The definitions point into the texture cache:
// the two are emptied together (Director::reset).
class ParticleDefinitionCache {
public:
    // Null when the file could not be read at all.
    const ParticleDefinition* get(const std::string& path);
    void clear() { definitions_.clear(); }

private:
    std::map<std::string, std::optional<ParticleDefinition>> definitions_;
};

ParticleDefinitionCache& particleDefinitions();

}  // namespace kite
