// Readers the asset-pack tests check the files with, written apart from the generator's
// own writers: PNG through libpng, plists through pugixml, gzip through zlib, WAV by hand.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace packtest {

std::optional<std::vector<uint8_t>> readFile(const std::filesystem::path& file);

struct PngInfo {
    int width = 0, height = 0;
    bool rgba = false;
};
// Decodes the whole picture; nothing (with the reason) when libpng rejects it.
std::optional<PngInfo> decodePng(const std::vector<uint8_t>& bytes, std::string* error);

// A plist dict flattened to its direct entries: key -> element text, plus nested dicts.
struct PlistDict {
    std::map<std::string, std::string> values;  // <string>, <integer>, <real>, <true/>/<false/>
    std::map<std::string, PlistDict> dicts;
};
std::optional<PlistDict> parsePlist(const std::vector<uint8_t>& bytes, std::string* error);
// "{{x,y},{w,h}}" -> x, y, w, h
std::optional<std::vector<int>> parseRect(const std::string& text);

std::optional<std::vector<uint8_t>> base64Decode(const std::string& text);
std::optional<std::vector<uint8_t>> gunzip(const std::vector<uint8_t>& bytes);

struct WavInfo {
    int format = 0, channels = 0, bitsPerSample = 0, blockAlign = 0;
    uint32_t sampleRate = 0, byteRate = 0, riffSize = 0, dataSize = 0;
    size_t fileSize = 0;
    std::vector<float> samples;  // -1..1
};
std::optional<WavInfo> readWav(const std::vector<uint8_t>& bytes, std::string* error);

// Runs a shell command; returns its exit status and what it printed (stdout and stderr).
struct RunResult {
    int status = -1;
    std::string output;
};
RunResult run(const std::string& command);
std::string quote(const std::string& text);

}  // namespace packtest
