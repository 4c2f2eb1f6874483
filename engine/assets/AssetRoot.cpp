// The asset root: turns relative asset paths into files under one folder and reads them.
// Every path the game names is relative; one that is absolute or climbs out of the root
// is refused before the file system is touched.

#include "engine/assets/AssetRoot.h"

#include <fstream>
#include <system_error>

#include "engine/base/Log.h"

namespace kite {

namespace {

// Why a path is unsafe, or nullptr for a safe one.
const char* unsafeReason(const std::string& relativePath) {
    if (relativePath.empty()) return "empty path";
    if (relativePath.front() == '/' || std::filesystem::path(relativePath).is_absolute())
        return "absolute path";
    for (const auto& part : std::filesystem::path(relativePath))
        if (part == "..") return "climbs out of the asset root";
    return nullptr;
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
    return root_ / relativePath;
}

std::optional<std::vector<uint8_t>> AssetRoot::read(const std::string& relativePath) const {
    std::string error;
    auto bytes = readQuietly(relativePath, error);
    if (!bytes) logError("%s", error.c_str());
    return bytes;
}

std::optional<std::vector<uint8_t>> AssetRoot::readQuietly(const std::string& relativePath,
                                                           std::string& error) const {
    auto fail = [&](const std::string& what) -> std::optional<std::vector<uint8_t>> {
        error = "asset: " + what;
        return std::nullopt;
    };
    const std::string quoted = "\"" + relativePath + "\"";
    if (const char* reason = unsafeReason(relativePath)) return fail("refused path " + quoted + ": " + reason);
    const std::filesystem::path full = root_ / relativePath;

    std::error_code ec;
    auto status = std::filesystem::status(full, ec);
    if (ec || !std::filesystem::exists(status)) return fail("cannot read " + quoted + ": no such file");
    if (!std::filesystem::is_regular_file(status)) return fail("cannot read " + quoted + ": not a regular file");

    std::ifstream in(full, std::ios::binary);
    if (!in) return fail("cannot read " + quoted + ": cannot open");
    std::vector<uint8_t> bytes;
    // One allocation for the whole file where its size is known.
    std::error_code sizeError;
    const auto size = std::filesystem::file_size(full, sizeError);
    if (!sizeError) bytes.reserve(size_t(size));
    char buffer[64 * 1024];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    if (in.bad()) return fail("cannot read " + quoted + ": read failed");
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
