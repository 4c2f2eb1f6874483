// The APK source: AAssetManager_open, the asset's length, then AAsset_read until the
// asset root has the whole file.
#include "platform/android/ApkAssetSource.h"

#include <filesystem>

namespace {

class ApkAssetFile : public kite::AssetFile {
public:
    ApkAssetFile(AAsset* asset, uint64_t size) : asset_(asset), size_(size) {}
    ~ApkAssetFile() override { AAsset_close(asset_); }
    ApkAssetFile(const ApkAssetFile&) = delete;
    ApkAssetFile& operator=(const ApkAssetFile&) = delete;

    uint64_t size() const override { return size_; }
    long read(void* into, size_t count) override {
        // AAsset_read takes an int-sized answer: read at most 1 MiB a call.
        constexpr size_t kMostPerCall = size_t(1) << 20;
        int n = AAsset_read(asset_, into, count < kMostPerCall ? count : kMostPerCall);
        return n < 0 ? -1 : long(n);
    }

private:
    AAsset* asset_;
    uint64_t size_;
};

}  // namespace

std::unique_ptr<kite::AssetFile> ApkAssetSource::open(const std::string& relativePath, std::string& error) const {
    const std::string quoted = "\"" + relativePath + "\"";
    if (!manager_) {
        error = "asset: cannot read " + quoted + ": no asset manager";
        return nullptr;
    }
    // The asset manager knows names only as stored: no "./" parts, no doubled slashes.
    const std::string stored = std::filesystem::path(relativePath).lexically_normal().generic_string();
    AAsset* asset = AAssetManager_open(manager_, stored.c_str(), AASSET_MODE_STREAMING);
    if (!asset) {
        error = "asset: cannot read " + quoted + ": no such file";
        return nullptr;
    }
    const off64_t length = AAsset_getLength64(asset);
    if (length < 0) {
        AAsset_close(asset);
        error = "asset: cannot read " + quoted + ": unknown length";
        return nullptr;
    }
    return std::make_unique<ApkAssetFile>(asset, uint64_t(length));
}
