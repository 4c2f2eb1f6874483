// Byte encodings for embedded particle textures: gzip (through zlib) and base64.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace assetgen {

// A gzip member with no file name and a zero time stamp, so the bytes never vary.
std::optional<std::vector<uint8_t>> gzip(std::span<const uint8_t> bytes, std::string* error);

// Standard base64 with padding, on one line.
std::string base64(std::span<const uint8_t> bytes);

}  // namespace assetgen
