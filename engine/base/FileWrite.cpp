// Whole-file writes through a temporary name and a rename.
#include "engine/base/FileWrite.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace kite {

namespace {

std::atomic<unsigned> nextTemporary{0};

std::string systemReason(int error) { return std::strerror(error); }

// Opens a new file beside `path` that nobody else has ("x": fail if it exists).
std::FILE* openTemporary(const std::filesystem::path& path, std::filesystem::path& temporary, int& error) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = path;
        temporary += ".part" + std::to_string(nextTemporary.fetch_add(1));
        if (std::FILE* f = std::fopen(temporary.c_str(), "wbx")) return f;
        error = errno;
        if (error != EEXIST) return nullptr;
    }
    return nullptr;
}

// The rename is on the disk once the folder that holds the name is. A folder that cannot
// be opened or synced (some file systems) leaves the rename to the system's own pace.
void syncFolderOf(const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool writeWholeFile(const std::filesystem::path& path, std::span<const uint8_t> bytes, std::string* why,
                    const WholeFileOptions& options) {
    std::string ignored;
    if (!why) why = &ignored;
    std::filesystem::path temporary;
    int error = 0;
    std::FILE* f = openTemporary(path, temporary, error);
    if (!f) {
        *why = systemReason(error);
        return false;
    }
    errno = 0;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fflush(f) == 0 && ok;
    if (ok && options.durable && ::fsync(::fileno(f)) != 0) ok = false;
    error = errno;
    // Closing can still report a failed write (a full disk on a network file system).
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        error = errno;
    }
    std::error_code ec;
    if (ok) {
        if (options.beforeRename) options.beforeRename(temporary);
        std::filesystem::rename(temporary, path, ec);
        if (!ec) {
            if (options.durable) syncFolderOf(path);
            return true;
        }
        *why = ec.message();
    } else {
        *why = systemReason(error ? error : EIO);
    }
    std::filesystem::remove(temporary, ec);
    return false;
}

bool canWriteIn(const std::filesystem::path& folder, std::string* why) {
    std::string ignored;
    if (!why) why = &ignored;
    std::filesystem::path temporary;
    int error = 0;
    std::FILE* f = openTemporary(folder / ".write-check", temporary, error);
    if (!f) {
        *why = systemReason(error);
        return false;
    }
    std::fclose(f);
    std::error_code ec;
    std::filesystem::remove(temporary, ec);
    return true;
}

}  // namespace kite
