// The particle emitter: emission, the gravity and radial simulations, and one quad per
// live particle. Particles are simulated in world space from the moment they are
// emitted; see ParticleSystem.h for how the emitter's transform acts at emission.

#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/assets/Texture.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/render/DrawList.h"

namespace kite {

namespace {

constexpr int kRadialEmitter = 1;
constexpr int kGlOne = 1;
// Emission rate for a file whose lifespan gives none: as if particles lived a second.
constexpr float kFallbackLifespan = 1.0f;

float radians(float degrees) { return degrees * float(std::numbers::pi) / 180.0f; }
float degrees(float radians) { return radians * 180.0f / float(std::numbers::pi); }

// NaN (from a definition with absurd values) reads as 0 rather than reaching a cast.
float clamp01(float v) { return v > 0 ? (v < 1 ? v : 1.0f) : 0.0f; }

uint8_t toByte(float unit) { return uint8_t(clamp01(unit) * 255.0f + 0.5f); }

Color4 varied(const Color4& base, const Color4& variance, Random& rng) {
    Color4 c;
    c.r = clamp01(base.r + variance.r * rng.nextSigned());
    c.g = clamp01(base.g + variance.g * rng.nextSigned());
    c.b = clamp01(base.b + variance.b * rng.nextSigned());
    c.a = clamp01(base.a + variance.a * rng.nextSigned());
    return c;
}

Color4 perSecond(const Color4& from, const Color4& to, float life) {
    return {(to.r - from.r) / life, (to.g - from.g) / life, (to.b - from.b) / life, (to.a - from.a) / life};
}

// The direction part of a transform: what it does to a vector (no translation).
Vec2 applyLinear(const AffineTransform& m, Vec2 v) { return {m.a * v.x + m.c * v.y, m.b * v.x + m.d * v.y}; }

Vec2 polar(float angleDegrees, float radius) {
    float a = radians(angleDegrees);
    return {std::cos(a) * radius, std::sin(a) * radius};
}

void advanceGravity(Particle& p, float dt) {
    Vec2 offset = p.pos - p.start;
    float distance = offset.length();
    Vec2 radial = distance > 0 ? offset * (1.0f / distance) : Vec2{};
    // Tangential acceleration pushes anticlockwise round the emission point.
    Vec2 tangential{-radial.y, radial.x};
    Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + p.gravity;
    p.dir = p.dir + accel * dt;
    p.pos = p.pos + p.dir * dt;
}

void advanceRadial(Particle& p, float dt) {
    p.angle += p.degreesPerSecond * dt;
    p.radius += p.deltaRadius * dt;
    p.pos = p.start + polar(p.angle, p.radius);
}

}  // namespace

std::unique_ptr<ParticleSystem> ParticleSystem::create(const std::string& definitionPath) {
    auto system = std::make_unique<ParticleSystem>();
    // Read once per path: a scene built again does not report the same broken file again.
    const ParticleDefinition* def = particleDefinitions().get(definitionPath);
    if (!def) {
        // The loader has logged why; an emitter with room for no particles stands in.
        system->def_.maxParticles = 0;
        system->def_.texture = textureCache().missingTexture();
        return system;
    }
    system->def_ = *def;
    const ParticleDefinition& d = system->def_;
    float life = d.lifespan;
    if (life <= 0) life = d.lifespan + d.lifespanVariance;
    if (life <= 0) life = kFallbackLifespan;
    system->emissionRate_ = float(d.maxParticles) / life;
    return system;
}

ParticleSystem::~ParticleSystem() {
    if (isRunning()) Director::instance().removeEmitter(this);
}

void ParticleSystem::stop() {
    active_ = false;
    emitCounter_ = 0;
}

void ParticleSystem::reset() {
    particles_.clear();
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
}

void ParticleSystem::update(float dt) {
    // Also refuses NaN: time never runs backwards or stands still here.
    if (!(dt > 0)) return;

    if (active_) {
        // Only the part of this step that lies inside the duration emits.
        float window = dt;
        if (def_.duration >= 0) window = std::clamp(def_.duration - elapsed_, 0.0f, dt);
        elapsed_ += dt;
        if (window > 0 && emissionRate_ > 0 && def_.maxParticles > 0) {
            emitterToWorld_ = nodeToWorldTransform();
            emitCounter_ += window * emissionRate_;
            // Bounded by maxParticles attempts, so a huge step cannot spin here.
            int attempts = 0;
            while (emitCounter_ >= 1 && attempts < def_.maxParticles && particleCount() < def_.maxParticles) {
                emitCounter_ -= 1;
                ++attempts;
                emitOne();
            }
            // What a full emitter (or a huge step) still owes is dropped, not banked.
            if (emitCounter_ >= 1) emitCounter_ = std::fmod(emitCounter_, 1.0f);
        }
        if (def_.duration >= 0 && elapsed_ >= def_.duration) stop();
    }

    bool radialMode = def_.emitterType == kRadialEmitter;
    size_t kept = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) continue;
        if (radialMode)
            advanceRadial(p, dt);
        else
            advanceGravity(p, dt);
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        if (kept != i) particles_[kept] = p;
        ++kept;
    }
    particles_.resize(kept);
}

