// Shared by the fuzz targets: a private asset root in a temporary folder (files written
// there per input), and an event log that swallows the error lines bad input causes.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "engine/assets/AssetRoot.h"
#include "engine/automation/EventLog.h"

namespace fuzzing {

// Errors are expected by the million; printing them would be most of the work.
inline void quietLog() {
    static std::ostream discard(nullptr);
    kite::eventLog().setOutput(&discard);
    kite::eventLog().setCapture(false);
}

// A folder of this process's own (in memory where the system has /dev/shm), made
// once and used as the asset root.
inline const std::filesystem::path& fuzzRoot() {
    static const std::filesystem::path root = [] {
        std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::filesystem::path dir = base / ("plumora-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        kite::assets().setRoot(dir);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(fuzzRoot(), ec);
        });
        return dir;
    }();
    return root;
}

inline void writeAsset(const std::string& relative, const uint8_t* data, size_t size) {
    std::filesystem::path full = fuzzRoot() / relative;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream(full, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  std::streamsize(size));
}

// A contract the input broke: libFuzzer counts the abort as a crash.
inline void check(bool holds) {
    if (!holds) std::abort();
}

}  // namespace fuzzing
