// A particle emitter read from a definition file. Emitted particles live in world space:
// they do not follow the emitter once emitted. Randomness comes from the engine RNG.
// The director updates every running emitter once per tick.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ParticleDefinition.h"
#include "engine/scene/Node.h"

namespace kite {

struct Particle {
    Vec2 pos;        // world space
    Vec2 start;      // emission point (radial mode centre)
    Vec2 dir;        // velocity (gravity mode)
    float radialAccel = 0, tangentialAccel = 0;
    float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;  // radial mode
    Color4 color, deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    float timeToLive = 0;
};

class ParticleSystem : public Node {
public:
    // A missing or broken file gives an empty emitter and one `error` line.
    static std::unique_ptr<ParticleSystem> create(const std::string& definitionPath);

    const ParticleDefinition& definition() const { return def_; }

    void setLife(float seconds) { def_.lifespan = seconds; }
    void setLifeVariance(float seconds) { def_.lifespanVariance = seconds; }
    void setDuration(float seconds) { def_.duration = seconds; }
    void setStartSize(float s) { def_.startSize = s; }
    void setEndSize(float s) { def_.finishSize = s; }
    // Particles per second; defaults to maxParticles / lifespan.
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    float emissionRate() const { return emissionRate_; }
    void setGravity(Vec2 g) { def_.gravity = g; }
    void setRadialAccel(float a) { def_.radialAcceleration = a; }

    // No new particles; live ones finish their lives.
    void stop();
    // Kills live particles and restarts emission for the definition's duration.
    void reset();
    bool isActive() const { return active_; }
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // One simulation step (the director calls this for running emitters).
    void update(float dt);

    void onEnter() override;
    void onExit() override;

protected:
    void draw(DrawList& out, const AffineTransform& nodeToWorld) const override;

private:
    void emitOne();

    ParticleDefinition def_;
    std::vector<Particle> particles_;
    float emissionRate_ = 0;
    float emitCounter_ = 0;
    float elapsed_ = 0;
    bool active_ = true;
};

}  // namespace kite
