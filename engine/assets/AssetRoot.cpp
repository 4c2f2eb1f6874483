// The asset root: turns relative asset paths into files of its source and reads them.
// Every path the game names is relative; one that is absolute or climbs out of the root
// is refused before any source is asked, so no source can be led outside the pack.

#include "engine/assets/AssetRoot.h"

#include "engine/assets/FolderAssetSource.h"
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

// The path as an error line can show it: a NUL byte would end the line's text there.
std::string printable(std::string path) {
    for (char& c : path)
        if (c == '\0') c = '?';
    return path;
}

std::string quoted(const std::string& relativePath) { return "\"" + printable(relativePath) + "\""; }

// The refusal line of an unsafe path, or false for a safe one.
bool refused(const std::string& relativePath, std::string& error) {
    const char* reason = unsafeReason(relativePath);
    if (reason) error = "asset: refused path " + quoted(relativePath) + ": " + reason;
    return reason != nullptr;
}

}  // namespace

AssetRoot::AssetRoot() { setRoot("."); }

void AssetRoot::setRoot(std::filesystem::path root) {
    root_ = std::move(root);
    folder_ = std::make_shared<FolderAssetSource>(root_);
    source_ = folder_;
}

void AssetRoot::setSource(std::shared_ptr<const AssetSource> source) {
    root_.clear();
    folder_.reset();
    source_ = std::move(source);
}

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
    if (refused(relativePath, error)) return std::nullopt;
    if (!folder_) {
        error = "asset: no file path for " + quoted(relativePath) + ": the assets are not a folder";
        return std::nullopt;
    }
    return folder_->resolveQuietly(relativePath, error);
}

std::unique_ptr<AssetFile> AssetRoot::openQuietly(const std::string& relativePath, std::string& error) const {
    if (refused(relativePath, error)) return nullptr;
    return source_->open(relativePath, error);
}

std::optional<std::vector<uint8_t>> AssetRoot::read(const std::string& relativePath) const {
    std::string error;
    auto bytes = readQuietly(relativePath, error);
    if (!bytes) logError("%s", error.c_str());
    return bytes;
}

std::optional<std::vector<uint8_t>> AssetRoot::readQuietly(const std::string& relativePath,
                                                           std::string& error) const {
    std::unique_ptr<AssetFile> file = openQuietly(relativePath, error);
    if (!file) return std::nullopt;
    const uint64_t size = file->size();
    // Exactly the length the source told: one allocation, and a file that grows while
    // it is read cannot make the game take more than it was told.
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    size_t got = 0;
    while (got < bytes.size()) {
        long n = file->read(bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            error = "asset: cannot read " + quoted(relativePath) + ": read failed";
            return std::nullopt;
        }
        if (n == 0) break;
        got += size_t(n);
    }
    if (got < bytes.size()) {
        error = "asset: cannot read " + quoted(relativePath) + ": short file (" + std::to_string(got) + " of " +
                std::to_string(bytes.size()) + " bytes)";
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
