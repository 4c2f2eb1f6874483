// Writing whole files so that a reader never finds half of one: the bytes go to a fresh
// temporary name beside the target, which is renamed over the target only once every
// byte is written and the file is closed. On any failure the temporary file is removed
// and the target is left as it was.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

namespace kite {

struct WholeFileOptions {
    // The bytes reach the disk before the rename (fsync), and the rename itself after it
    // (fsync of the folder), so a power cut leaves the old file or the new one: for
    // small files a player's choices live in. Pictures go without it.
    bool durable = false;
    // Runs once the temporary file is complete and closed, just before the rename: tests
    // stop a write right there, as a crash would.
    std::function<void(const std::filesystem::path& temporary)> beforeRename{};
};

// False with the system's reason in `why` ("No space left on device", ...).
bool writeWholeFile(const std::filesystem::path& path, std::span<const uint8_t> bytes, std::string* why,
                    const WholeFileOptions& options = {});

// Removes what interrupted writes of `path` left beside it: the regular files named
// like its temporary files (`NAME.part` and digits, NAME being the file name of `path`)
// in the same folder, and only those last written more than `olderThan` ago, so a write
// another process has under way keeps its temporary file. Nothing else is touched: no
// other name, no folder, no symbolic link, nothing in a subfolder. Returns how many
// were removed.
int removeLeftoverTemporaries(const std::filesystem::path& path, std::chrono::seconds olderThan);

// Whether files can be made in `folder`, found out by making (and removing) one named
// like a temporary file of kWriteCheckName; false with the system's reason in `why`.
inline constexpr const char* kWriteCheckName = ".write-check";
bool canWriteIn(const std::filesystem::path& folder, std::string* why);

}  // namespace kite
