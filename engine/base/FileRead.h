// Reading whole files with a cap on their size. The size is checked before any memory is
// taken, so a file larger than the game could ever need (a sparse 64 GB picture, a
// damaged pack) is refused with a reason instead of asking for gigabytes; and running
// out of memory while reading is a reason too, never an exception.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kite {

// The most bytes each kind of file may have. Generous: each is many times what the
// game's own files need, and small enough that holding one costs no more than a
// decoded picture.
namespace fileCaps {
// The largest picture the decoder takes (4096 x 4096), stored without compression, fits.
inline constexpr uint64_t kPicture = uint64_t(80) << 20;
inline constexpr uint64_t kPlist = uint64_t(8) << 20;
// A particle definition may embed its picture.
inline constexpr uint64_t kParticleDefinition = uint64_t(8) << 20;
// Several minutes of uncompressed music.
inline constexpr uint64_t kSound = uint64_t(64) << 20;
inline constexpr uint64_t kScript = uint64_t(4) << 20;
inline constexpr uint64_t kSettings = uint64_t(64) << 10;
// Whatever a caller reads without naming a kind.
inline constexpr uint64_t kAny = uint64_t(256) << 20;
}  // namespace fileCaps

// The whole regular file, or nothing with the reason in `why` ("no such file", "not a
// regular file", "cannot open", "too large (N bytes; at most M)", "out of memory",
// "read failed"). A file that grows while it is read is refused once it passes the cap.
std::optional<std::vector<uint8_t>> readWholeFile(const std::filesystem::path& path, uint64_t maxBytes,
                                                  std::string* why);
// The same as text (bytes as they are, no conversion).
std::optional<std::string> readWholeTextFile(const std::filesystem::path& path, uint64_t maxBytes,
                                             std::string* why);

}  // namespace kite
