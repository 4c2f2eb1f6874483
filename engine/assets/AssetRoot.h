// The one place every asset path is relative to: a folder (setRoot) or another source of
// files (setSource, e.g. the Android app's asset manager). Paths that are absolute, climb
// out of the root ("..") or hold a NUL byte are refused with an `error` line before any
// source sees them; a folder also refuses a path that a symbolic link inside the pack
// leads out of the root (links that stay inside are fine), and a link loop gets its own
// line. A file that ends before its known length is refused as a short file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetSource.h"

namespace kite {

class FolderAssetSource;

class AssetRoot {
public:
    AssetRoot();

    // Reads from this folder from now on.
    void setRoot(std::filesystem::path root);
    // The folder files are read from; empty while another source is set.
    const std::filesystem::path& root() const { return root_; }
    // Reads from `source` from now on (not null).
    void setSource(std::shared_ptr<const AssetSource> source);

    // The file's full path (root / relativePath, as written), or nothing with one
    // `error` line for an unsafe path or one whose real place is outside the root.
    // Only a folder has paths: with another source every path gets an error line.
    std::optional<std::filesystem::path> resolve(const std::string& relativePath) const;
    // The same without the log line: on failure `error` receives the line resolve() logs.
    std::optional<std::filesystem::path> resolveQuietly(const std::string& relativePath, std::string& error) const;
    // The file opened after every check, its length known and nothing read yet; null
    // with `error` set to the line read() would log.
    std::unique_ptr<AssetFile> openQuietly(const std::string& relativePath, std::string& error) const;
    // The whole file, or nothing with an `error` line naming the path and the reason.
    std::optional<std::vector<uint8_t>> read(const std::string& relativePath) const;
    // The same checks and reading without any log line: on failure `error` receives
    // the line read() would have logged. Safe on any thread while the root is not
    // changed (a worker holds its own copy of the AssetRoot).
    std::optional<std::vector<uint8_t>> readQuietly(const std::string& relativePath, std::string& error) const;

    // "a/b/c.plist" + "c.png" -> "a/b/c.png": sheets name their texture beside them.
    static std::string sibling(const std::string& relativePath, const std::string& name);
    // True for a non-empty relative path with no ".." part and no leading '/'. A ".."
    // is refused even where it would stay inside the root ("a/../b"): asset paths never
    // need one. Spaces in folder and file names are fine.
    static bool isSafeRelative(const std::string& relativePath);

private:
    std::filesystem::path root_;
    // Copies share the source: sources do not change once made.
    std::shared_ptr<const AssetSource> source_;
    std::shared_ptr<const FolderAssetSource> folder_;  // the same source, when it is a folder
};

AssetRoot& assets();

}  // namespace kite
