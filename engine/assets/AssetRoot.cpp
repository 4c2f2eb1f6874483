// The asset root: turns relative asset paths into files under one folder and reads them.
// Every path the game names is relative; one that is absolute or climbs out of the root
// is refused before the file system is touched, and one that a symbolic link inside the
// pack leads out of the root is refused once the links have been followed.

#include "engine/assets/AssetRoot.h"

#include <system_error>

#include "engine/base/Log.h"

namespace kite {

namespace {

// Why a path is unsafe, or nullptr for a safe one.
const char* unsafeReason(const std::string& relativePath) {
    if (relativePath.empty()) return "empty path";
    if (relativePath.find('\0') != std::string::npos) return "a NUL byte in the path";
    if (relativePath.front() == '/' || std::filesystem::path(relativePath).is_absolute())
        return "absolute path";
    for (const auto& part : std::filesystem::path(relativePath))
        if (part == "..") return "climbs out of the asset root";
    return nullptr;
}

namespace fs = std::filesystem;

// The path as an error line can show it: a NUL byte would end the line's text there.
std::string printable(std::string path) {
    for (char& c : path)
        if (c == '\0') c = '?';
    return path;
}

// True when `inner` is `outer` or lies below it (both already free of links and dots).
bool isWithin(const fs::path& inner, const fs::path& outer) {
    fs::path rest = inner.lexically_relative(outer);
    return !rest.empty() && *rest.begin() != "..";
}

}  // namespace

bool AssetRoot::isSafeRelative(const std::string& relativePath) {
    return unsafeReason(relativePath) == nullptr;
}

std::optional<std::filesystem::path> AssetRoot::resolve(const std::string& relativePath) const {
    std::string error;
    std::optional<std::filesystem::path> full = resolveQuietly(relativePath, error);
    if (!full) logError("%s", error.c_str());
    return full;
}

std::optional<std::filesystem::path> AssetRoot::resolveQuietly(const std::string& relativePath,
                                                               std::string& error) const {
    const std::string quoted = "\"" + printable(relativePath) + "\"";
    if (const char* reason = unsafeReason(relativePath)) {
        error = "asset: refused path " + quoted + ": " + reason;
        return std::nullopt;
    }
    fs::path full = root_ / relativePath;
    // Where the path really leads once every symbolic link on the way is followed; the
    // parts that do not exist yet are taken as written.
    std::error_code ec;
    fs::path realRoot = fs::weakly_canonical(root_, ec);
    fs::path realFull = ec ? fs::path() : fs::weakly_canonical(full, ec);
    if (ec) {
        error = "asset: cannot read " + quoted + ": " +
                (ec == std::errc::too_many_symbolic_link_levels ? std::string("a symbolic link loop") : ec.message());
        return std::nullopt;
    }
    if (!isWithin(realFull, realRoot)) {
        error = "asset: refused path " + quoted + ": a symbolic link leads out of the asset root";
        return std::nullopt;
    }
    return full;
}

std::optional<std::vector<uint8_t>> AssetRoot::read(const std::string& relativePath, uint64_t maxBytes) const {
    std::string error;
    auto bytes = readQuietly(relativePath, error, maxBytes);
    if (!bytes) logError("%s", error.c_str());
    return bytes;
}

std::optional<std::vector<uint8_t>> AssetRoot::readQuietly(const std::string& relativePath, std::string& error,
                                                           uint64_t maxBytes) const {
    std::optional<std::filesystem::path> resolved = resolveQuietly(relativePath, error);
    if (!resolved) return std::nullopt;
    std::string why;
    std::optional<std::vector<uint8_t>> bytes = readWholeFile(*resolved, maxBytes, &why);
    if (!bytes) error = "asset: cannot read \"" + printable(relativePath) + "\": " + why;
    return bytes;
}

std::string AssetRoot::sibling(const std::string& relativePath, const std::string& name) {
    auto slash = relativePath.rfind('/');
    if (slash == std::string::npos) return name;
    return relativePath.substr(0, slash + 1) + name;
}

AssetRoot& assets() {
    static AssetRoot root;
    return root;
}

}  // namespace kite
