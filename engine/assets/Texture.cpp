// The texture cache: each picture path is read and decoded once. A path that fails is
// logged once and remembered with the checker in its place, so later look-ups of the
// same path return that stand-in without a new error line. It also keeps the decoded
// bytes under a budget, releases what no scene uses, and takes prefetched pixels.

#include "engine/assets/Texture.h"

#include <algorithm>
#include <atomic>
#include <new>

#include "engine/assets/AssetRoot.h"
#include "engine/base/FileRead.h"
#include "engine/base/Log.h"

namespace kite {

namespace {

// Cannot clash with an asset path: those never start with a colon.
constexpr const char* kMissingKey = ":missing";

size_t imageBytes(const Image& image) { return image.rgba.size(); }

// Textures are made on the game thread, but a counter shared by every cache costs nothing.
std::atomic<uint64_t> nextPixelsStamp{1};

uint64_t freshPixelsStamp() { return nextPixelsStamp.fetch_add(1, std::memory_order_relaxed); }

// Decoding may ask for a picture's worth of memory the system does not have.
std::optional<Image> decodeOrFail(const std::vector<uint8_t>& bytes, std::string& reason) {
    try {
        return decodePng(bytes, &reason);
    } catch (const std::bad_alloc&) {
        reason = "out of memory";
        return std::nullopt;
    }
}

std::unique_ptr<Texture> makeTexture(const std::string& path, Image image, bool missing) {
    auto texture = std::make_unique<Texture>();
    texture->path = path;
    texture->image = std::move(image);
    texture->missing = missing;
    return texture;
}

}  // namespace

const Texture* TextureCache::store(const std::string& key, std::unique_ptr<Texture> texture) {
    texture->useMark = useMark_;
    texture->pixelsStamp = freshPixelsStamp();
    bytesInUse_ += imageBytes(texture->image);
    const Texture* raw = texture.get();
    textures_[key] = std::move(texture);
    return raw;
}

bool TextureCache::fitsBudget(const std::string& path, size_t bytes) {
    if (bytesInUse_ + bytes <= budget_) return true;
    if (!budgetReported_) {
        budgetReported_ = true;
        logError("asset: texture memory budget of %zu MB spent: \"%s\" and later pictures show a stand-in",
                 budget_ >> 20, path.c_str());
    }
    return false;
}

const Texture* TextureCache::get(const std::string& path) {
    if (const Texture* known = find(path)) {
        touch(known);
        return known;
    }

    // Pixels a prefetch decoded are the very pixels the file gives: take them.
    TexturePrefetch::GlCopy copy;
    TexturePrefetch::Found found = TexturePrefetch::Found::NotAsked;
    std::optional<Image> image = prefetch_.take(path, &copy, &found);
    switch (found) {
        case TexturePrefetch::Found::Ready: ++loadCounts_.ready; break;
        case TexturePrefetch::Found::Waited: ++loadCounts_.waited; break;
        case TexturePrefetch::Found::NotStarted: ++loadCounts_.notStarted; break;
        case TexturePrefetch::Found::NotAsked: ++loadCounts_.notAsked; break;
    }
    bool refused = false;
    if (image) {
        refused = !fitsBudget(path, imageBytes(*image));
        if (refused) image.reset();
    }
    // A copy a renderer uploaded ahead comes with its pixels, unless they were refused.
    if (copy.name && !image) {
        retiredGlNames_.emplace_back(copy.name, copy.generation);
        copy = {};
    }
    // Read and decoded here only when no prefetch brought the pixels (nor was refused).
    std::optional<std::vector<uint8_t>> bytes;
    if (!image && !refused) bytes = assets().read(path, fileCaps::kPicture);
    // A damaged picture whose header still tells its size: the stand-in takes that size.
    int standInWidth = 0, standInHeight = 0;
    if (bytes) {
        // A file that cannot be read has already been logged by the asset root.
        int width = 0, height = 0;
        std::string reason;
        const bool sized = pngSize(*bytes, width, height);
        // The size and then the budget are checked on the header, before any pixel
        // memory is taken. A picture too large for any budget is a damaged file, kept
        // as missing so it is reported once.
        if (sized && !pictureSizeAllowed(uint64_t(width), uint64_t(height), &reason)) {
            logError("asset: cannot decode \"%s\": %s", path.c_str(), reason.c_str());
        } else if (sized && !fitsBudget(path, size_t(width) * size_t(height) * 4)) {
            refused = true;
        } else {
            image = decodeOrFail(*bytes, reason);
            if (!image) logError("asset: cannot decode \"%s\": %s", path.c_str(), reason.c_str());
            if (!image && sized) {
                standInWidth = width;
                standInHeight = height;
            }
        }
    }
    bool missing = !image;
    // Nothing of the file told its size: the size the game knows for it, if any.
    if (missing && !refused && standInWidth == 0) {
        auto known = knownSizes_.find(path);
        if (known != knownSizes_.end() &&
            pictureSizeAllowed(uint64_t(std::max(known->second.first, 0)), uint64_t(std::max(known->second.second, 0)))) {
            standInWidth = known->second.first;
            standInHeight = known->second.second;
        }
    }
    auto texture = makeTexture(path, missing ? missingImage(standInWidth, standInHeight) : std::move(*image), missing);
    texture->overBudget = refused;
    texture->glName = copy.name;
    texture->glGeneration = copy.generation;
    return store(path, std::move(texture));
}

const Texture* TextureCache::add(const std::string& key, Image image) {
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        auto texture = makeTexture(key, std::move(image), false);
        texture->inMemory = true;
        return store(key, std::move(texture));
    }
    // Replaced in place so pointers held by sprites stay valid; the renderer sees a
    // fresh texture and uploads it again.
    Texture& texture = *it->second;
    retire(texture);
    bytesInUse_ -= imageBytes(texture.image);
    texture.image = std::move(image);
    texture.pixelsStamp = freshPixelsStamp();
    bytesInUse_ += imageBytes(texture.image);
    texture.missing = false;
    texture.overBudget = false;
    texture.useMark = useMark_;
    return &texture;
}

