// Whole-file reading under a size cap: stat first, refuse what is too large, then one
// allocation of the file's size and one read into it.
#include "engine/base/FileRead.h"

#include <fstream>
#include <new>
#include <system_error>

namespace kite {

namespace {

std::string tooLarge(uint64_t size, uint64_t maxBytes) {
    return "too large (" + std::to_string(size) + " bytes; at most " + std::to_string(maxBytes) + ")";
}

// Both public readers share this body, so `Bytes` must offer what vector and string have in
// common: resize, data, size and insert of a char range.
template <class Bytes>
std::optional<Bytes> readCapped(const std::filesystem::path& path, uint64_t maxBytes, std::string* why) {
    auto fail = [why](std::string reason) -> std::optional<Bytes> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) return fail("no such file");
    // Links are followed, so one to a regular file passes. A pipe is refused before the open,
    // which could block waiting for a writer.
    if (!std::filesystem::is_regular_file(status)) return fail("not a regular file");
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return fail("cannot open");
    if (size > maxBytes) return fail(tooLarge(size, maxBytes));

    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot open");
    try {
        Bytes bytes;
        bytes.resize(size_t(size));
        in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size));
        // A file that shrank since it was measured is not an error: with 100 bytes measured and 60
        // read, 60 are kept, and the end-of-file state skips the growth loop below.
        bytes.resize(size_t(in.gcount()));
        if (in.bad()) return fail("read failed");
        // A file that grew since it was measured: the rest, as long as it stays under the cap.
        if (in) {
            char buffer[64 * 1024];
            // The last, partly filled read fails the stream yet still has bytes to append, hence
            // the gcount test. An unchanged file comes here too and leaves after one empty read.
            while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
                // Checked before appending, so `bytes` never passes the cap: 90 held plus 20 read
                // against a cap of 100 is refused, reported as 110.
                if (bytes.size() + uint64_t(in.gcount()) > maxBytes)
                    return fail(tooLarge(bytes.size() + uint64_t(in.gcount()), maxBytes));
                bytes.insert(bytes.end(), buffer, buffer + in.gcount());
            }
            if (in.bad()) return fail("read failed");
        }
        return bytes;
    } catch (const std::bad_alloc&) {
        return fail("out of memory");
    } catch (const std::length_error&) {
        return fail("out of memory");
    }
}

}  // namespace

std::optional<std::vector<uint8_t>> readWholeFile(const std::filesystem::path& path, uint64_t maxBytes,
                                                  std::string* why) {
    return readCapped<std::vector<uint8_t>>(path, maxBytes, why);
}

std::optional<std::string> readWholeTextFile(const std::filesystem::path& path, uint64_t maxBytes,
                                             std::string* why) {
    return readCapped<std::string>(path, maxBytes, why);
}

}  // namespace kite
