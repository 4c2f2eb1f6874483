// Textures keep their pixels so a renderer can upload them again after the graphics
// context was lost. The cache loads each path once; a failure is logged once per path
// and the "missing" checker stands in.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/assets/Image.h"

namespace kite {

struct Texture {
    std::string path;
    Image image;
    bool missing = false;         // the checker stands in for a file that failed
    mutable uint32_t glName = 0;  // renderer-side handle, 0 = not uploaded
    mutable uint64_t glGeneration = 0;  // context generation of glName
    int width() const { return image.width; }
    int height() const { return image.height; }
};

class TextureCache {
public:
    // Never null.
    const Texture* get(const std::string& path);
    // Adds a texture made in memory (a particle definition's embedded image).
    const Texture* add(const std::string& key, Image image);
    const Texture* find(const std::string& path) const;
    // The shared checker texture (missing = true), for a user with no file to name,
    // such as a particle definition without any texture.
    const Texture* missingTexture();
    // For the renderer's reload after a context loss: every texture, in path order.
    template <class F>
    void forEach(F&& f) const {
        for (const auto& [k, t] : textures_) f(*t);
    }
    void clear() { textures_.clear(); }

private:
    std::map<std::string, std::unique_ptr<Texture>> textures_;
};

TextureCache& textureCache();

}  // namespace kite
