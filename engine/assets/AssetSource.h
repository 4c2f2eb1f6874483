// Where the asset root's files come from: a folder on disk (desktop, headless, tests) or
// a host's own store (the Android app's asset manager). The asset root checks every path
// before a source sees it (relative, no "..", no NUL byte), so a source only has to find
// the file. Opening tells the file's length before any byte is read, so a reader can
// refuse or reserve room for a file before taking its bytes.
//
// A source is shared, unchanged, between the game thread and the decode-ahead workers:
// open() must be safe to call from several threads at once. An opened file belongs to
// the one thread that reads it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace kite {

class AssetFile {
public:
    virtual ~AssetFile() = default;
    // The file's length in bytes, as the source knew it when opening.
    virtual uint64_t size() const = 0;
    // Reads up to `count` bytes into `into`: the number read, 0 at the end, or -1 when
    // reading failed.
    virtual long read(void* into, size_t count) = 0;
};

class AssetSource {
public:
    virtual ~AssetSource() = default;
    // The file at `relativePath` (already checked by the asset root), or null with
    // `error` set to the whole error line ("asset: cannot read \"x\": no such file").
    virtual std::unique_ptr<AssetFile> open(const std::string& relativePath, std::string& error) const = 0;
};

}  // namespace kite
