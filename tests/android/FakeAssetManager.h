// A test double of the NDK's asset manager functions (AAssetManager_fromJava,
// AAssetManager_open, AAsset_read, the lengths, AAsset_close) that serves the files of a
// folder, so the Android asset source runs on the host. It opens whatever name it is
// given, as it has no pack to stay in: keeping names inside the pack is the asset root's
// job, and the tests check which names reached it.
//
// AAssetManager_fromJava ignores its Java object and serves the folder named by the
// environment variable PLUMORA_FAKE_APK_ASSETS (null when it is not set), so the JVM
// harness can hand the natives any object as its asset manager.
#pragma once

#include <android/asset_manager.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace fakeassets {

// A manager serving `folder`; it lives until the process ends.
AAssetManager* serve(const std::filesystem::path& folder);
// From now on `name` reports a length `extra` bytes longer than what it delivers.
void claimExtraBytes(AAssetManager* manager, const std::string& name, size_t extra);
// Every name AAssetManager_open was asked for, in order.
std::vector<std::string> requested(AAssetManager* manager);
// Assets opened and not closed yet.
int openAssets(AAssetManager* manager);

}  // namespace fakeassets
