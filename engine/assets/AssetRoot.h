// The one folder every asset path is relative to. Paths that are absolute, climb out of
// the root ("..") or hold a NUL byte are refused with an `error` line, and so is a path
// that a symbolic link inside the pack leads out of the root (links that stay inside
// are fine); a symbolic link loop gets its own line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/FileRead.h"

namespace kite {

class AssetRoot {
public:
    void setRoot(std::filesystem::path root) { root_ = std::move(root); }
    const std::filesystem::path& root() const { return root_; }

    // The file's full path (root / relativePath, as written), or nothing with one
    // `error` line for an unsafe path or one whose real place is outside the root.
    std::optional<std::filesystem::path> resolve(const std::string& relativePath) const;
    // The same without the log line: on failure `error` receives the line resolve() logs.
    std::optional<std::filesystem::path> resolveQuietly(const std::string& relativePath, std::string& error) const;
    // The whole file, or nothing with an `error` line naming the path and the reason.
    // A file larger than `maxBytes` (the cap of its kind, fileCaps in FileRead.h) is
    // refused before anything is read, and so is one there is no memory for.
    std::optional<std::vector<uint8_t>> read(const std::string& relativePath,
                                             uint64_t maxBytes = fileCaps::kAny) const;
    // The same checks and reading without any log line: on failure `error` receives
    // the line read() would have logged. Safe on any thread while the root is not
    // changed (a worker holds its own copy of the AssetRoot).
    std::optional<std::vector<uint8_t>> readQuietly(const std::string& relativePath, std::string& error,
                                                    uint64_t maxBytes = fileCaps::kAny) const;

    // "a/b/c.plist" + "c.png" -> "a/b/c.png": sheets name their texture beside them.
    static std::string sibling(const std::string& relativePath, const std::string& name);
    // True for a non-empty relative path with no ".." part and no leading '/'. A ".."
    // is refused even where it would stay inside the root ("a/../b"): asset paths never
    // need one. Spaces in folder and file names are fine.
    static bool isSafeRelative(const std::string& relativePath);

private:
    std::filesystem::path root_ = ".";
};

AssetRoot& assets();

}  // namespace kite
