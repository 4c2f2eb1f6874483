// Rows for the particle definitions: the two celebration bursts, the spa's star burst and
// the shower spray. Two name a texture file beside them, two embed theirs (base64 of a
// gzip'd PNG), so both ways of loading a particle texture are used.
//
// Several scenes set the particle life to 0 (or 0.3 s) and rely on the life variance,
// so every definition has a generous `particleLifespanVariance`.
#include <algorithm>
#include <cmath>

#include "Manifest.h"
#include "draw/Draw.h"

namespace assetgen {

namespace {

// A soft round glow with a bright core: additive sparkles.
void glow(const Canvas& c) {
    double r = c.w / 2;
    ellipsePath(c.cr, r, r, r, r);
    fillRadial(c.cr, r, r, r, rgb(0xffffff, 1.0), rgb(0xffffff, 0.0));
    cairo_new_path(c.cr);
    starPath(c.cr, r, r, r * 0.95, r * 0.18, 4, -90);
    paint(c.cr, flat(rgb(0xffffff, 0.9)));
}

void starTexture(const Canvas& c) {
    double r = c.w / 2;
    starPath(c.cr, r, r, r - 2, (r - 2) * 0.45, 5);
    paint(c.cr, {rgb(0xffffff), rgb(0xfff3b0), 2});
}

void droplet(const Canvas& c) {
    double r = c.w / 2;
    ellipsePath(c.cr, r, r, r, r);
    fillRadial(c.cr, r * 0.8, r * 0.8, r, rgb(0xffffff, 0.95), rgb(0xb3e5fc, 0.0));
    cairo_new_path(c.cr);
}

ParticleParams rainbowBurst() {
    ParticleParams p;
    p.maxParticles = 160;
    p.duration = 0.8;
    p.angle = 90;
    p.angleVariance = 180;
    p.speed = 420;
    p.speedVariance = 140;
    p.gravityy = -320;
    p.particleLifespan = 0.9;
    p.particleLifespanVariance = 0.8;
    p.startParticleSize = 56;
    p.startParticleSizeVariance = 20;
    p.finishParticleSize = 12;
    p.finishParticleSizeVariance = 6;
    p.startColor = {1.0, 0.55, 0.8, 1.0};
    p.startColorVariance = {0.5, 0.45, 0.5, 0};
    p.finishColor = {1.0, 0.9, 0.5, 0};
    p.finishColorVariance = {0.3, 0.3, 0.3, 0};
    p.sourcePositionVariancex = 20;
    p.sourcePositionVariancey = 20;
    p.rotationEnd = 360;
    p.rotationEndVariance = 180;
    return p;
}

}  // namespace

void addParticleAssets(Manifest& m) {
    m.pictures.push_back({"particles/spark.png", "soft white sparkle (particle texture)", glow});
    m.pictures.push_back({"particles/droplet.png", "soft water droplet (particle texture)", droplet});

    ParticleParams stars;
    stars.maxParticles = 60;
    stars.duration = 0.35;
    stars.angleVariance = 180;
    stars.speed = 200;
    stars.speedVariance = 70;
    stars.gravityy = -160;
    stars.particleLifespan = 0.7;
    stars.particleLifespanVariance = 0.3;
    stars.startParticleSize = 26;
    stars.startParticleSizeVariance = 8;
    stars.finishParticleSize = 8;
    stars.startColor = {1.0, 0.85, 0.2, 1.0};
    stars.startColorVariance = {0, 0.15, 0.2, 0};
    stars.finishColor = {1.0, 1.0, 0.7, 0};
    stars.rotationEnd = 240;
    stars.rotationEndVariance = 120;

    // The spa turns its shower spray by -60 degrees (and its gravity with it), so 210
    // comes out straight down; short lives keep the water inside the shower's rinse
    // area, about 70 points below the shower head.
    ParticleParams spray;
    spray.maxParticles = 400;
    spray.duration = -1;
    spray.angle = 210;
    spray.angleVariance = 14;
    spray.speed = 200;
    spray.speedVariance = 50;
    spray.gravityy = -700;
    spray.particleLifespan = 0.33;
    spray.particleLifespanVariance = 0.08;
    spray.startParticleSize = 3;
    spray.finishParticleSize = 50;
    spray.finishParticleSizeVariance = 10;
    // Clearly blue against the white foam and the pale tiles.
    spray.startColor = {0.25, 0.65, 1.0, 0.95};
    spray.finishColor = {0.5, 0.8, 1.0, 0.3};
    spray.blendFuncDestination = 771;  // GL_ONE_MINUS_SRC_ALPHA: water is not a glow
    spray.sourcePositionVariancex = 6;
    spray.sourcePositionVariancey = 2;

    m.particles.insert(m.particles.end(), {
        {"particles/rainbow magicals.plist", "rainbow sparkle burst (mother care)", rainbowBurst(), "spark.png", 0, {}},
        {"checkup scene/rainbow magicals.plist", "rainbow star burst (check-up, surgery, newborn)", rainbowBurst(), "",
         32, starTexture},
        {"star.plist", "golden star burst (spa tasks)", stars, "", 32, starTexture},
        {"showerParticle.plist", "shower water spray", spray, "particles/droplet.png", 0, {}},
    });
}

}  // namespace assetgen
