// Independent readers for the asset-pack tests.
#include "PackReaders.h"

#include <png.h>
#include <pugixml.hpp>
#include <sys/wait.h>
#include <zlib.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace packtest {

namespace {

// Turns the bytes of a file into plain values that tests can compare, and runs commands for them.
// The parsers work on a whole buffer in memory and return nullopt when they reject it. Those with
// an error parameter write the reason through it without a null check, and leave it untouched on
// success. PngSource is the read position that libpng's callback moves through such a buffer.
struct PngSource {
    const std::vector<uint8_t>* bytes;
    size_t at = 0;
};

// libpng expects exactly length bytes. When they are not there, png_error does not return but
// jumps back to the setjmp in decodePng.
void readFromVector(png_structp png, png_bytep out, png_size_t length) {
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    if (src->at + length > src->bytes->size()) png_error(png, "truncated");
    std::memcpy(out, src->bytes->data() + src->at, length);
    src->at += length;
}

// Callers check the bounds. The casts come before the shifts because a byte would widen to a
// signed int, which a shift by 24 can overflow. Bytes 24 08 00 00 (hex) give 0x824, or 2084.
uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

uint16_t le16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

// Keys and values are siblings in turn, so the element after a key is its value. True and false
// carry no text, so their element name is stored instead. A repeated key keeps the last value.
PlistDict readDict(const pugi::xml_node& dict) {
    PlistDict d;
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        pugi::xml_node value = key.next_sibling();
        std::string name = value.name();
        if (name == "dict")
            d.dicts[key.text().get()] = readDict(value);
        else if (name == "true" || name == "false")
            d.values[key.text().get()] = name;
        else
            d.values[key.text().get()] = value.text().get();
    }
    return d;
}

}  // namespace

std::optional<std::vector<uint8_t>> readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::optional<PngInfo> decodePng(const std::vector<uint8_t>& bytes, std::string* error) {
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        *error = "not a PNG";
        return std::nullopt;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    PngSource src{&bytes};
    std::vector<uint8_t> pixels;
    std::vector<png_bytep> rows;
    // Errors in the libpng calls below land here. The source and both vectors are declared above,
    // so the jump does not skip their destructors.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        *error = "libpng could not decode it";
        return std::nullopt;
    }
    png_set_read_fn(png, &src, readFromVector);
    png_read_info(png, info);
    PngInfo out;
    out.width = int(png_get_image_width(png, info));
    out.height = int(png_get_image_height(png, info));
    // Other colour types and depths still decode, with rgba false.
    out.rgba = png_get_color_type(png, info) == PNG_COLOR_TYPE_RGBA && png_get_bit_depth(png, info) == 8;
    png_read_update_info(png, info);
    size_t stride = png_get_rowbytes(png, info);
    // Sized before the row pointers are taken, since a later resize could leave them dangling.
    pixels.resize(stride * size_t(out.height));
    for (int y = 0; y < out.height; ++y) rows.push_back(pixels.data() + stride * size_t(y));
    // The pixels are decoded only to prove that they can be; reading on to the end also checks the
    // chunks after them.
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return out;
}

std::optional<PlistDict> parsePlist(const std::vector<uint8_t>& bytes, std::string* error) {
    pugi::xml_document doc;
    pugi::xml_parse_result r = doc.load_buffer(bytes.data(), bytes.size());
    if (!r) {
        *error = std::string("XML: ") + r.description();
        return std::nullopt;
    }
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) {
        *error = "no <plist><dict>";
        return std::nullopt;
    }
    return readDict(dict);
}

std::optional<std::vector<int>> parseRect(const std::string& text) {
    std::vector<int> v(4);
    // Only whole numbers match: "{{2,3},{40,50}}" gives 2, 3, 40, 50, while "{{0.5,0},{4,4}}"
    // stops after one number and gives nothing.
    if (std::sscanf(text.c_str(), "{{%d,%d},{%d,%d}}", &v[0], &v[1], &v[2], &v[3]) != 4) return std::nullopt;
    return v;
}

std::optional<std::vector<uint8_t>> base64Decode(const std::string& text) {
    std::array<int, 256> value;
    value.fill(-1);
    const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) value[uint8_t(digits[i])] = i;
    std::vector<uint8_t> out;
    uint32_t acc = 0;
    int bits = 0;
    for (char ch : text) {
        if (ch == '=' || ch == '\n' || ch == ' ') continue;
        int v = value[uint8_t(ch)];
        if (v < 0) return std::nullopt;
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        // Each digit adds six bits and a byte leaves once eight are waiting. "TW" is 19 and 22, so
        // acc is 1238 with 12 bits; shifted right by 4 that is 77, "M", and 4 bits stay. The cast
        // drops older bits.
        if (bits >= 8) {
            bits -= 8;
            out.push_back(uint8_t(acc >> bits));
        }
    }
    return out;
}

std::optional<std::vector<uint8_t>> gunzip(const std::vector<uint8_t>& bytes) {
    z_stream z{};
    // 15 is the largest window; adding 16 makes zlib expect a gzip header and trailer.
    if (inflateInit2(&z, 15 + 16) != Z_OK) return std::nullopt;
    std::vector<uint8_t> out;
    std::vector<uint8_t> chunk(1 << 16);
    z.next_in = const_cast<Bytef*>(bytes.data());
    z.avail_in = uInt(bytes.size());
    int rc = Z_OK;
    // Each round refills the same chunk and appends only the part written. Input that ends early
    // makes inflate report an error instead of Z_STREAM_END, so partial output is not returned.
    while (rc == Z_OK) {
        z.next_out = chunk.data();
        z.avail_out = uInt(chunk.size());
        rc = inflate(&z, Z_NO_FLUSH);
        out.insert(out.end(), chunk.data(), chunk.data() + (chunk.size() - z.avail_out));
    }
    inflateEnd(&z);
    if (rc != Z_STREAM_END) return std::nullopt;
    return out;
}

std::optional<WavInfo> readWav(const std::vector<uint8_t>& b, std::string* error) {
    // The fixed offsets below hold only when a 16-byte format chunk is followed directly by the
    // data chunk; a file with other chunks between is refused.
    if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0 ||
        std::memcmp(b.data() + 12, "fmt ", 4) != 0 || std::memcmp(b.data() + 36, "data", 4) != 0) {
        *error = "not a canonical RIFF/WAVE file";
        return std::nullopt;
    }
    WavInfo w;
    w.fileSize = b.size();
    w.riffSize = le32(b, 4);
    w.format = le16(b, 20);
    w.channels = le16(b, 22);
    w.sampleRate = le32(b, 24);
    w.byteRate = le32(b, 28);
    w.blockAlign = le16(b, 32);
    w.bitsPerSample = le16(b, 34);
    w.dataSize = le32(b, 40);
    // Reads to the end of the buffer, not to dataSize, and skips an odd last byte. 16384 becomes
    // 0.5 and -32768 becomes -1.
    for (size_t i = 44; i + 1 < b.size(); i += 2) w.samples.push_back(float(int16_t(le16(b, i))) / 32768.0f);
    return w;
}

RunResult run(const std::string& command) {
    RunResult r;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    int status = pclose(p);
    // A command ended by a signal has no exit status and gives -1, as does a failed popen.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string quote(const std::string& text) {
    std::string out = "'";
    // Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped
    // one and reopens it: it's becomes 'it'\''s'.
    for (char ch : text) out += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return out + "'";
}

}  // namespace packtest
