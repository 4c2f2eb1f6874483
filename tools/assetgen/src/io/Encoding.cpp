// gzip and base64 for embedded particle textures.
#include "io/Encoding.h"

#include <zlib.h>

namespace assetgen {

std::optional<std::vector<uint8_t>> gzip(std::span<const uint8_t> bytes, std::string* error) {
    z_stream z{};
    // windowBits 15 + 16 asks zlib for a gzip wrapper; its header has time stamp 0.
    if (deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        if (error) *error = "zlib: cannot start deflate";
        return std::nullopt;
    }
    // deflateBound gives the worst-case compressed size, so the single Z_FINISH call below has
    // room to complete without a loop that grows the buffer.
    std::vector<uint8_t> out(deflateBound(&z, uLong(bytes.size())) + 32);
    z.next_in = const_cast<Bytef*>(bytes.data());
    z.avail_in = uInt(bytes.size());
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    int rc = deflate(&z, Z_FINISH);
    size_t written = out.size() - z.avail_out;
    // Runs before the result is checked, so the zlib state is freed on success and on failure
    // alike.
    deflateEnd(&z);
    if (rc != Z_STREAM_END) {
        if (error) *error = "zlib: deflate did not finish";
        return std::nullopt;
    }
    out.resize(written);
    return out;
}

std::string base64(std::span<const uint8_t> bytes) {
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Each started group of three bytes becomes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for inputs shorter than two
    // bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        uint32_t v = (uint32_t(bytes[i]) << 16) | (uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
        out += kDigits[(v >> 18) & 63];
        out += kDigits[(v >> 12) & 63];
        out += kDigits[(v >> 6) & 63];
        out += kDigits[v & 63];
    }
    // One or two bytes are left over, and the missing low bits count as zero. One byte gives two
    // digits and "==", two bytes give three digits and "=": the single byte 0x4D becomes "TQ==".
    if (i < bytes.size()) {
        uint32_t v = uint32_t(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= uint32_t(bytes[i + 1]) << 8;
        out += kDigits[(v >> 18) & 63];
        out += kDigits[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kDigits[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

}  // namespace assetgen
