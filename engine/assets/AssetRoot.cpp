// The asset root: turns relative asset paths into files under one folder and reads them.
// Every path the game names is relative; one that is absolute or climbs out of the root
// is refused before the file system is touched, and one that a symbolic link inside the
// pack leads out of the root is refused once the links have been followed.

#include "engine/assets/AssetRoot.h"

#include <fstream>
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
    if (const char* reason = unsafeReason(relativePath)) {
        logError("asset: refused path \"%s\": %s", relativePath.c_str(), reason);
        return std::nullopt;
    }
    fs::path full = root_ / relativePath;
    // Where the path really leads once every symbolic link on the way is followed; the
    // parts that do not exist yet are taken as written.
    std::error_code ec;
    fs::path realRoot = fs::weakly_canonical(root_, ec);
    fs::path realFull = ec ? fs::path() : fs::weakly_canonical(full, ec);
    if (ec) {
        if (ec == std::errc::too_many_symbolic_link_levels)
            logError("asset: cannot read \"%s\": a symbolic link loop", relativePath.c_str());
        else
            logError("asset: cannot read \"%s\": %s", relativePath.c_str(), ec.message().c_str());
        return std::nullopt;
    }
    if (!isWithin(realFull, realRoot)) {
        logError("asset: refused path \"%s\": a symbolic link leads out of the asset root", relativePath.c_str());
        return std::nullopt;
    }
    return full;
}

std::optional<std::vector<uint8_t>> AssetRoot::read(const std::string& relativePath) const {
    auto full = resolve(relativePath);
    if (!full) return std::nullopt;

    std::error_code ec;
    auto status = std::filesystem::status(*full, ec);
    if (ec || !std::filesystem::exists(status)) {
        logError("asset: cannot read \"%s\": no such file", relativePath.c_str());
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        logError("asset: cannot read \"%s\": not a regular file", relativePath.c_str());
        return std::nullopt;
    }

    std::ifstream in(*full, std::ios::binary);
    if (!in) {
        logError("asset: cannot read \"%s\": cannot open", relativePath.c_str());
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    char buffer[64 * 1024];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    if (in.bad()) {
        logError("asset: cannot read \"%s\": read failed", relativePath.c_str());
        return std::nullopt;
    }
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
