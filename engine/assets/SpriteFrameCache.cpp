// The sprite-frame cache: reads frame-list plists (formats 0 to 3) into named frames of
// one texture each. A broken entry costs only that frame: the rest of the file loads,
// and the file gets a single `error` line naming the first problem.

#include "engine/assets/SpriteFrameCache.h"

#include <cmath>

#include "engine/assets/AssetRoot.h"
#include "engine/assets/Plist.h"
#include "engine/assets/Texture.h"
#include "engine/base/Log.h"

namespace kite {

namespace {

constexpr int kNewestFormat = 3;

// Reads the frame fields of one entry; on failure `reason` names the key at fault.
class FrameReader {
public:
    FrameReader(const PlistDict& entry, std::string& reason) : entry_(entry), reason_(reason) {}

    bool number(const char* key, float& out, bool required) {
        const PlistValue* v = plistGet(entry_, key);
        if (!v) return !required || missing(key);
        float n = plistFloat(entry_, key, std::nanf(""));
        if (std::isnan(n)) return bad(key);
        out = n;
        return true;
    }

    bool rect(const char* key, Rect& out) {
        const PlistValue* v = plistGet(entry_, key);
        if (!v) return missing(key);
        const std::string* s = v->asString();
        auto r = s ? parsePlistRect(*s) : std::nullopt;
        if (!r) return bad(key);
        out = *r;
        return true;
    }

    // Absent optional points keep `out` as it is.
    bool point(const char* key, Vec2& out) {
        const PlistValue* v = plistGet(entry_, key);
        if (!v) return true;
        const std::string* s = v->asString();
        auto p = s ? parsePlistPoint(*s) : std::nullopt;
        if (!p) return bad(key);
        out = *p;
        return true;
    }

    bool flag(const char* key, bool& out) {
        const PlistValue* v = plistGet(entry_, key);
        if (!v) return true;
        auto b = v->asBool();
        if (!b) return bad(key);
        out = *b;
        return true;
    }

private:
    bool missing(const char* key) {
        reason_ = std::string("missing \"") + key + "\"";
        return false;
    }
    bool bad(const char* key) {
        reason_ = std::string("bad \"") + key + "\"";
        return false;
    }

