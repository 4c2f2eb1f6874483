// The values of a particle-definition plist (the common emitter format), with the key
// names they are written under. Angles in degrees, times in seconds, sizes in pixels,
// colours 0..1.
#pragma once

#include <string>

namespace assetgen {

struct ParticleColor {
    double r = 1, g = 1, b = 1, a = 1;
};

struct ParticleParams {
    int maxParticles = 100;
    double angle = 90, angleVariance = 0;
    double duration = -1;  // -1 emits forever
    int blendFuncSource = 770, blendFuncDestination = 1;  // GL_SRC_ALPHA, GL_ONE: additive glow
    ParticleColor startColor, startColorVariance{0, 0, 0, 0};
    ParticleColor finishColor{1, 1, 1, 0}, finishColorVariance{0, 0, 0, 0};
    double startParticleSize = 32, startParticleSizeVariance = 0;
    double finishParticleSize = 8, finishParticleSizeVariance = 0;
    double sourcePositionx = 0, sourcePositiony = 0;
    double sourcePositionVariancex = 0, sourcePositionVariancey = 0;
    double speed = 100, speedVariance = 0;
    double gravityx = 0, gravityy = 0;
    double radialAcceleration = 0, radialAccelVariance = 0;
    double tangentialAcceleration = 0, tangentialAccelVariance = 0;
    int emitterType = 0;  // 0 gravity, 1 radial
    double maxRadius = 0, maxRadiusVariance = 0, minRadius = 0;
    double rotatePerSecond = 0, rotatePerSecondVariance = 0;
    double particleLifespan = 1, particleLifespanVariance = 0.5;
    double rotationStart = 0, rotationStartVariance = 0;
    double rotationEnd = 0, rotationEndVariance = 0;
};

// The XML plist text of a definition. `textureFileName` names a file beside the plist;
// `textureImageData` is base64 of the gzip'd PNG (either may be empty).
std::string particlePlist(const ParticleParams& p, const std::string& textureFileName,
                          const std::string& textureImageData);

}  // namespace assetgen
