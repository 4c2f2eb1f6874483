// XML plist text for frame lists and particle definitions.
#include "io/Plist.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "io/ParticleParams.h"

namespace assetgen {

namespace {

// Gives the nested brace form with no spaces: 2, 4, 30, 40 becomes "{{2,4},{30,40}}".
std::string rectText(int x, int y, int w, int h) {
    return "{{" + std::to_string(x) + "," + std::to_string(y) + "},{" + std::to_string(w) + "," +
           std::to_string(h) + "}}";
}

// Builds four keys from the prefix, so "startColor" yields startColorRed through startColorAlpha.
// A prefix must therefore match the start of the key names exactly.
void color(PlistText& t, const std::string& prefix, const ParticleColor& c) {
    t.real(prefix + "Red", c.r);
    t.real(prefix + "Green", c.g);
    t.real(prefix + "Blue", c.b);
    t.real(prefix + "Alpha", c.a);
}

}  // namespace

// Works in a single pass over the input, so the ampersand of an inserted entity is not escaped
// again: "a<b&c" becomes "a&lt;b&amp;c". Apostrophes pass through unchanged.
std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char ch : s) {
        switch (ch) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += ch;
        }
    }
    return out;
}

std::string realText(double v) {
    // Also catches negative zero, which compares equal to 0 and would otherwise print as "-0".
    if (v == 0) return "0";
    char buf[64];
    // Tries more significant digits until the text parses back to the same value: 0.5 stops at one
    // digit, 0.0123 at three. Seventeen digits are enough for every finite double, so the loop
    // needs no fallback.
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    return buf;
}

// depth_ starts at 1 because document() supplies the outermost dict, so top-level keys are already
// indented by two spaces.
void PlistText::indent() { body_.append(size_t(depth_) * 2, ' '); }

// Leaves the line open: the caller must append the value, or a line break before a nested dict.
void PlistText::key(const std::string& k) {
    indent();
    body_ += "<key>" + xmlEscape(k) + "</key>";
}

void PlistText::string(const std::string& k, const std::string& v) {
    key(k);
    body_ += "<string>" + xmlEscape(v) + "</string>\n";
}

void PlistText::integer(const std::string& k, long long v) {
    key(k);
    body_ += "<integer>" + std::to_string(v) + "</integer>\n";
}

void PlistText::real(const std::string& k, double v) {
    key(k);
    body_ += "<real>" + realText(v) + "</real>\n";
}

void PlistText::boolean(const std::string& k, bool v) {
    key(k);
    body_ += v ? "<true/>\n" : "<false/>\n";
}

// The key and the opening tag share one indent; the depth rises only afterwards, so the entries
// land one level deeper. Each call needs a matching endDict.
void PlistText::beginDict(const std::string& k) {
    key(k);
    body_ += "\n";
    indent();
    body_ += "<dict>\n";
    ++depth_;
}

// The depth drops before indenting, so the closing tag lines up with its opening one. An unmatched
// call could take depth_ below zero, which indent would turn into a huge size_t.
void PlistText::endDict() {
    --depth_;
    indent();
    body_ += "</dict>\n";
}

// Closes only the outer dict that it opens itself, so every beginDict must have been ended before
// this is called. The body is left as it is.
std::string PlistText::document() const {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n" +
           body_ + "</dict>\n</plist>\n";
}

// Writes two sibling dicts: "frames", with one nested dict per frame keyed by its name, and
// "metadata", describing the texture. An empty list still gives a valid, empty "frames" dict.
std::string frameListPlist(const std::vector<FrameRect>& frames, int textureWidth,
                           int textureHeight, const std::string& textureFileName) {
    PlistText t;
    t.beginDict("frames");
    for (const FrameRect& f : frames) {
        t.beginDict(f.name);
        t.string("frame", rectText(f.x, f.y, f.w, f.h));
        // Frames are described as untrimmed and unrotated: the offset is zero, and the source
        // rectangle and source size repeat the frame's own width and height.
        t.string("offset", "{0,0}");
        t.boolean("rotated", false);
        t.string("sourceColorRect", rectText(0, 0, f.w, f.h));
        t.string("sourceSize", "{" + std::to_string(f.w) + "," + std::to_string(f.h) + "}");
        t.endDict();
    }
    t.endDict();
    t.beginDict("metadata");
    t.integer("format", 2);
    t.string("size", "{" + std::to_string(textureWidth) + "," + std::to_string(textureHeight) + "}");
    t.string("textureFileName", textureFileName);
    t.endDict();
    return t.document();
}

// Keys go out in alphabetical order with capitals before small letters, so sourcePositionVariancex
// precedes sourcePositionx; only the four colour components keep their own order. PlistText does
// not sort, so a new key has to be placed by hand to keep this.
std::string particlePlist(const ParticleParams& p, const std::string& textureFileName,
                          const std::string& textureImageData) {
    PlistText t;
    t.real("angle", p.angle);
    t.real("angleVariance", p.angleVariance);
    t.integer("blendFuncDestination", p.blendFuncDestination);
    t.integer("blendFuncSource", p.blendFuncSource);
    t.real("duration", p.duration);
    t.integer("emitterType", p.emitterType);
    color(t, "finishColor", p.finishColor);
    color(t, "finishColorVariance", p.finishColorVariance);
    t.real("finishParticleSize", p.finishParticleSize);
    t.real("finishParticleSizeVariance", p.finishParticleSizeVariance);
    t.real("gravityx", p.gravityx);
    t.real("gravityy", p.gravityy);
    t.integer("maxParticles", p.maxParticles);
    t.real("maxRadius", p.maxRadius);
    t.real("maxRadiusVariance", p.maxRadiusVariance);
    t.real("minRadius", p.minRadius);
    t.real("particleLifespan", p.particleLifespan);
    t.real("particleLifespanVariance", p.particleLifespanVariance);
    t.real("radialAccelVariance", p.radialAccelVariance);
    t.real("radialAcceleration", p.radialAcceleration);
    t.real("rotatePerSecond", p.rotatePerSecond);
    t.real("rotatePerSecondVariance", p.rotatePerSecondVariance);
    t.real("rotationEnd", p.rotationEnd);
    t.real("rotationEndVariance", p.rotationEndVariance);
    t.real("rotationStart", p.rotationStart);
    t.real("rotationStartVariance", p.rotationStartVariance);
    t.real("sourcePositionVariancex", p.sourcePositionVariancex);
    t.real("sourcePositionVariancey", p.sourcePositionVariancey);
    t.real("sourcePositionx", p.sourcePositionx);
    t.real("sourcePositiony", p.sourcePositiony);
    t.real("speed", p.speed);
    t.real("speedVariance", p.speedVariance);
    color(t, "startColor", p.startColor);
    color(t, "startColorVariance", p.startColorVariance);
    t.real("startParticleSize", p.startParticleSize);
    t.real("startParticleSizeVariance", p.startParticleSizeVariance);
    t.real("tangentialAccelVariance", p.tangentialAccelVariance);
    t.real("tangentialAcceleration", p.tangentialAcceleration);
    // Both texture keys are written even when their value is empty, giving an empty string
    // element.
    t.string("textureFileName", textureFileName);
    t.string("textureImageData", textureImageData);
    return t.document();
}

}  // namespace assetgen
