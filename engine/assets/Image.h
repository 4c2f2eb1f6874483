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
};

// Nothing on failure, with the reason in `error`.
std::optional<Image> decodePng(std::span<const uint8_t> bytes, std::string* error);
std::optional<std::vector<uint8_t>> encodePng(const Image& image);

// The 64 x 64 magenta/black checker that stands in for a picture that failed to load.
Image missingImage();

}  // namespace kite
