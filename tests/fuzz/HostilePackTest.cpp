// Files no fuzzer input can be: the fuzzers stop at 64 kB, so files far larger than any
// memory (sparse, so they cost no disk) and headers that claim huge pictures are put in
// a copy of the placeholder pack, and the whole playthrough is played on it with the
// pictures decoded ahead on a worker, as the game does. It must finish, with one
// `error` line for each damaged file and no other.
//
// And pictures that are not there at all: each stands in at its size (a picture at the
// size the game's table gives it, a sheet's frame at the size its frame list gives), so
// what is placed on a tool (the scissors' blades, the syringe's needle tip) stays where
// it was, and every scene script plays as it does with the whole pack.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/HeadlessRunner.h"
#include "scenes/PictureSizes.h"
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

// A copy of the placeholder pack, removed again with the test's end.
class PackCopy {
public:
    explicit PackCopy(const std::string& name)
        : path_(fs::temp_directory_path() / ("plumora-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(path_);
        fs::copy(PLUMORA_ASSET_DIR, path_, fs::copy_options::recursive);
    }
    ~PackCopy() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

struct RunResult {
    int code = 0;
    std::string out, err;
};

// One headless run of `script` on the pack at `assets` with the command-line `options`.
RunResult runScript(const fs::path& script, const std::string& assets, std::vector<std::string> options = {}) {
    std::vector<std::string> args = {"plumora", "--headless", "--assets", assets, "--script", script.string()};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    HeadlessOptions handed;
    handed.scenes = gameScenes();
    std::ostringstream out, err;
    RunResult run;
    run.code = runHeadlessMain(int(argv.size()), argv.data(), handed, out, err);
    resetWorld();
    run.out = out.str();
    run.err = err.str();
    return run;
}

// The options a scene script's first line gives, split at blanks; nothing for a script
// without that line.
std::optional<std::vector<std::string>> headerOptions(const fs::path& script) {
    std::ifstream in(script);
    std::string first;
    std::getline(in, first);
    const std::string mark = "# plumora:";
    if (first.rfind(mark, 0) != 0) return std::nullopt;
    std::vector<std::string> options;
    std::istringstream words(first.substr(mark.size()));
    for (std::string w; words >> w;) options.push_back(w);
    return options;
}

// The log without its error lines, effect ids counted from 1 in the order they come
// (they are unique for the life of the process, so a second run in it counts on).
std::string comparable(const std::string& log) {
    static const std::regex effectId(R"((id=|sfx-stop )(\d+))");
    std::map<std::string, int> ids;
    std::string kept;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        if (line.find(" error ") != std::string::npos) continue;
        std::string renumbered;
        auto from = line.cbegin();
        for (std::sregex_iterator m(line.begin(), line.end(), effectId), end; m != end; ++m) {
            renumbered.append(from, (*m)[0].first);
            const auto [it, added] = ids.emplace((*m)[2].str(), int(ids.size()) + 1);
            renumbered += (*m)[1].str() + std::to_string(it->second);
            from = (*m)[0].second;
        }
        renumbered.append(from, line.cend());
        kept += renumbered + "\n";
    }
    return kept;
}

// The `world=` point of every `node` line, in order.
std::vector<std::string> worldPoints(const std::string& log) {
    std::vector<std::string> points;
    static const std::regex node(R"( node (\S+) .* world=(\S+))");
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_search(line, m, node)) points.push_back(m[1].str() + " " + m[2].str());
    }
    return points;
}

TEST(HostilePack, AMissingToolPictureLeavesWhatIsPlacedOnItWhereItWas) {
    struct Case {
        const char* picture;
        std::vector<std::string> options;
        std::vector<std::string> nodes;
    };
    const Case cases[] = {
        // The scissors' blade area: the cord is cut only where it lies under it.
        {"baby scene/c1.png", {"--scene", "NimboBabyScene"}, {"scissorsTip", "scissorsOpen"}},
        // The newborn's syringe: its needle tip, plunger and medicine.
        {"injection/1.png", {"--scene", "NimboInjectionScene"}, {"needleTip", "plunger", "syringeLiquid"}},
        // The check-up's syringe, the mother's body and the oxygen cylinder's button.
        {"checkup scene/injection/1.png", {"--scene", "CheckUpScene"}, {"plunger", "syringeLiquid"}},
        {"mommycare/body/body.png", {"--scene", "CheckUpScene"}, {"faceSmile", "motherHair"}},
        {"checkup scene/tools/oxygen-2.png", {"--scene", "CheckUpScene"}, {"oxygenOnButton"}},
        // The surgery's tongs, blood remover and stitching machine.
        {"bodycutscene/tongs.png", {"--scene", "NimboSurgery"}, {"tongsCotton", "dippedCotton"}},
        {"surgery scene/tools/blood-remover.png", {"--scene", "NimboSurgery"}, {"suctionTip"}},
        {"surgery scene/stiching-machine.png", {"--scene", "NimboSurgery", "--route", "screen=1"}, {"needle"}},
    };
    const fs::path script = fs::temp_directory_path() / ("plumora-dump-" + std::to_string(::getpid()) + ".play");
    for (const Case& c : cases) {
        std::string dumps = "wait 1\n";
        for (const std::string& n : c.nodes) dumps += "dump " + n + "\n";
        std::ofstream(script) << dumps;
        const RunResult whole = runScript(script, PLUMORA_ASSET_DIR, c.options);
        PackCopy pack("missing-tool");
        ASSERT_TRUE(fs::remove(pack.path() / c.picture)) << c.picture;
        const RunResult missing = runScript(script, pack.path().string(), c.options);
        ASSERT_EQ(whole.code, 0) << whole.err;
        ASSERT_EQ(missing.code, 0) << missing.err;
        EXPECT_EQ(worldPoints(whole.out).size(), c.nodes.size()) << whole.out;
        EXPECT_EQ(worldPoints(missing.out), worldPoints(whole.out)) << c.picture;
        EXPECT_EQ(errorLines(missing.out).size(), 1u) << missing.out;
    }
    fs::remove(script);
}

TEST(HostilePack, EverySceneScriptPlaysTheSameWithEveryPictureMissing) {
    // Every PNG goes: the pictures, the sheets' textures (their frame lists stay, so each
    // frame keeps its frame size) and the particles' textures.
    PackCopy pack("no-pictures");
    std::vector<fs::path> pictures;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(pack.path()))
        if (entry.path().extension() == ".png") pictures.push_back(entry.path());
    for (const fs::path& picture : pictures) fs::remove(picture);
    ASSERT_GT(pictures.size(), std::size(pictureSizes()));
    int scripts = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(PLUMORA_SOURCE_DIR) / "scripts")) {
        if (entry.path().extension() != ".play") continue;
        const std::optional<std::vector<std::string>> options = headerOptions(entry.path());
        if (!options) continue;
        ++scripts;
        const RunResult whole = runScript(entry.path(), PLUMORA_ASSET_DIR, *options);
        const RunResult missing = runScript(entry.path(), pack.path().string(), *options);
        ASSERT_EQ(whole.code, 0) << entry.path() << whole.err;
        EXPECT_EQ(missing.code, 0) << entry.path() << missing.err;
        EXPECT_EQ(comparable(missing.out), comparable(whole.out)) << entry.path();
        // Each picture the script's scenes load says once that it cannot be read.
        for (const std::string& e : errorLines(missing.out))
            EXPECT_NE(e.find("cannot read"), std::string::npos) << entry.path() << ": " << e;
    }
    EXPECT_GT(scripts, 10);
}

}  // namespace
