// The asset manager double: a folder behind the NDK's C functions.
#include "tests/android/FakeAssetManager.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>

// Loads a whole file into memory when it is opened and then deals out its bytes from a cursor, so
// a read does not touch the disk. The manager keeps the claimed lengths, the names asked for and
// the open count under its mutex, because assets may be opened and closed on several threads. Each
// asset points back to its manager so that closing it can lower the count. A claim has to come
// before the open, which fixes the asset's length.
struct AAssetManager {
    std::filesystem::path root;
    std::mutex mutex;
    std::map<std::string, size_t> extra;
    std::vector<std::string> requested;
    int open = 0;
};

struct AAsset {
    AAssetManager* manager;
    std::vector<char> bytes;
    size_t at = 0;
    // May exceed bytes.size(): with 10 bytes claimed, a 70-byte file reports 80 while its reads
    // end at 70.
    off64_t length = 0;
};

namespace fakeassets {

AAssetManager* serve(const std::filesystem::path& folder) {
    static std::mutex made;
    // Held by pointer, so managers already handed out stay put when the vector grows.
    static std::vector<std::unique_ptr<AAssetManager>> managers;
    std::lock_guard<std::mutex> lock(made);
    managers.push_back(std::make_unique<AAssetManager>());
    managers.back()->root = folder;
    return managers.back().get();
}

void claimExtraBytes(AAssetManager* manager, const std::string& name, size_t extra) {
    std::lock_guard<std::mutex> lock(manager->mutex);
    manager->extra[name] = extra;
}

std::vector<std::string> requested(AAssetManager* manager) {
    std::lock_guard<std::mutex> lock(manager->mutex);
    return manager->requested;
}

int openAssets(AAssetManager* manager) {
    std::lock_guard<std::mutex> lock(manager->mutex);
    return manager->open;
}

}  // namespace fakeassets

extern "C" {

AAsset* AAssetManager_open(AAssetManager* manager, const char* filename, int) {
    std::lock_guard<std::mutex> lock(manager->mutex);
    // Noted before the lookup, so names that fail to open are listed too.
    manager->requested.push_back(filename);
    std::filesystem::path full = manager->root / filename;
    std::error_code ec;
    // A folder fails here just like an absent name.
    if (!std::filesystem::is_regular_file(full, ec)) return nullptr;
    std::ifstream in(full, std::ios::binary);
    if (!in) return nullptr;
    auto asset = new AAsset{manager, {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}};
    auto extra = manager->extra.find(filename);
    asset->length = off64_t(asset->bytes.size() + (extra == manager->extra.end() ? 0 : extra->second));
    manager->open++;
    return asset;
}

int AAsset_read(AAsset* asset, void* buf, size_t count) {
    // Zero once everything is read, which is the NDK's sign for end of file.
    size_t n = std::min(count, asset->bytes.size() - asset->at);
    std::memcpy(buf, asset->bytes.data() + asset->at, n);
    asset->at += n;
    return int(n);
}

off64_t AAsset_getLength64(AAsset* asset) { return asset->length; }
off_t AAsset_getLength(AAsset* asset) { return off_t(asset->length); }

void AAsset_close(AAsset* asset) {
    {
        std::lock_guard<std::mutex> lock(asset->manager->mutex);
        asset->manager->open--;
    }
    delete asset;
}

}  // extern "C"
