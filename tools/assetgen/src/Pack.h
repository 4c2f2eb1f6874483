// Writing the asset pack and the contact sheet from the manifest.
#pragma once

#include <filesystem>
#include <string>

#include "Manifest.h"

namespace assetgen {

struct PackOptions {
    // Say the word sounds with espeak-ng when it is on PATH; false keeps the tones, which
    // are the same bytes on every machine whatever is installed.
    bool speak = true;
};

struct PackStats {
    int files = 0;
    int spokenWords = 0;
    // Word sounds left as tones although speech was asked for and espeak-ng is on PATH,
    // and why the first of them was.
    int unspokenWords = 0;
    std::string speechError;
};

// Writes every file of the manifest under `outDir`, creating folders as needed. Returns
// false with a message naming the path on the first failure.
bool writePack(const Manifest& m, const std::filesystem::path& outDir, const PackOptions& options,
               PackStats* stats, std::string* error);

// One PNG with every picture and every sheet frame as a labelled thumbnail.
bool writeContactSheet(const Manifest& m, const std::filesystem::path& file, std::string* error);

}  // namespace assetgen
