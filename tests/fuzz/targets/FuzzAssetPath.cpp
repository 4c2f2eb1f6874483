// Asset path checks: whatever path the game names, what it gets to read really lies
// inside the asset root, links followed. The root holds files, folders, links that
// stay inside, links that lead out and a link loop.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/assets/AssetRoot.h"
#include "tests/fuzz/targets/FuzzSupport.h"

namespace {

namespace fs = std::filesystem;

fs::path pack;
fs::path realPack;

bool inside(const fs::path& p) {
    std::error_code ec;
    fs::path real = fs::weakly_canonical(p, ec);
    if (ec) return false;
    fs::path rest = real.lexically_relative(realPack);
    return !rest.empty() && *rest.begin() != "..";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::quietLog();
    const fs::path& base = fuzzing::fuzzRoot();
    pack = base / "pack";
    const uint8_t text[] = {'x'};
    fuzzing::writeAsset("secret.txt", text, 1);
    fuzzing::writeAsset("pack/main/bg.png", text, 1);
    fuzzing::writeAsset("pack/a b/c.plist", text, 1);
    std::error_code ec;
    fs::create_symlink("bg.png", pack / "main/alias.png", ec);
    fs::create_symlink("../secret.txt", pack / "up", ec);
    fs::create_symlink(base / "secret.txt", pack / "main/abs", ec);
    fs::create_directory_symlink(base, pack / "outer", ec);
    fs::create_directory_symlink("main", pack / "inner", ec);
    fs::create_symlink("loop2", pack / "loop1", ec);
    fs::create_symlink("loop1", pack / "loop2", ec);
    kite::assets().setRoot(pack);
    realPack = fs::canonical(pack);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path(reinterpret_cast<const char*>(data), size);
    if (std::optional<fs::path> full = kite::assets().resolve(path)) fuzzing::check(inside(*full));
    if (std::optional<std::vector<uint8_t>> bytes = kite::assets().read(path)) {
        std::optional<fs::path> full = kite::assets().resolve(path);
        fuzzing::check(full && inside(*full));
    }
    return 0;
}
