// PNG decoding and encoding, the checker stand-in, and the texture cache's once-per-path
// failure handling.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <array>

#include "tests/engine/TempAssetRoot.h"

namespace kite {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::IsEmpty;

// Writes a PNG of any colour type and depth with libpng itself, so the decoder meets
// the layouts other tools produce.
struct RawPng {
    // The test tables fill this struct by position, so the order of the members is part of how it
    // is used. bitDepth counts bits per sample, not per pixel.
    int width = 0, height = 0, colourType = 0, bitDepth = 0;
    std::vector<uint8_t> packedRows = {};  // rows as PNG stores them, top to bottom
    std::vector<png_color> palette = {};
    // Alpha for palette entries from index 0 on. It may be shorter than the palette; entries past
    // its end are opaque.
    std::vector<uint8_t> paletteAlpha = {};
    bool interlaced = false;
};

// The write callback for libpng, which hands over the file in many pieces. Each is appended to the
// vector that writeRaw registered as the io pointer.
void appendBytes(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

// Runs libpng's write sequence, whose order is fixed: output target, header, palette and
// transparency, then pixels and the end chunk. No error handlers or jump point are set, so the
// description passed in has to be a valid combination of colour type, depth and data.
std::vector<uint8_t> writeRaw(const RawPng& raw) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, appendBytes, nullptr);
    png_set_IHDR(png, info, raw.width, raw.height, raw.bitDepth, raw.colourType,
                 raw.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The palette goes in before its transparency, which refers to the palette's entries. Other
    // colour types leave both vectors empty and skip these chunks.
    if (!raw.palette.empty()) png_set_PLTE(png, info, raw.palette.data(), int(raw.palette.size()));
    if (!raw.paletteAlpha.empty())
        png_set_tRNS(png, info, raw.paletteAlpha.data(), int(raw.paletteAlpha.size()), nullptr);
    png_write_info(png, info);
    // The row size is taken from the data instead of worked out from type and depth, so packed
    // layouts need no special case: three 2-bit pixels are 1 byte in 1 row, and the 1 x 2
    // gray-alpha image has 4 / 2 = 2 bytes per row. packedRows must therefore divide evenly by a
    // height above zero.
    size_t rowBytes = raw.packedRows.size() / size_t(raw.height);
    std::vector<png_bytep> rows;
    for (int y = 0; y < raw.height; ++y)
        rows.push_back(const_cast<png_bytep>(raw.packedRows.data()) + size_t(y) * rowBytes);
    // Makes all the passes of an interlaced image itself, so both layouts share this one call.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

using Pixel = std::array<uint8_t, 4>;

// Rows lie top to bottom with no gap, 4 bytes a pixel: (8, 8) in a 64-wide image starts at (8 * 64
// + 8) * 4 = 2080. The position isn't checked, so it must be inside the image.
Pixel pixelAt(const Image& image, int x, int y) {
    const uint8_t* p = &image.rgba[(size_t(y) * image.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

TEST(PngDecode, EveryColourTypeAndDepthBecomesEightBitRgba) {
    // The packed inputs are chosen to be worked out by hand. 0x81 is 10000001, so the first and
    // last 1-bit pixels are white. 0x24 is 00 10 01 00, so the three 2-bit pixels use entries 0, 2
    // and 1, and the last two bits are filler. In the palette with alpha, the single value 128
    // belongs to entry 0, which is the second pixel; entry 1 has none and stays opaque.
    const struct {
        const char* name;
        RawPng png;
        Pixel first, last;  // top-left and bottom-right pixel
        // This follows the pixels and not the colour type: an RGBA file whose alphas are all 255
        // counts as opaque.
        bool opaque;        // every pixel's alpha is 255: drawn without blending
    } cases[] = {
        {"gray 8", {2, 1, PNG_COLOR_TYPE_GRAY, 8, {0x00, 0xC8}}, {0, 0, 0, 255}, {200, 200, 200, 255}, true},
        {"gray 16", {2, 1, PNG_COLOR_TYPE_GRAY, 16, {0xFF, 0xFF, 0x80, 0x00}}, {255, 255, 255, 255}, {128, 128, 128, 255}, true},
        {"gray 1", {8, 1, PNG_COLOR_TYPE_GRAY, 1, {0x81}}, {255, 255, 255, 255}, {255, 255, 255, 255}, true},
        {"gray alpha", {1, 2, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {0x10, 0x20, 0x30, 0x40}}, {16, 16, 16, 32}, {48, 48, 48, 64}, false},
        {"rgb 8", {2, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 4, 5, 6}}, {1, 2, 3, 255}, {4, 5, 6, 255}, true},
        {"rgb 16", {1, 1, PNG_COLOR_TYPE_RGB, 16, {0xAB, 0, 0x12, 0, 0xFF, 0xFF}}, {0xAB, 0x12, 0xFF, 255}, {0xAB, 0x12, 0xFF, 255}, true},
        {"rgba 8", {1, 1, PNG_COLOR_TYPE_RGBA, 8, {9, 8, 7, 6}}, {9, 8, 7, 6}, {9, 8, 7, 6}, false},
        {"rgba 8, all opaque", {2, 1, PNG_COLOR_TYPE_RGBA, 8, {9, 8, 7, 255, 1, 2, 3, 255}}, {9, 8, 7, 255}, {1, 2, 3, 255}, true},
        {"palette with alpha",
         {2, 1, PNG_COLOR_TYPE_PALETTE, 8, {1, 0}, {{10, 20, 30}, {40, 50, 60}}, {128}},
         {40, 50, 60, 255},
         {10, 20, 30, 128},
         false},
        {"palette 2-bit", {3, 1, PNG_COLOR_TYPE_PALETTE, 2, {0x24}, {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}}}, {1, 1, 1, 255}, {2, 2, 2, 255}, true},
    };
    for (const auto& c : cases) {
        std::string error;
        auto image = decodePng(writeRaw(c.png), &error);
        ASSERT_TRUE(image) << c.name << ": " << error;
        EXPECT_EQ(image->width, c.png.width) << c.name;
        EXPECT_EQ(image->height, c.png.height) << c.name;
        EXPECT_EQ(image->rgba.size(), size_t(c.png.width * c.png.height * 4)) << c.name;
        EXPECT_EQ(pixelAt(*image, 0, 0), c.first) << c.name;
        // The far corner catches a wrong row length or row order that the first pixel would hide,
        // as in the 1 x 2 case, where it is the second row.
        EXPECT_EQ(pixelAt(*image, c.png.width - 1, c.png.height - 1), c.last) << c.name;
        EXPECT_EQ(image->opaque, c.opaque) << c.name;
    }
}

// Fills each channel by a different rule of x and y, so swapped channels, rows or columns change
// the result. The casts wrap large products: at x = 63, red is 441 - 256 = 185. Up to 64 x 64,
// alpha stays between 129 and 255.
Image pattern(int w, int h) {
    Image image;
    image.width = w;
    image.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.rgba.insert(image.rgba.end(), {uint8_t(x * 7), uint8_t(y * 13), uint8_t(x ^ y), uint8_t(255 - x - y)});
    return image;
}

// Alpha varies in the pattern, so equal bytes also show that neither direction multiplies the
// colours by it.
TEST(PngDecode, RoundTripsThroughEncodeBitForBit) {
    for (auto [w, h] : {std::pair{1, 1}, {3, 2}, {17, 31}, {64, 64}}) {
        Image original = pattern(w, h);
        auto bytes = encodePng(original);
        ASSERT_TRUE(bytes) << w << "x" << h;
        // The reason is optional: a null error pointer is accepted.
        auto decoded = decodePng(*bytes, nullptr);
        ASSERT_TRUE(decoded) << w << "x" << h;
        EXPECT_EQ(decoded->width, w);
        EXPECT_EQ(decoded->height, h);
        EXPECT_EQ(decoded->rgba, original.rgba) << w << "x" << h;
    }
    // Interlaced files decode to the same pixels.
    RawPng interlaced{9, 9, PNG_COLOR_TYPE_RGBA, 8, pattern(9, 9).rgba};
    // Set by name, since the palette members that come before it in the struct are left at their
    // defaults.
    interlaced.interlaced = true;
    auto decoded = decodePng(writeRaw(interlaced), nullptr);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->rgba, pattern(9, 9).rgba);
}

TEST(PngEncode, RefusesImagesWhosePixelsDoNotMatchTheirSize) {
    // An image that was never given a size or pixels.
    Image empty;
    EXPECT_FALSE(encodePng(empty));
    Image shortPixels = pattern(4, 4);
    // 4 x 4 pixels need 64 bytes and 63 are left. Without the refusal, reading rows by the stated
    // size would run one byte past the buffer.
    shortPixels.rgba.pop_back();
    EXPECT_FALSE(encodePng(shortPixels));
}

// A PNG header whose IHDR claims the given size, with a correct CRC.
std::vector<uint8_t> headerClaiming(uint32_t w, uint32_t h) {
    // The 8-byte signature, then the chunk's length of 13 and its type. The 13 bytes are two
    // 4-byte sides and the five bytes added after them.
    std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // PNG stores numbers high byte first: 8193 becomes 00 00 20 01.
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(uint8_t(v >> shift));
    // Depth 8 and colour type 6 (RGBA), then the standard compression and filter methods and no
    // interlacing: a valid combination, so it can't be what the decoder objects to.
    bytes.insert(bytes.end(), {8, 6, 0, 0, 0});
    // Appends the checksum of everything from the given index to the current end. A chunk's CRC
    // covers its type and data but not its length, so callers pass the index of the type.
    auto appendCrc = [&](size_t from) {
        uLong crc = crc32(0, bytes.data() + from, uInt(bytes.size() - from));
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(uint8_t(crc >> shift));
    };
    // 8 signature bytes and 4 length bytes come before the type.
    appendCrc(12);
    // An empty IDAT, so the whole header is there and only the size can be at fault.
    bytes.insert(bytes.end(), {0, 0, 0, 0, 'I', 'D', 'A', 'T'});
    // The chunk has no data, so its checksum covers just the 4 bytes of the type.
    appendCrc(bytes.size() - 4);
    return bytes;
}

TEST(PngDecode, BadDataGivesNothingAndAReason) {
    std::vector<uint8_t> good = *encodePng(pattern(20, 20));
    auto cut = [&](size_t n) { return std::vector<uint8_t>(good.begin(), good.begin() + long(n)); };
    // The byte changed in this copy lies past the 8-byte signature, the 25-byte IHDR chunk (4
    // length, 4 type, 13 data, 4 CRC) and the 8 bytes of length and type of the next chunk. The
    // header stays whole, and the damage shows up only later in the file.
    std::vector<uint8_t> flipped = good;
    // Inside the first chunk after IHDR: its CRC no longer matches.
    flipped[8 + 25 + 10] ^= 0x55;
    std::string text = "GIF89a definitely not a png";

    // The size cases work around two limits. 8193 x 16 has few pixels but a side over 8192; 8000 x
    // 8000 keeps its sides but has 64,000,000 pixels. 4096 x 4096 passes both, yet needs
    // 67,108,864 bytes of pixels, and deflate shrinks data about 1032 times at best, so a 45-byte
    // file can't hold them. Such files are to be refused as truncated.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;  // a part of the reason, or "" for any
    } cases[] = {
        {"empty", {}, "empty"},
        {"text", std::vector<uint8_t>(text.begin(), text.end()), "not a PNG"},
        {"signature only", cut(8), "truncated"},
        {"half a header", cut(20), "truncated"},
        {"cut in the pixels", cut(good.size() / 2), ""},
        {"last byte missing", cut(good.size() - 1), ""},
        {"corrupt chunk", flipped, ""},
        {"absurd size", headerClaiming(100000, 100000), "too large (100000 x 100000"},
        {"wider than a side may be", headerClaiming(20000, 20000), "too large (20000 x 20000"},
        {"one side too long", headerClaiming(8193, 16), "too large"},
        {"too many pixels", headerClaiming(8192, 8192), "too large (8192 x 8192"},
        {"too many pixels, under a side", headerClaiming(8000, 8000), "too large"},
        // Allowed sizes, but far too few bytes to hold them even at deflate's best.
        {"a few bytes claiming the largest picture", headerClaiming(4096, 4096), "truncated"},
        {"a few bytes claiming a long strip", headerClaiming(8192, 200), "truncated"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(decodePng(c.bytes, &error)) << c.name;
        EXPECT_THAT(error, Not(IsEmpty())) << c.name;
        EXPECT_THAT(error, HasSubstr(c.reason)) << c.name;
    }
}

// The cells are 8 pixels wide and start with magenta. Pixel (63, 63) is in cell (7, 7), whose
// coordinates add up to an even number, so it is magenta again.
TEST(PngMissingImage, IsASixtyFourSquareMagentaAndBlackChecker) {
    Image checker = missingImage();
    ASSERT_EQ(checker.width, 64);
    ASSERT_EQ(checker.height, 64);
    ASSERT_EQ(checker.rgba.size(), 64u * 64 * 4);
    const Pixel magenta{255, 0, 255, 255}, black{0, 0, 0, 255};
    EXPECT_EQ(pixelAt(checker, 0, 0), magenta);
    EXPECT_EQ(pixelAt(checker, 8, 0), black);
    EXPECT_EQ(pixelAt(checker, 0, 8), black);
    EXPECT_EQ(pixelAt(checker, 8, 8), magenta);
    EXPECT_EQ(pixelAt(checker, 63, 63), magenta);
}

using TextureCacheTest = testing::TempAssetRoot;

TEST_F(TextureCacheTest, LoadsEachPathOnce) {
    writePng("main/bg.png", 5, 3);
    const Texture* first = textureCache().get("main/bg.png");
    EXPECT_FALSE(first->missing);
    EXPECT_EQ(first->width(), 5);
    EXPECT_EQ(first->height(), 3);
    // Replacing the file does not reload it: the cache answers.
    writePng("main/bg.png", 9, 9);
    // Comparing addresses is stricter than comparing sizes: the cache must return the very object
    // it handed out before, since callers keep the pointer.
    EXPECT_EQ(textureCache().get("main/bg.png"), first);
    EXPECT_EQ(textureCache().find("main/bg.png"), first);
    // find only looks up. For a path that was never requested it gives null and, as the check
    // below shows, logs nothing, whereas get would log an absent file.
    EXPECT_EQ(textureCache().find("main/other.png"), nullptr);
    EXPECT_TRUE(errors().empty()) << errorText();
}

TEST_F(TextureCacheTest, AFailureIsLoggedOnceAndTheCheckerStandsIn) {
    write("main/bg.png", std::string("not really a picture"));
    std::vector<uint8_t> cut = pngBytes(4, 4);
    cut.resize(40);
    write("main/cut.png", cut);
    // Damaged in its pixels, its header whole: the stand-in takes the size it states.
    std::vector<uint8_t> wide = pngBytes(120, 40);
    wide.resize(wide.size() / 2);
    write("main/wide.png", wide);
    const struct {
        const char* path;
        const char* error;
        int width, height;  // of the stand-in
    } cases[] = {
        {"main/bg.png", "asset: cannot decode \"main/bg.png\": not a PNG", 64, 64},
        {"main/cut.png", "asset: cannot decode \"main/cut.png\": ", 4, 4},
        {"main/wide.png", "asset: cannot decode \"main/wide.png\": ", 120, 40},
        {"main/absent.png", "asset: cannot read \"main/absent.png\": no such file", 64, 64},
        {"../escape.png", "asset: refused path \"../escape.png\"", 64, 64},
    };
    for (const auto& c : cases) {
        // With the log emptied for each case, the count below covers just the three requests for
        // this one path.
        eventLog().clear();
        const Texture* standIn = textureCache().get(c.path);
        EXPECT_TRUE(standIn->missing) << c.path;
        EXPECT_EQ(standIn->width(), c.width) << c.path;
        EXPECT_EQ(standIn->height(), c.height) << c.path;
        // The pixels must be those of the checker made for this size, not a default checker with
        // its width and height overwritten.
        EXPECT_EQ(standIn->image.rgba, missingImage(c.width, c.height).rgba) << c.path;
        // The failure itself is cached. The same pointer comes back, and the further requests
        // neither try the file again nor add a line.
        EXPECT_EQ(textureCache().get(c.path), standIn) << c.path;
        EXPECT_EQ(textureCache().get(c.path), standIn) << c.path;
        ASSERT_EQ(errors().size(), 1u) << errorText();
        EXPECT_THAT(errors()[0], HasSubstr(c.error));
    }
}

TEST_F(TextureCacheTest, AddedImagesReplaceInPlace) {
    // add stores pixels under a key that need not be a file name; here it is a plist path with a
    // suffix.
    const Texture* added = textureCache().add("particles/star.plist#embedded", pattern(2, 2));
    EXPECT_EQ(textureCache().find("particles/star.plist#embedded"), added);
    // Plays the part of a renderer that has uploaded the texture. glName can be assigned through a
    // pointer to const, so it isn't protected like the rest of the Texture.
    added->glName = 7;
    const Texture* again = textureCache().add("particles/star.plist#embedded", pattern(3, 1));
    // The object is refilled and not replaced, so pointers taken before the second add stay valid
    // and see the new pixels.
    EXPECT_EQ(again, added);
    EXPECT_EQ(again->width(), 3);
    // The renderer must upload the new pixels.
    EXPECT_EQ(again->glName, 0u);
    EXPECT_TRUE(textureCache().missingTexture()->missing);
    EXPECT_EQ(textureCache().missingTexture(), textureCache().missingTexture());
}

}  // namespace
}  // namespace kite