const Texture* TextureCache::find(const std::string& path) const {
    auto it = textures_.find(path);
    return it == textures_.end() ? nullptr : it->second.get();
}

const Texture* TextureCache::missingTexture() {
    if (const Texture* known = find(kMissingKey)) {
        touch(known);
        return known;
    }
    return store(kMissingKey, makeTexture(kMissingKey, missingImage(), true));
}

void TextureCache::clear() {
    textures_.clear();
    knownSizes_.clear();
    bytesInUse_ = 0;
    budgetReported_ = false;
    budget_ = kDefaultBudgetBytes;
    useMark_ = 0;
    // The GL names went with the renderer that made them.
    retiredGlNames_.clear();
    prefetch_.clear();
    prefetch_.setRunner(nullptr);
}

void TextureCache::touch(const Texture* texture) const {
    if (texture) texture->useMark = useMark_;
}

void TextureCache::pin(const Texture* texture) const {
    if (texture) texture->pinned = true;
}

bool TextureCache::releasable(const Texture& texture, uint64_t mark) const {
    // A failed file keeps its checker so it is reported once only; a picture refused
    // for the budget may load once there is room again.
    if (texture.pinned || (texture.missing && !texture.overBudget)) return false;
    return texture.useMark < mark;
}

void TextureCache::retire(const Texture& texture) {
    if (texture.glName) retiredGlNames_.emplace_back(texture.glName, texture.glGeneration);
    texture.glName = 0;
    texture.glGeneration = 0;
}

void TextureCache::releaseOlderThan(uint64_t mark) {
    std::vector<Image> doomed;
    for (auto it = textures_.begin(); it != textures_.end();) {
        Texture& texture = *it->second;
        if (!releasable(texture, mark)) {
            ++it;
            continue;
        }
        retire(texture);
        bytesInUse_ -= imageBytes(texture.image);
        doomed.push_back(std::move(texture.image));
        it = textures_.erase(it);
    }
    if (bytesInUse_ <= budget_) budgetReported_ = false;
    // A scene's worth of pixels goes back to the system off the game thread.
    prefetch_.discard(std::move(doomed));
}

std::vector<std::pair<uint32_t, uint64_t>> TextureCache::takeRetiredGlNames() {
    std::vector<std::pair<uint32_t, uint64_t>> names = std::exchange(retiredGlNames_, {});
    for (const auto& name : prefetch_.takeRetiredGlNames()) names.push_back(name);
    return names;
}

void TextureCache::prefetch(const std::vector<std::string>& paths) {
    if (!prefetch_.enabled()) return;
    std::vector<std::string> wanted;
    for (const std::string& path : paths)
        if (!textures_.count(path)) wanted.push_back(path);
    // What is prefetched must fit beside what the cache already holds.
    const size_t room = bytesInUse_ < budget_ ? budget_ - bytesInUse_ : 0;
    prefetch_.request(wanted, assets(), useMark_, room, [this](const std::string& path) -> uint64_t {
        auto known = knownSizes_.find(path);
        if (known == knownSizes_.end() || known->second.first <= 0 || known->second.second <= 0) return 0;
        return uint64_t(known->second.first) * uint64_t(known->second.second);
    });
}

TextureCache& textureCache() {
    static TextureCache cache;
    return cache;
}

}  // namespace kite
