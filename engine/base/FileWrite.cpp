// Whole-file writes through a temporary name and a rename.
#include "engine/base/FileWrite.h"

#include <algorithm>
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

namespace {

// `name` is `base` + ".part" + one or more digits: a temporary name openTemporary gives.
bool isTemporaryNameOf(const std::string& name, const std::string& base) {
    const std::string prefix = base + ".part";
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
    return std::all_of(name.begin() + std::ptrdiff_t(prefix.size()), name.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

int removeLeftoverTemporaries(const std::filesystem::path& path, std::chrono::seconds olderThan) {
    const std::string base = path.filename().string();
    if (base.empty()) return 0;
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) return 0;
    const auto now = std::filesystem::file_time_type::clock::now();
    int removed = 0;
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const std::filesystem::path& entry = it->path();
        if (!isTemporaryNameOf(entry.filename().string(), base)) continue;
        // The entry itself, never what a link points at.
        std::error_code statEc;
        if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(entry, statEc)) || statEc) continue;
        const auto written = std::filesystem::last_write_time(entry, statEc);
        if (statEc || now - written <= olderThan) continue;
        if (std::filesystem::remove(entry, statEc) && !statEc) ++removed;
    }
    return removed;
}

bool canWriteIn(const std::filesystem::path& folder, std::string* why) {
    std::string ignored;
    if (!why) why = &ignored;
    std::filesystem::path temporary;
    int error = 0;
    std::FILE* f = openTemporary(folder / kWriteCheckName, temporary, error);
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
