// The folder source: a checked relative path becomes a file under the root once every
// symbolic link on the way is known to stay inside it.
#include "engine/assets/FolderAssetSource.h"

#include <fstream>
#include <system_error>

namespace kite {

namespace {

namespace fs = std::filesystem;

// True when `inner` is `outer` or lies below it (both already free of links and dots).
bool isWithin(const fs::path& inner, const fs::path& outer) {
    fs::path rest = inner.lexically_relative(outer);
    return !rest.empty() && *rest.begin() != "..";
}

class FolderFile : public AssetFile {
public:
    FolderFile(std::ifstream in, uint64_t size) : in_(std::move(in)), size_(size) {}
    uint64_t size() const override { return size_; }
    long read(void* into, size_t count) override {
        in_.read(static_cast<char*>(into), std::streamsize(count));
        if (in_.bad()) return -1;
        return long(in_.gcount());
    }

private:
    std::ifstream in_;
    uint64_t size_;
};

}  // namespace

std::optional<fs::path> FolderAssetSource::resolveQuietly(const std::string& relativePath, std::string& error) const {
    const std::string quoted = "\"" + relativePath + "\"";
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

std::unique_ptr<AssetFile> FolderAssetSource::open(const std::string& relativePath, std::string& error) const {
    const std::string quoted = "\"" + relativePath + "\"";
    std::optional<fs::path> full = resolveQuietly(relativePath, error);
    if (!full) return nullptr;
    std::error_code ec;
    auto status = fs::status(*full, ec);
    if (ec || !fs::exists(status)) {
        error = "asset: cannot read " + quoted + ": no such file";
        return nullptr;
    }
    if (!fs::is_regular_file(status)) {
        error = "asset: cannot read " + quoted + ": not a regular file";
        return nullptr;
    }
    std::ifstream in(*full, std::ios::binary);
    const uintmax_t size = fs::file_size(*full, ec);
    if (!in || ec) {
        error = "asset: cannot read " + quoted + ": cannot open";
        return nullptr;
    }
    return std::make_unique<FolderFile>(std::move(in), uint64_t(size));
}

}  // namespace kite
