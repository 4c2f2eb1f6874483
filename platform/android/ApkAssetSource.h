// Asset files from inside the APK, through the NDK's asset manager. The paths are the
// asset root's checked relative paths ("main/bg.png"), which are the paths of the files
// under the APK's assets/ folder.
#pragma once

#include <android/asset_manager.h>

#include <memory>
#include <string>

#include "engine/assets/AssetSource.h"

class ApkAssetSource : public kite::AssetSource {
public:
    // `manager` must stay valid while the source or any of its files lives: the JNI glue
    // keeps the Java AssetManager it came from referenced for as long as the process runs.
    explicit ApkAssetSource(AAssetManager* manager) : manager_(manager) {}
    // The asset manager may be used from several threads at once.
    std::unique_ptr<kite::AssetFile> open(const std::string& relativePath, std::string& error) const override;

private:
    AAssetManager* manager_;
};
