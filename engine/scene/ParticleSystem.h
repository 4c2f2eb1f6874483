// A particle emitter read from a definition file. Emitted particles live in world space:
// they do not follow the emitter once emitted. Randomness comes from the engine RNG.
// The director updates every running emitter once per tick.
//
// The emitter's own transform acts at the moment of emission: a particle starts at the
// emitter's world position (its anchor point), and its speed, gravity, size, spread and
// radius are carried through the emitter's world scale and rotation (a spray turned by
// -60 degrees sprays turned, a burst scaled by 2 is twice as big). After that the
// particle is on its own. draw() therefore ignores the node transform it is given.
//
// Emission counts the time inside the duration only, so a 0.1 s burst emits
// rate x 0.1 particles whatever the tick length; a duration below 0 emits until stop().
// A particle whose life (after variance) is 0 or less is never emitted. A negative
// finish size means "keep the start size". In radial mode the spread
// (sourcePositionVariance) moves the centre of the circle; angle 0 points right and
// angles grow anticlockwise, as in gravity mode.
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
    Vec2 gravity;    // world-space gravity (the definition's, through the emitter's transform)
    float radialAccel = 0, tangentialAccel = 0;
    float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;  // radial mode
    Color4 color, deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    float timeToLive = 0;
};

class ParticleSystem : public Node {
public:
    // A missing or broken file gives an empty emitter and one `error` line; each file
    // is read (and reported) once, through the particle-definition cache.
    static std::unique_ptr<ParticleSystem> create(const std::string& definitionPath);
    // Leaves the director's emitter list if it is destroyed while still running.
    ~ParticleSystem() override;

    const ParticleDefinition& definition() const { return def_; }

    void setLife(float seconds) { def_.lifespan = seconds; }
    void setLifeVariance(float seconds) { def_.lifespanVariance = seconds; }
    void setDuration(float seconds) { def_.duration = seconds; }
    void setStartSize(float s) { def_.startSize = s; }
    void setEndSize(float s) { def_.finishSize = s; }
    // Particles per second; defaults to maxParticles / lifespan of the file (set once at
    // creation: later setLife calls leave the rate alone). A file whose lifespan is 0 or
    // less uses lifespan + variance instead, and failing that one second.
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
    AffineTransform emitterToWorld_;  // taken once per update, for that update's emissions
    float emissionRate_ = 0;
    float emitCounter_ = 0;
    float elapsed_ = 0;
    bool active_ = true;
};

}  // namespace kite
