// WAV encoding: a 44-byte RIFF header followed by little-endian 16-bit samples.
#include "io/Wav.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// Lowest byte first whatever the host's byte order: 0x01020304 is stored as 04 03 02 01.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

void put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

// Copies exactly four characters and no terminator, hence the trailing space in "fmt ".
void putTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(tag[i]));
}

}  // namespace

std::vector<uint8_t> encodeWav(const std::vector<float>& samples) {
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out the tag and this field, so it is 44 - 8 = 36 plus the data: 100
    // samples give 236.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    // Length of the format fields that follow, up to the "data" tag.
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, kSampleRate);
    put32(out, kSampleRate * 2);  // bytes per second
    put16(out, 2);                // block align
    put16(out, 16);               // bits per sample
    putTag(out, "data");
    put32(out, dataBytes);
    for (float s : samples) {
        // Clipping first keeps the product within int16_t. Full scale maps to 32767 and -32767,
        // and 0.5 rounds from 16383.5 to 16384.
        float c = std::clamp(s, -1.0f, 1.0f);
        put16(out, uint16_t(int16_t(std::lround(c * 32767.0f))));
    }
    return out;
}

}  // namespace assetgen
