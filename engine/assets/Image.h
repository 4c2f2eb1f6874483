// Decoded RGBA pictures, PNG decoding and encoding through libpng.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kite {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows top to bottom, 4 bytes a pixel, straight alpha
    // Every pixel's alpha is 255, as the decoder found; false when nobody looked. A
    // renderer draws such a picture without blending.
    bool opaque = false;
};

// Whether every pixel of `image` has alpha 255.
bool everyPixelOpaque(const Image& image);

// Nothing on failure, with the reason in `error` ("not a PNG", "truncated data", a
// libpng message). Every colour type and bit depth becomes 8-bit RGBA. Pictures wider or
// taller than 8192 pixels, or with more than 4096 x 4096 pixels, are refused.
std::optional<Image> decodePng(std::span<const uint8_t> bytes, std::string* error);
// The width and height a PNG's header states, read without decoding anything; false
// when the bytes do not start like a PNG.
bool pngSize(std::span<const uint8_t> bytes, int& width, int& height);
// Whether decodePng takes a picture of this size; when not, `reason` says it is too
// large, with the size and the limits. Checked on the header, before any pixel memory.
bool pictureSizeAllowed(uint64_t width, uint64_t height, std::string* reason = nullptr);
// 8-bit RGBA PNG; nothing for an empty image or one whose pixels do not match its size.
std::optional<std::vector<uint8_t>> encodePng(const Image& image);

// The 64 x 64 magenta/black checker that stands in for a picture that failed to load.
Image missingImage();
// The same checker (eight cells on the shorter side) at a size known for the picture it
// stands in for, so what is placed on it keeps its geometry.
Image missingImage(int width, int height);

}  // namespace kite
