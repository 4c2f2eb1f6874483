// PNG decoding (any colour type and bit depth to 8-bit RGBA) and encoding through libpng,
// and the checker picture that stands in for one that failed to load.
//
// libpng reports errors by longjmp. The functions that call setjmp hold only plain C
// values, so no C++ destructor is ever jumped over: every vector is made by the caller
// before the jump point and outlives it.

#include "engine/assets/Image.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace kite {

namespace {

// Larger pictures are refused before any pixel memory is taken: no texture this game
// uses comes near, and a corrupt header must not ask for gigabytes.
constexpr uint32_t kMaxSide = 8192;
constexpr uint64_t kMaxPixels = uint64_t(4096) * 4096;
// The largest side the PNG format itself allows.
constexpr uint32_t kLargestPngSide = 0x7fffffff;
// No ancillary chunk a picture of ours carries (text, colour profile) comes near this.
constexpr png_alloc_size_t kMostChunkBytes = 8u << 20;
// The most a deflate stream expands: 1032 bytes from each byte.
constexpr uint64_t kMostDeflateRatio = 1032;
constexpr int kCheckerSide = 64;
constexpr int kCheckerCell = 8;

void sizeMessage(uint64_t w, uint64_t h, char* out, size_t size) {
    std::snprintf(out, size, "picture too large (%llu x %llu; at most %u a side and %llu pixels)",
                  static_cast<unsigned long long>(w), static_cast<unsigned long long>(h), unsigned(kMaxSide),
                  static_cast<unsigned long long>(kMaxPixels));
}

struct PngReader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t offset = 0;
    uint32_t width = 0, height = 0;
    bool alphaAdded = false;  // the file has no alpha: every pixel comes out opaque
    char message[256] = {};
};

struct PngWriter {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<uint8_t>* out = nullptr;
};

void onPngError(png_structp png, png_const_charp message) {
    // Only the reader keeps the message; the writer passes no error pointer.
    auto* reader = static_cast<PngReader*>(png_get_error_ptr(png));
    if (reader) std::strncpy(reader->message, message ? message : "libpng error", sizeof reader->message - 1);
    png_longjmp(png, 1);
}

// Warnings (odd colour profiles and the like) do not stop a picture from loading.
void onPngWarning(png_structp, png_const_charp) {}

void readFromMemory(png_structp png, png_bytep into, png_size_t length) {
    auto* reader = static_cast<PngReader*>(png_get_io_ptr(png));
    if (length > reader->size - reader->offset) png_error(png, "truncated data");
    std::memcpy(into, reader->data + reader->offset, length);
    reader->offset += length;
}

void writeToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* writer = static_cast<PngWriter*>(png_get_io_ptr(png));
    writer->out->insert(writer->out->end(), data, data + length);
}

void flushNothing(png_structp) {}

