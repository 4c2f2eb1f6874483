// Asset files from one folder on disk (desktop, headless runs, tests). Symbolic links
// inside the folder are followed; a path that a link leads out of the folder is
// refused, and a link loop gets its own line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/assets/AssetSource.h"

namespace kite {

class FolderAssetSource : public AssetSource {
public:
    explicit FolderAssetSource(std::filesystem::path root) : root_(std::move(root)) {}
    const std::filesystem::path& root() const { return root_; }

    // root / relativePath as written, or nothing with `error` set when the path's real
    // place (links followed) is outside the folder. The path must already be checked.
    std::optional<std::filesystem::path> resolveQuietly(const std::string& relativePath, std::string& error) const;
    std::unique_ptr<AssetFile> open(const std::string& relativePath, std::string& error) const override;

private:
    std::filesystem::path root_;
};

}  // namespace kite