void ParticleSystem::emitOne() {
    Random& rng = random();
    float life = def_.lifespan + def_.lifespanVariance * rng.nextSigned();
    if (life <= 0) return;

    const AffineTransform& m = emitterToWorld_;
    Size content = contentSize();
    Vec2 anchor = anchorPoint();
    Vec2 origin = m.apply({anchor.x * content.width, anchor.y * content.height});
    float scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    // The emitter's world rotation in degrees, clockwise as node rotations are.
    float turn = degrees(std::atan2(-m.b, m.a));

    Particle p;
    p.timeToLive = life;
    Vec2 spread = applyLinear(m, {def_.sourcePositionVariance.x * rng.nextSigned(),
                                  def_.sourcePositionVariance.y * rng.nextSigned()});

    Color4 startColor = varied(def_.startColor, def_.startColorVariance, rng);
    Color4 endColor = varied(def_.finishColor, def_.finishColorVariance, rng);
    p.color = startColor;
    p.deltaColor = perSecond(startColor, endColor, life);

    float startSize = std::max(0.0f, def_.startSize + def_.startSizeVariance * rng.nextSigned()) * scale;
    float endSize = std::max(0.0f, def_.finishSize + def_.finishSizeVariance * rng.nextSigned()) * scale;
    if (def_.finishSize < 0) endSize = startSize;
    p.size = startSize;
    p.deltaSize = (endSize - startSize) / life;

    float startSpin = def_.rotationStart + def_.rotationStartVariance * rng.nextSigned() + turn;
    float endSpin = def_.rotationEnd + def_.rotationEndVariance * rng.nextSigned() + turn;
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / life;

    float angle = def_.angle + def_.angleVariance * rng.nextSigned();
    if (def_.emitterType == kRadialEmitter) {
        p.start = origin + spread;
        // A clockwise turn of the emitter lowers the anticlockwise angle.
        p.angle = angle - turn;
        p.radius = (def_.maxRadius + def_.maxRadiusVariance * rng.nextSigned()) * scale;
        p.deltaRadius = (def_.minRadius * scale - p.radius) / life;
        p.degreesPerSecond = def_.rotatePerSecond + def_.rotatePerSecondVariance * rng.nextSigned();
        p.pos = p.start + polar(p.angle, p.radius);
    } else {
        p.start = origin;
        p.pos = origin + spread;
        float speed = def_.speed + def_.speedVariance * rng.nextSigned();
        p.dir = applyLinear(m, polar(angle, speed));
        p.gravity = applyLinear(m, def_.gravity);
        p.radialAccel = (def_.radialAcceleration + def_.radialAccelVariance * rng.nextSigned()) * scale;
        p.tangentialAccel =
            (def_.tangentialAcceleration + def_.tangentialAccelVariance * rng.nextSigned()) * scale;
    }
    particles_.push_back(p);
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    Director::instance().addEmitter(this);
}

void ParticleSystem::onExit() {
    Director::instance().removeEmitter(this);
    Node::onExit();
}

void ParticleSystem::draw(DrawList& out, const AffineTransform& /*nodeToWorld*/) const {
    BlendMode blend = def_.blendDestination == kGlOne ? BlendMode::Additive : BlendMode::Alpha;
    float opacityFactor = float(opacity()) / 255.0f;
    for (const Particle& p : particles_) {
        Quad q;
        q.texture = def_.texture;
        q.blend = blend;
        float half = p.size / 2;
        float a = radians(p.rotation);
        float c = std::cos(a), s = std::sin(a);
        const Vec2 local[4] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
        for (int k = 0; k < 4; ++k) {
            // Clockwise on screen with y up.
            q.corners[k] = p.pos + Vec2{local[k].x * c + local[k].y * s, -local[k].x * s + local[k].y * c};
        }
        q.uvs[0] = {0, 1};
        q.uvs[1] = {1, 1};
        q.uvs[2] = {1, 0};
        q.uvs[3] = {0, 0};
        q.r = toByte(p.color.r);
        q.g = toByte(p.color.g);
        q.b = toByte(p.color.b);
        q.a = toByte(p.color.a * opacityFactor);
        out.add(q);
    }
}

}  // namespace kite