    const PlistDict& entry_;
    std::string& reason_;
};

// Format 0: plain numbers.
bool readFormat0(FrameReader& r, SpriteFrame& f) {
    float x = 0, y = 0, w = 0, h = 0, ox = 0, oy = 0;
    if (!r.number("x", x, true) || !r.number("y", y, true) || !r.number("width", w, true) ||
        !r.number("height", h, true) || !r.number("offsetX", ox, false) || !r.number("offsetY", oy, false))
        return false;
    float ow = w, oh = h;
    if (!r.number("originalWidth", ow, false) || !r.number("originalHeight", oh, false)) return false;
    f.rect = Rect{x, y, w, h};
    f.offset = Vec2{ox, oy};
    f.originalSize = Size{std::fabs(ow), std::fabs(oh)};
    return true;
}

// Formats 1 and 2: "{{x,y},{w,h}}" strings; only format 2 may rotate.
bool readFormat12(FrameReader& r, SpriteFrame& f, bool mayRotate) {
    if (!r.rect("frame", f.rect)) return false;
    if (!r.point("offset", f.offset)) return false;
    if (mayRotate && !r.flag("rotated", f.rotated)) return false;
    Vec2 source{f.rect.size.width, f.rect.size.height};
    if (!r.point("sourceSize", source)) return false;
    f.originalSize = Size{source.x, source.y};
    return true;
}

bool readFormat3(FrameReader& r, SpriteFrame& f) {
    if (!r.rect("textureRect", f.rect)) return false;
    if (!r.point("spriteOffset", f.offset)) return false;
    if (!r.flag("textureRotated", f.rotated)) return false;
    Vec2 source{f.rect.size.width, f.rect.size.height};
    if (!r.point("spriteSourceSize", source)) return false;
    f.originalSize = Size{source.x, source.y};
    return true;
}

std::string defaultTextureName(const std::string& plistPath) {
    auto slash = plistPath.rfind('/');
    auto dot = plistPath.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return plistPath + ".png";
    return plistPath.substr(0, dot) + ".png";
}

}  // namespace

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath) {
    // A file is read once; asking again (even after a failure) neither reloads nor logs.
    if (auto it = loaded_.find(plistPath); it != loaded_.end()) {
        textureCache().touch(it->second.texture);
        return it->second.ok;
    }
    loaded_[plistPath] = Sheet{};
    const bool sheetFailedBefore = sheetFailed_;

    const char* path = plistPath.c_str();
    // Until the cache is cleared, the frames of a sheet that failed are covered by the
    // sheet's own error line (see frame()).
    sheetFailed_ = true;
    auto bytes = assets().read(plistPath, fileCaps::kPlist);
    if (!bytes) return false;
    std::string reason;
    auto root = parsePlist(*bytes, &reason);
    if (!root) {
        logError("asset: cannot read sprite sheet \"%s\": %s", path, reason.c_str());
        return false;
    }
    const PlistDict* top = root->asDict();
    const PlistValue* framesValue = top ? plistGet(*top, "frames") : nullptr;
    const PlistDict* frames = framesValue ? framesValue->asDict() : nullptr;
    if (!frames) {
        logError("asset: cannot read sprite sheet \"%s\": no \"frames\" dict", path);
        return false;
    }

    const PlistValue* metaValue = plistGet(*top, "metadata");
    const PlistDict* metadata = metaValue ? metaValue->asDict() : nullptr;
    int format = metadata ? plistInt(*metadata, "format", 0) : 0;
    if (format < 0 || format > kNewestFormat) {
        logError("asset: cannot read sprite sheet \"%s\": unknown format %d", path, format);
        return false;
    }
    std::string textureName = metadata ? plistString(*metadata, "textureFileName") : "";
    std::string texturePath =
        textureName.empty() ? defaultTextureName(plistPath) : AssetRoot::sibling(plistPath, textureName);
    const Texture* texture = textureCache().get(texturePath);
    loaded_[plistPath].texture = texture;

    std::string firstProblem;
    int problems = 0;
    auto note = [&](const std::string& frameName, const std::string& why) {
        if (problems++ == 0) firstProblem = "frame \"" + frameName + "\": " + why;
    };
    auto store = [&](const std::string& name, const SpriteFrame& parsed) {
        auto& slot = frames_[name];
        // A frame of the same name from another sheet is overwritten in place, so
        // sprites that already show it keep a valid pointer.
        if (!slot) slot = std::make_unique<SpriteFrame>();
        *slot = parsed;
        slot->name = name;
    };

    for (const auto& [name, value] : *frames) {
        const PlistDict* entry = value.asDict();
        if (!entry) {
            note(name, "not a dict");
            continue;
        }
        SpriteFrame parsed;
        std::string why;
        FrameReader reader(*entry, why);
        bool ok = format == 0   ? readFormat0(reader, parsed)
                  : format == 3 ? readFormat3(reader, parsed)
                                : readFormat12(reader, parsed, format == 2);
        if (!ok) {
            note(name, why);
            continue;
        }
        parsed.texture = texture;
        if (texture->missing) {
            parsed.rect = Rect{0, 0, float(texture->width()), float(texture->height())};
            parsed.rotated = false;
            parsed.offset = Vec2{};
        }
        store(name, parsed);

        const PlistValue* aliases = format == 3 ? plistGet(*entry, "aliases") : nullptr;
        if (!aliases) continue;
        if (!aliases->asArray()) {
            note(name, "bad \"aliases\"");
            continue;
        }
        for (const PlistValue& alias : *aliases->asArray()) {
            if (const std::string* aliasName = alias.asString())
                store(*aliasName, parsed);
            else
                note(name, "bad \"aliases\"");
        }
    }

    if (problems > 0) {
        if (problems == 1)
            logError("asset: sprite sheet \"%s\": %s", path, firstProblem.c_str());
        else
            logError("asset: sprite sheet \"%s\": %s (and %d more)", path, firstProblem.c_str(), problems - 1);
        return false;
    }
    sheetFailed_ = sheetFailedBefore;
    if (texture->missing) return false;
    loaded_[plistPath].ok = true;
    return true;
}

const SpriteFrame* SpriteFrameCache::frame(const std::string& name) const {
    auto it = frames_.find(name);
    if (it != frames_.end()) {
        textureCache().touch(it->second->texture);
        return it->second.get();
    }
    // A sheet that could not be read said so once; its frames, which the game asks for
    // one by one, would otherwise repeat that error line per frame.
    if (sheetFailed_) return nullptr;
    if (reportedUnknown_.insert(name).second) logError("asset: no sprite frame \"%s\"", name.c_str());
    return nullptr;
}

void SpriteFrameCache::forgetTextures(const std::function<bool(const Texture*)>& doomed) {
    std::erase_if(frames_, [&](const auto& entry) { return doomed(entry.second->texture); });
    std::erase_if(loaded_, [&](const auto& entry) { return doomed(entry.second.texture); });
}

SpriteFrameCache& spriteFrameCache() {
    static SpriteFrameCache cache;
    return cache;
}

}  // namespace kite
