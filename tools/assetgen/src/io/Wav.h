// WAV output: RIFF, PCM 16-bit, mono, 22050 Hz.
#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 22050;

// Samples in -1..1 (clipped) to the bytes of a complete WAV file.
std::vector<uint8_t> encodeWav(const std::vector<float>& samples);

}  // namespace assetgen
