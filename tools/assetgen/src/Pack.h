// Writing the asset pack and the contact sheet from the manifest.
#pragma once

#include <filesystem>
#include <string>

#include "Manifest.h"

namespace assetgen {

struct PackOptions {
    // Speak the praise and voice lines with espeak-ng when it is installed (off by
    // default: the pack must come out byte-identical everywhere).
    bool speak = false;
};

struct PackStats {
    int files = 0;
    int spokenLines = 0;
};

// Writes every file of the manifest under `outDir`, creating folders as needed. Returns
// false with a message naming the path on the first failure.
bool writePack(const Manifest& m, const std::filesystem::path& outDir, const PackOptions& options,
               PackStats* stats, std::string* error);

// One PNG with every picture and every sheet frame as a labelled thumbnail.
bool writeContactSheet(const Manifest& m, const std::filesystem::path& file, std::string* error);

}  // namespace assetgen
