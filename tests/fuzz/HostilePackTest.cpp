// Files no fuzzer input can be: the fuzzers stop at 64 kB, so files far larger than any
// memory (sparse, so they cost no disk) and headers that claim huge pictures are put in
// a copy of the placeholder pack, and the whole playthrough is played on it with the
// pictures decoded ahead on a worker, as the game does. It must finish, with one
// `error` line for each damaged file and no other.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/HeadlessRunner.h"
#include "app/World.h"
#include "engine/base/JobRunner.h"
#include "scenes/GameScenes.h"

namespace {

namespace fs = std::filesystem;

struct Damage {
    const char* path;
    enum { Sparse, ClaimedSize } kind;
    uint64_t size;          // Sparse: the file's length
    uint32_t width, height; // ClaimedSize: what the header says
    const char* reason;     // in the file's one error line
};

const Damage kDamages[] = {
    // The title's background: decoded ahead on a worker, then asked for by the title.
    {"main/bg.png", Damage::Sparse, uint64_t(64) << 30, 0, 0, "too large (68719476736 bytes"},
    // A sheet of the feeding scene's fruit.
    {"mommycare/apple.plist", Damage::Sparse, uint64_t(1) << 30, 0, 0, "too large (1073741824 bytes"},
    {"main/text.png", Damage::ClaimedSize, 0, 20000, 20000, "picture too large (20000 x 20000"},
    // One flipped bit in a width.
    {"main/play.png", Damage::ClaimedSize, 0, 2097212, 176, "picture too large (2097212 x 176"},
};

void putBigEndian(std::vector<char>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = char(value >> (24 - 8 * i));
}

void damage(const fs::path& pack, const Damage& d) {
    const fs::path file = pack / d.path;
    if (d.kind == Damage::Sparse) {
        fs::resize_file(file, d.size);
        return;
    }
    std::vector<char> bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_GE(bytes.size(), 24u) << d.path;
    // The width and height of the IHDR chunk, which follows the 8-byte signature.
    putBigEndian(bytes, 16, d.width);
    putBigEndian(bytes, 20, d.height);
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

std::vector<std::string> errorLines(const std::string& log) {
    std::vector<std::string> out;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.find(" error ") != std::string::npos) out.push_back(line);
    return out;
}

TEST(HostilePack, ThePlaythroughFinishesWithOneLinePerDamagedFile) {
    const fs::path pack = fs::temp_directory_path() / ("plumora-hostile-pack-" + std::to_string(::getpid()));
    fs::remove_all(pack);
    fs::copy(PLUMORA_ASSET_DIR, pack, fs::copy_options::recursive);
    for (const Damage& d : kDamages) damage(pack, d);

    HeadlessOptions options;
    options.scenes = gameScenes();
    options.assets = pack.string();
    options.script = std::string(PLUMORA_SOURCE_DIR) + "/scripts/playthrough.play";
    options.prefetchRunner = std::make_shared<kite::WorkerPool>();
    std::ostringstream out, err;
    const int code = runHeadless(options, out, err);
    options.prefetchRunner.reset();
    resetWorld();
    fs::remove_all(pack);

    EXPECT_EQ(code, 0) << err.str();
    const std::vector<std::string> errors = errorLines(out.str());
    for (const Damage& d : kDamages) {
        int lines = 0;
        for (const std::string& e : errors)
            if (e.find(std::string("\"") + d.path + "\"") != std::string::npos) {
                ++lines;
                EXPECT_NE(e.find(d.reason), std::string::npos) << e;
            }
        EXPECT_EQ(lines, 1) << d.path;
    }
    EXPECT_EQ(errors.size(), std::size(kDamages)) << out.str().substr(0, 3000);
    EXPECT_EQ(out.str().find("budget"), std::string::npos);
}

}  // namespace
