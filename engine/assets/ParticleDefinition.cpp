// Reads the common particle-definition plist into a ParticleDefinition and finds its
// texture: the embedded image (base64 of a gzip'd or zlib'd PNG) wins, then the file
// named beside the plist, then the checker.

#include "engine/assets/ParticleDefinition.h"

#include <zlib.h>

#include <cstring>
#include <vector>

#include "engine/assets/AssetRoot.h"
#include "engine/assets/Plist.h"
#include "engine/assets/Texture.h"
#include "engine/base/Log.h"

namespace kite {

namespace {

// An embedded particle image is a few kilobytes; anything that inflates past this is
// broken or hostile and is refused before it can eat memory.
constexpr size_t kMaxInflatedBytes = 16u << 20;
// Keeps a typo ("maxParticles" = 1e9) from allocating without bound.
constexpr int kMaxParticlesCap = 20000;
constexpr uint8_t kPngSignature[4] = {0x89, 'P', 'N', 'G'};

bool startsWith(const std::vector<uint8_t>& bytes, const uint8_t* prefix, size_t n) {
    return bytes.size() >= n && std::memcmp(bytes.data(), prefix, n) == 0;
}

bool looksGzip(const std::vector<uint8_t>& b) { return b.size() >= 2 && b[0] == 0x1f && b[1] == 0x8b; }

bool looksZlib(const std::vector<uint8_t>& b) {
    return b.size() >= 2 && (b[0] & 0x0f) == 8 && ((unsigned(b[0]) << 8) | b[1]) % 31 == 0;
}

// gzip or zlib stream (detected by zlib itself) to bytes, capped at kMaxInflatedBytes.
std::optional<std::vector<uint8_t>> inflateBytes(const std::vector<uint8_t>& in, std::string& reason) {
    z_stream z{};
    // 15 window bits + 32: accept either a gzip or a zlib header.
    if (inflateInit2(&z, 15 + 32) != Z_OK) {
        reason = "cannot start inflate";
        return std::nullopt;
    }
    std::vector<uint8_t> out;
    uint8_t chunk[16 * 1024];
    z.next_in = const_cast<Bytef*>(in.data());
    z.avail_in = uInt(in.size());
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        z.next_out = chunk;
        z.avail_out = sizeof chunk;
        status = inflate(&z, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        out.insert(out.end(), chunk, chunk + (sizeof chunk - z.avail_out));
        if (out.size() > kMaxInflatedBytes) {
            status = Z_MEM_ERROR;
            break;
        }
        // No progress with input left over means the stream ended early.
        if (status == Z_OK && z.avail_in == 0 && z.avail_out != 0) break;
    }
    inflateEnd(&z);
    if (status == Z_STREAM_END) return out;
    reason = out.size() > kMaxInflatedBytes ? "inflates past the size limit" : "truncated or corrupt compressed data";
    return std::nullopt;
}

// An empty string or data block (white space aside) holds no image at all.
bool isEmptyValue(const PlistValue& value) {
    if (const PlistData* data = value.asData()) return data->empty();
    if (const std::string* text = value.asString())
        return text->find_first_not_of(" \t\r\n") == std::string::npos;
    return false;
}

// The embedded image as a PNG, or nothing with the reason.
std::optional<Image> decodeEmbedded(const PlistValue& value, std::string& reason) {
    std::optional<std::vector<uint8_t>> raw;
    if (const PlistData* data = value.asData()) {
        raw = *data;
    } else if (const std::string* text = value.asString()) {
        raw = decodeBase64(*text);
    }
    if (!raw) {
        reason = "not base64";
        return std::nullopt;
    }
    std::vector<uint8_t> png;
    if (looksGzip(*raw) || looksZlib(*raw)) {
        auto inflated = inflateBytes(*raw, reason);
        if (!inflated) return std::nullopt;
        png = std::move(*inflated);
    } else if (startsWith(*raw, kPngSignature, sizeof kPngSignature)) {
        png = std::move(*raw);
    } else {
        reason = "neither compressed data nor a PNG";
        return std::nullopt;
    }
    return decodePng(png, &reason);
}

class DefinitionReader {
public:
    explicit DefinitionReader(const PlistDict& d) : d_(d) {}

