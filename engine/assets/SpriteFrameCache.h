// Named frames from frame-list plists (formats 0 to 3), each a rectangle of a texture.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/base/Geometry.h"

namespace kite {

struct Texture;

// Values are kept as the frame-list file states them: when `rotated`, `rect` still has
// the upright sprite's width and height and its pixels cover rect.size swapped (height
// across, width down) from rect.origin; `offset` has y up. A frame whose texture failed
// to load shows the whole checker (rect = the checker, not rotated, offset 0) but keeps
// its original size, so the layout and hit boxes stay as designed.
struct SpriteFrame {
    std::string name;
    const Texture* texture = nullptr;
    Rect rect;            // in texture pixels, y down from the texture's top-left
    bool rotated = false;  // stored turned 90 degrees clockwise in the texture
    Vec2 offset;          // centre offset of the trimmed image inside originalSize
    Size originalSize;    // untrimmed size: the sprite's content size
};

class SpriteFrameCache {
public:
    // Loads every frame of a frame-list file and its texture. Returns false (with one
    // `error` line) for a missing, malformed or truncated file; frames already read stay.
    bool addSpriteFramesWithFile(const std::string& plistPath);
    // Null for a name not in the cache, with an `error` line once per name; but once a
    // sheet has failed to load (missing, malformed, or with broken entries), unknown
    // names say nothing more: the sheet's one error line stands for its frames.
    const SpriteFrame* frame(const std::string& name) const;
    bool has(const std::string& name) const { return frames_.count(name) != 0; }
    void clear() {
        frames_.clear();
        loaded_.clear();
        reportedUnknown_.clear();
        sheetFailed_ = false;
    }
    // The textures for which `doomed` says yes are about to be released: their frames
    // go, and their sheets are read again when next asked for. Hits of both kinds of
    // look-up stamp the sheet's texture as used (see TextureCache).
    void forgetTextures(const std::function<bool(const Texture*)>& doomed);

private:
    struct Sheet {
        bool ok = false;                  // loaded successfully
        const Texture* texture = nullptr;  // once the sheet got as far as its texture
    };
    std::map<std::string, std::unique_ptr<SpriteFrame>> frames_;
    std::map<std::string, Sheet> loaded_;  // by plist path
    mutable std::set<std::string> reportedUnknown_;  // unknown names already logged
    bool sheetFailed_ = false;  // a sheet failed since the last clear()
};

SpriteFrameCache& spriteFrameCache();

}  // namespace kite
