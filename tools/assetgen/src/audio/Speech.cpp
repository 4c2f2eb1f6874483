// Runs espeak-ng (no shell) into a temporary WAV file and reads the samples back.
#include "audio/Speech.h"

#include <algorithm>
#include <cmath>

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

// How a speaker sounds: an English voice with a female variant, slower than espeak-ng's
// 175 words a minute so a small child can follow, and higher than its pitch of 50.
struct VoiceSettings {
    const char* voice;
    const char* wordsPerMinute;
    const char* pitch;
};

VoiceSettings settingsOf(Speaker speaker) {
    switch (speaker) {
        case Speaker::Child: return {"en-us+f2", "130", "99"};
        case Speaker::Mother: break;
    }
    return {"en-us+f4", "125", "70"};
}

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

// Cuts the silence espeak-ng leaves before and after a word: everything outside the first
// and last sample louder than a small part of the peak, but for a few milliseconds
// either side so no consonant is clipped.
void trimSilence(Samples& s) {
    float peak = 0;
    for (float x : s) peak = std::max(peak, std::abs(x));
    if (peak == 0) {
        s.clear();
        return;
    }
    const float quiet = 0.03f * peak;
    auto loud = [quiet](float x) { return std::abs(x) > quiet; };
    size_t first = size_t(std::find_if(s.begin(), s.end(), loud) - s.begin());
    size_t last = s.size() - 1 - size_t(std::find_if(s.rbegin(), s.rend(), loud) - s.rbegin());
    const size_t before = size_t(0.004 * kRate), after = size_t(0.04 * kRate);
    size_t begin = first > before ? first - before : 0;
    size_t end = std::min(s.size(), last + 1 + after);
    s = Samples(s.begin() + long(begin), s.begin() + long(end));
}

}  // namespace

bool speechAvailable() { return findOnPath("espeak-ng").has_value(); }

std::optional<Samples> speak(const std::string& words, Speaker speaker, std::string* error) {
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
    VoiceSettings voice = settingsOf(speaker);
    std::vector<std::string> args = {program->string(), "-v", voice.voice, "-s", voice.wordsPerMinute,
                                     "-p", voice.pitch, "-a", "100", "-w", wav.string(), words};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, args[0].c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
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
        *error = WIFEXITED(status) ? "espeak-ng failed with exit status " + std::to_string(WEXITSTATUS(status))
                                   : std::string("espeak-ng was killed");
        return std::nullopt;
    }
    std::optional<Samples> samples = decodeWav(bytes, error);
    if (!samples) return std::nullopt;
    trimSilence(*samples);
    if (samples->empty()) {
        *error = "espeak-ng said nothing";
        return std::nullopt;
    }
    return samples;
}

}  // namespace assetgen
