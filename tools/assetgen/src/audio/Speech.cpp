// Runs espeak-ng (no shell) into a temporary WAV file and reads the samples back.
#include "audio/Speech.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern char** environ;

namespace assetgen {

namespace {

namespace fs = std::filesystem;

std::optional<fs::path> findOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return std::nullopt;
    std::string all = path;
    size_t start = 0;
    while (start <= all.size()) {
        size_t end = all.find(':', start);
        if (end == std::string::npos) end = all.size();
        fs::path candidate = fs::path(all.substr(start, end - start)) / program;
        if (!candidate.parent_path().empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return std::nullopt;
}

uint32_t read32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

// 16-bit mono PCM from a WAV file, resampled to 22050 Hz if needed.
std::optional<Samples> decodeWav(const std::vector<uint8_t>& b, std::string* error) {
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF") {
        *error = "espeak-ng wrote no WAV";
        return std::nullopt;
    }
    uint32_t rate = 0;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        std::string id(b.begin() + long(at), b.begin() + long(at) + 4);
        // espeak-ng streams to a file it cannot seek on, so a chunk size may be 0 or huge.
        size_t size = std::min<size_t>(read32(b, at + 4), b.size() - at - 8);
        if (id == "fmt " && size >= 16) rate = read32(b, at + 12);
        if (id == "data") {
            if (size == 0) size = b.size() - at - 8;
            if (rate == 0) break;
            Samples pcm;
            for (size_t i = 0; i + 1 < size; i += 2)
                pcm.push_back(float(int16_t(uint16_t(b[at + 8 + i] | b[at + 9 + i] << 8))) / 32768.0f);
            if (rate == uint32_t(kRate)) return pcm;
            Samples out(size_t(double(pcm.size()) * kRate / rate));
            for (size_t i = 0; i < out.size(); ++i) {
                double src = i * double(rate) / kRate;
                size_t k = size_t(src);
                double f = src - double(k);
                float a = pcm[std::min(k, pcm.size() - 1)], c = pcm[std::min(k + 1, pcm.size() - 1)];
                out[i] = float(a + (c - a) * f);
            }
            return out;
        }
        at += 8 + size + (size & 1);
    }
    *error = "espeak-ng wrote an unreadable WAV";
    return std::nullopt;
}

}  // namespace

bool speechAvailable() { return findOnPath("espeak-ng").has_value(); }

std::optional<Samples> speak(const std::string& words, std::string* error) {
    std::string ignored;
    if (!error) error = &ignored;
    auto program = findOnPath("espeak-ng");
    if (!program) {
        *error = "espeak-ng is not installed";
        return std::nullopt;
    }
    // Lines are spoken from several threads at once: each call gets its own file.
    static std::atomic<int> calls{0};
    fs::path wav = fs::temp_directory_path() /
                   ("assetgen-speech-" + std::to_string(getpid()) + "-" + std::to_string(calls++) + ".wav");
    std::string exe = program->string(), w = "-w", file = wav.string(), text = words;
    std::string pitch = "-p", pitchValue = "70", speed = "-s", speedValue = "140";
    std::vector<char*> argv = {exe.data(), pitch.data(), pitchValue.data(), speed.data(),
                               speedValue.data(), w.data(), file.data(), text.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        *error = "cannot start espeak-ng";
        return std::nullopt;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream in(wav, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::error_code ec;
    fs::remove(wav, ec);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        *error = "espeak-ng failed";
        return std::nullopt;
    }
    return decodeWav(bytes, error);
}

}  // namespace assetgen