    void read(const char* key, float& out) const { out = plistFloat(d_, key, out); }
    void read(const char* key, int& out) const { out = plistInt(d_, key, out); }
    // The four keys "<prefix>Red", "<prefix>Green", "<prefix>Blue", "<prefix>Alpha".
    void readColor(const std::string& prefix, Color4& out) const {
        out.r = plistFloat(d_, prefix + "Red", out.r);
        out.g = plistFloat(d_, prefix + "Green", out.g);
        out.b = plistFloat(d_, prefix + "Blue", out.b);
        out.a = plistFloat(d_, prefix + "Alpha", out.a);
    }

private:
    const PlistDict& d_;
};

void readValues(const PlistDict& d, ParticleDefinition& def) {
    DefinitionReader r(d);
    r.read("maxParticles", def.maxParticles);
    r.read("duration", def.duration);
    r.read("emitterType", def.emitterType);
    r.read("angle", def.angle);
    r.read("angleVariance", def.angleVariance);
    r.read("speed", def.speed);
    r.read("speedVariance", def.speedVariance);
    r.read("gravityx", def.gravity.x);
    r.read("gravityy", def.gravity.y);
    r.read("sourcePositionVariancex", def.sourcePositionVariance.x);
    r.read("sourcePositionVariancey", def.sourcePositionVariance.y);
    r.read("radialAcceleration", def.radialAcceleration);
    r.read("radialAccelVariance", def.radialAccelVariance);
    r.read("tangentialAcceleration", def.tangentialAcceleration);
    r.read("tangentialAccelVariance", def.tangentialAccelVariance);
    r.read("maxRadius", def.maxRadius);
    r.read("maxRadiusVariance", def.maxRadiusVariance);
    r.read("minRadius", def.minRadius);
    r.read("rotatePerSecond", def.rotatePerSecond);
    r.read("rotatePerSecondVariance", def.rotatePerSecondVariance);
    r.read("particleLifespan", def.lifespan);
    r.read("particleLifespanVariance", def.lifespanVariance);
    r.read("startParticleSize", def.startSize);
    r.read("startParticleSizeVariance", def.startSizeVariance);
    r.read("finishParticleSize", def.finishSize);
    r.read("finishParticleSizeVariance", def.finishSizeVariance);
    r.read("rotationStart", def.rotationStart);
    r.read("rotationStartVariance", def.rotationStartVariance);
    r.read("rotationEnd", def.rotationEnd);
    r.read("rotationEndVariance", def.rotationEndVariance);
    r.readColor("startColor", def.startColor);
    r.readColor("startColorVariance", def.startColorVariance);
    r.readColor("finishColor", def.finishColor);
    r.readColor("finishColorVariance", def.finishColorVariance);
    r.read("blendFuncSource", def.blendSource);
    r.read("blendFuncDestination", def.blendDestination);
}

// True when the file names an image at all, embedded or beside it.
bool namesTexture(const PlistDict& d) {
    const PlistValue* embedded = plistGet(d, "textureImageData");
    // Many definition files carry an empty embedded image beside a texture file name:
    // empty means "none", not "broken".
    return (embedded && !isEmptyValue(*embedded)) || !plistString(d, "textureFileName").empty();
}

// A file that names no image has been reported with its other missing keys.
const Texture* findTexture(const std::string& path, const PlistDict& d) {
    const PlistValue* embedded = plistGet(d, "textureImageData");
    if (embedded && isEmptyValue(*embedded)) embedded = nullptr;
    if (embedded) {
        std::string key = path + "#textureImageData";
        if (const Texture* known = textureCache().find(key)) return known;
        std::string reason;
        if (auto image = decodeEmbedded(*embedded, reason)) return textureCache().add(key, std::move(*image));
        logError("asset: particle definition \"%s\": bad embedded texture: %s", path.c_str(), reason.c_str());
    }
    std::string name = plistString(d, "textureFileName");
    if (!name.empty()) return textureCache().get(AssetRoot::sibling(path, name));
    return textureCache().missingTexture();
}

}  // namespace

std::optional<ParticleDefinition> loadParticleDefinition(const std::string& path) {
    const char* file = path.c_str();
    auto bytes = assets().read(path, fileCaps::kParticleDefinition);
    if (!bytes) return std::nullopt;
    std::string reason;
    auto root = parsePlist(*bytes, &reason);
    if (!root) {
        logError("asset: cannot read particle definition \"%s\": %s", file, reason.c_str());
        return std::nullopt;
    }
    const PlistDict* d = root->asDict();
    if (!d) {
        logError("asset: cannot read particle definition \"%s\": not a dict", file);
        return std::nullopt;
    }

    ParticleDefinition def;
    // Absent colour variances mean no variation (not the full range).
    def.startColorVariance = Color4{0, 0, 0, 0};
    def.finishColorVariance = Color4{0, 0, 0, 0};
    readValues(*d, def);

    std::string missing;
    auto lacks = [&missing](const std::string& what) { missing += (missing.empty() ? "" : ", ") + what; };
    for (const char* key : {"maxParticles", "particleLifespan"})
        if (!plistGet(*d, key)) lacks(std::string("\"") + key + "\"");
    if (!namesTexture(*d)) lacks("a texture (\"textureFileName\" or \"textureImageData\")");
    if (!missing.empty()) logError("asset: particle definition \"%s\" lacks %s", file, missing.c_str());

    if (def.maxParticles < 0 || def.maxParticles > kMaxParticlesCap) {
        int clamped = def.maxParticles < 0 ? 0 : kMaxParticlesCap;
        logError("asset: particle definition \"%s\": maxParticles %d out of range, using %d", file,
                 def.maxParticles, clamped);
        def.maxParticles = clamped;
    }
    def.texture = findTexture(path, *d);
    return def;
}

const ParticleDefinition* ParticleDefinitionCache::get(const std::string& path) {
    auto known = definitions_.find(path);
    if (known == definitions_.end()) {
        known = definitions_.emplace(path, loadParticleDefinition(path)).first;
        // Definitions live until the caches are emptied, and so do their textures.
        if (known->second) textureCache().pin(known->second->texture);
    }
    return known->second ? &*known->second : nullptr;
}

ParticleDefinitionCache& particleDefinitions() {
    static ParticleDefinitionCache cache;
    return cache;
}

}  // namespace kite
