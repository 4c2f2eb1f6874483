// The texture cache: each picture path is read and decoded once. A path that fails is
// logged once and remembered with the checker in its place, so later look-ups of the
// same path return that stand-in without a new error line.

#include "engine/assets/Texture.h"

#include "engine/assets/AssetRoot.h"
#include "engine/base/Log.h"

namespace kite {

namespace {

// Cannot clash with an asset path: those never start with a colon.
constexpr const char* kMissingKey = ":missing";

std::unique_ptr<Texture> makeTexture(const std::string& path, Image image, bool missing) {
    auto texture = std::make_unique<Texture>();
    texture->path = path;
    texture->image = std::move(image);
    texture->missing = missing;
    return texture;
}

}  // namespace

const Texture* TextureCache::get(const std::string& path) {
    if (const Texture* known = find(path)) return known;

    // A file that cannot be read has already been logged by the asset root.
    auto bytes = assets().read(path);
    std::optional<Image> image;
    if (bytes) {
        std::string reason;
        image = decodePng(*bytes, &reason);
        if (!image) logError("asset: cannot decode \"%s\": %s", path.c_str(), reason.c_str());
    }
    bool missing = !image;
    auto texture = makeTexture(path, missing ? missingImage() : std::move(*image), missing);
    const Texture* raw = texture.get();
    textures_[path] = std::move(texture);
    return raw;
}

const Texture* TextureCache::add(const std::string& key, Image image) {
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        auto texture = makeTexture(key, std::move(image), false);
        const Texture* raw = texture.get();
        textures_[key] = std::move(texture);
        return raw;
    }
    // Replaced in place so pointers held by sprites stay valid; the renderer sees a
    // fresh texture and uploads it again.
    Texture& texture = *it->second;
    texture.image = std::move(image);
    texture.missing = false;
    texture.glName = 0;
    texture.glGeneration = 0;
    return &texture;
}

const Texture* TextureCache::find(const std::string& path) const {
    auto it = textures_.find(path);
    return it == textures_.end() ? nullptr : it->second.get();
}

const Texture* TextureCache::missingTexture() {
    if (const Texture* known = find(kMissingKey)) return known;
    auto texture = makeTexture(kMissingKey, missingImage(), true);
    const Texture* raw = texture.get();
    textures_[kMissingKey] = std::move(texture);
    return raw;
}

TextureCache& textureCache() {
    static TextureCache cache;
    return cache;
}

}  // namespace kite