// Reads the header and sets up the conversion to 8-bit RGBA.
bool readHeader(PngReader& r) {
    if (setjmp(png_jmpbuf(r.png))) return false;
    png_set_read_fn(r.png, &r, readFromMemory);
    // libpng's own size limit would give its own wording; reading the header takes no
    // pixel memory, so the size is checked here, after it, in one place.
    png_set_user_limits(r.png, kLargestPngSide, kLargestPngSide);
    // The ancillary chunks the game has no use for are skipped unread: libpng takes a
    // chunk's whole length in memory before it reads the data (its own cap is only a
    // warning), so a few damaged bytes claiming a 2 GB text or scale chunk would ask
    // for 2 GB. Only tRNS (transparency) matters to the pixels we make.
    static const png_byte kIgnoredChunks[] = "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0"
                                             "sBIT\0sCAL\0sPLT\0sRGB\0sTER\0tEXt\0tIME\0zTXt";
    png_set_keep_unknown_chunks(r.png, PNG_HANDLE_CHUNK_NEVER, kIgnoredChunks, int(sizeof kIgnoredChunks / 5));
    png_set_chunk_malloc_max(r.png, kMostChunkBytes);
#ifdef PNG_IGNORE_ADLER32
    // Every chunk's CRC already guards the compressed data; zlib's own checksum over the
    // inflated bytes costs a tenth of the decoding time and adds nothing to it.
    png_set_option(r.png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_read_info(r.png, r.info);

    png_uint_32 w = 0, h = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(r.png, r.info, &w, &h, &depth, &colour, &interlace, nullptr, nullptr);
    if (!pictureSizeAllowed(w, h)) {
        sizeMessage(w, h, r.message, sizeof r.message);
        png_longjmp(r.png, 1);
    }
    // Deflate packs at most 1032 bytes into one: a file shorter than that share of its
    // rows cannot hold the picture it claims, so it is refused before the pixels' memory
    // is taken (a few hundred damaged bytes must not ask for 64 MB).
    const uint64_t rawBytes = (uint64_t(png_get_rowbytes(r.png, r.info)) + 1) * h;
    if (uint64_t(r.size) < rawBytes / kMostDeflateRatio) png_error(r.png, "truncated data");

    png_set_expand(r.png);
    png_set_strip_16(r.png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(r.png);
    // Pictures without alpha (and without a transparency chunk) become opaque.
    if (!(colour & PNG_COLOR_MASK_ALPHA) && !png_get_valid(r.png, r.info, PNG_INFO_tRNS)) {
        png_set_add_alpha(r.png, 0xFF, PNG_FILLER_AFTER);
        r.alphaAdded = true;
    }
    png_set_interlace_handling(r.png);
    png_read_update_info(r.png, r.info);

    if (png_get_rowbytes(r.png, r.info) != size_t(w) * 4)
        png_error(r.png, "unsupported pixel layout");
    r.width = w;
    r.height = h;
    return true;
}

bool readRows(PngReader& r, png_bytep* rows) {
    if (setjmp(png_jmpbuf(r.png))) return false;
    png_read_image(r.png, rows);
    png_read_end(r.png, nullptr);
    return true;
}

bool writeAll(PngWriter& w, const Image& image, png_bytep* rows) {
    if (setjmp(png_jmpbuf(w.png))) return false;
    png_set_write_fn(w.png, &w, writeToVector, flushNothing);
    png_set_IHDR(w.png, w.info, png_uint_32(image.width), png_uint_32(image.height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(w.png, w.info);
    png_write_image(w.png, rows);
    png_write_end(w.png, nullptr);
    return true;
}

}  // namespace

std::optional<Image> decodePng(std::span<const uint8_t> bytes, std::string* error) {
    auto fail = [error](const std::string& reason) -> std::optional<Image> {
        if (error) *error = reason;
        return std::nullopt;
    };
    if (bytes.empty()) return fail("empty data");
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return fail("not a PNG");

    PngReader r;
    r.data = bytes.data();
    r.size = bytes.size();
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, onPngError, onPngWarning);
    if (!r.png) return fail("out of memory");
    r.info = png_create_info_struct(r.png);
    if (!r.info) {
        png_destroy_read_struct(&r.png, nullptr, nullptr);
        return fail("out of memory");
    }

    std::optional<Image> result;
    if (readHeader(r)) {
        Image image;
        image.width = int(r.width);
        image.height = int(r.height);
        image.rgba.resize(size_t(r.width) * r.height * 4);
        std::vector<png_bytep> rows(r.height);
        for (uint32_t y = 0; y < r.height; ++y) rows[y] = image.rgba.data() + size_t(y) * r.width * 4;
        if (readRows(r, rows.data())) {
            // A picture without alpha got 255 everywhere; one with alpha is looked at.
            image.opaque = r.alphaAdded || everyPixelOpaque(image);
            result = std::move(image);
        }
    }
    std::string reason = r.message;
    png_destroy_read_struct(&r.png, &r.info, nullptr);
    if (!result) return fail(reason.empty() ? "corrupt data" : reason);
    return result;
}

bool pngSize(std::span<const uint8_t> bytes, int& width, int& height) {
    // The signature, then the IHDR chunk: length, type, width and height big-endian.
    constexpr size_t kHeaderEnd = 24;
    if (bytes.size() < kHeaderEnd || png_sig_cmp(bytes.data(), 0, 8) != 0) return false;
    if (std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return false;
    auto be32 = [&](size_t at) {
        return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
    };
    const uint32_t w = be32(16), h = be32(20);
    // PNG caps each side at 2^31 - 1.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return false;
    width = int(w);
    height = int(h);
    return true;
}

bool pictureSizeAllowed(uint64_t width, uint64_t height, std::string* reason) {
    if (width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels) return true;
    if (reason) {
        char message[160];
        sizeMessage(width, height, message, sizeof message);
        *reason = message;
    }
    return false;
}

std::optional<std::vector<uint8_t>> encodePng(const Image& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != size_t(image.width) * size_t(image.height) * 4)
        return std::nullopt;

    std::vector<uint8_t> out;
    PngWriter w;
    w.out = &out;
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, onPngWarning);
    if (!w.png) return std::nullopt;
    w.info = png_create_info_struct(w.png);
    if (!w.info) {
        png_destroy_write_struct(&w.png, nullptr);
        return std::nullopt;
    }
    std::vector<png_bytep> rows(size_t(image.height));
    for (int y = 0; y < image.height; ++y)
        rows[size_t(y)] = const_cast<png_bytep>(image.rgba.data()) + size_t(y) * size_t(image.width) * 4;
    bool ok = writeAll(w, image, rows.data());
    png_destroy_write_struct(&w.png, &w.info);
    if (!ok) return std::nullopt;
    return out;
}

bool everyPixelOpaque(const Image& image) {
    for (size_t i = 3; i < image.rgba.size(); i += 4)
        if (image.rgba[i] != 255) return false;
    return !image.rgba.empty();
}

Image missingImage() { return missingImage(kCheckerSide, kCheckerSide); }

Image missingImage(int width, int height) {
    if (width <= 0 || height <= 0) width = height = kCheckerSide;
    const int cell = std::max(1, std::min(width, height) / (kCheckerSide / kCheckerCell));
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bool magenta = ((x / cell) + (y / cell)) % 2 == 0;
            uint8_t* p = &image.rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
            p[0] = magenta ? 255 : 0;
            p[1] = 0;
            p[2] = magenta ? 255 : 0;
            p[3] = 255;
        }
    }
    image.opaque = true;
    return image;
}

}  // namespace kite
