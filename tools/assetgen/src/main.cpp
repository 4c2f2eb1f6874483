// assetgen: writes the placeholder asset pack the game reads.
//
//   assetgen [--tones] OUT_DIR         write the pack into OUT_DIR (--tones: never speak)
//   assetgen --list                    print the manifest, one row per line
//   assetgen --contact-sheet FILE.png  one picture with every image as a thumbnail
#include <cstdio>
#include <string>
#include <vector>

#include "Manifest.h"
#include "Pack.h"
#include "audio/Speech.h"

namespace {

using namespace assetgen;

// Exit status for a bad command line; a failed write returns 1 instead, so a calling script can
// tell the two apart.
constexpr int kUsageError = 2;

// An empty problem means help was asked for: only the usage text is printed, still to stderr, and
// the result is 0. Otherwise the problem comes first and the result is kUsageError, which main
// returns as its own status.
int usage(const std::string& problem) {
    if (!problem.empty()) std::fprintf(stderr, "assetgen: %s\n", problem.c_str());
    std::fprintf(stderr,
                 "usage: assetgen [--tones] OUT_DIR\n"
                 "       assetgen --list\n"
                 "       assetgen --contact-sheet FILE.png\n");
    return problem.empty() ? 0 : kUsageError;
}

int list() {
    for (const ManifestRow& r : manifestRows(manifest())) {
        // A row without a positive width gets "-", so the description stays in the fourth
        // tab-separated column; the container note is appended to that same column.
        std::string size = r.width > 0 ? std::to_string(r.width) + "x" + std::to_string(r.height) : "-";
        std::string where = r.container.empty() ? "" : " (in " + r.container + ")";
        std::printf("%s\t%s\t%s\t%s%s\n", r.path.c_str(), kindName(r.kind), size.c_str(), r.what.c_str(),
                    where.c_str());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return usage("missing OUT_DIR");
    // These modes are recognised only as the first argument: "out --list" reaches the loop below
    // and is refused as an unknown option.
    if (args[0] == "--help" || args[0] == "-h") return usage("");
    if (args[0] == "--list") return args.size() == 1 ? list() : usage("--list takes no argument");
    if (args[0] == "--contact-sheet") {
        // The size test must come first, since it guards args[1], and the empty test guards its
        // first character.
        if (args.size() != 2 || args[1].empty() || args[1][0] == '-')
            return usage("--contact-sheet needs one FILE.png");
        std::string error;
        if (!writeContactSheet(manifest(), args[1], &error)) {
            std::fprintf(stderr, "assetgen: %s\n", error.c_str());
            return 1;
        }
        std::printf("assetgen: contact sheet written to %s\n", args[1].c_str());
        return 0;
    }
    PackOptions options;
    std::string outDir;
    // The order is free, so "--tones out" and "out --tones" mean the same. An empty argument
    // leaves outDir empty and is caught after the loop.
    for (const std::string& a : args) {
        if (a == "--tones")
            options.speak = false;
        else if (!a.empty() && a[0] == '-')
            return usage("unknown option " + a);
        else if (!outDir.empty())
            return usage("more than one OUT_DIR");
        else
            outDir = a;
    }
    if (outDir.empty()) return usage("missing OUT_DIR");
    // This is only a warning and the run goes on; with --tones the check for speech is skipped
    // altogether.
    if (options.speak && !speechAvailable())
        std::fprintf(stderr,
                     "assetgen: espeak-ng is not on PATH, so the word sounds are tones "
                     "(tools/setup.sh installs it)\n");
    PackStats stats;
    std::string error;
    if (!writePack(manifest(), outDir, options, &stats, &error)) {
        std::fprintf(stderr, "assetgen: %s\n", error.c_str());
        return 1;
    }
    // Words that could not be spoken do not fail the run: the status is still 0.
    if (stats.unspokenWords > 0)
        std::fprintf(stderr, "assetgen: espeak-ng could not say %d word sound%s (%s), so %s tones\n",
                     stats.unspokenWords, stats.unspokenWords == 1 ? "" : "s", stats.speechError.c_str(),
                     stats.unspokenWords == 1 ? "it is" : "they are");
    std::printf("assetgen: wrote %d files to %s", stats.files, outDir.c_str());
    if (stats.spokenWords > 0) std::printf(" (%d word sounds spoken by espeak-ng)", stats.spokenWords);
    std::printf("\n");
    return 0;
}
