// Peak memory (the kernel's maximum resident set size of the child process) of headless
// runs of the real `plumora`:
//   1. the playthrough script without shots,
//   2. the same with --shots (a GLES2 renderer on surfaceless EGL),
//   3. the title with shots and one surface loss, and with 200 in a row,
//   4. one second of the title with and without a GL context and no shot: what merely
//      loading and starting the GL driver costs (Mesa's llvmpipe maps LLVM).
// It checks that (2) stays within 1.5 x ((1) + the decoded size of every picture of the
// pack) + (4), and that 200 losses cost no more than 10% over one. Exit 0 when both
// hold. The driver's fixed cost is reported on its own line: it does not grow with the
// run, unlike frames that are drawn and never flushed.
//
//   build/bench/HeadlessPeakMemory [ASSET_DIR]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Peak resident kilobytes of the command, run with its output thrown away; -1 if it
// could not run or did not exit 0.
long peakKilobytes(const std::vector<std::string>& args) {
    pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        std::FILE* devnull = std::fopen("/dev/null", "w");
        if (devnull) {
            dup2(fileno(devnull), STDOUT_FILENO);
            dup2(fileno(devnull), STDERR_FILENO);
        }
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "  (%s exited with %d)\n", args.back().c_str(),
                     WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        return -1;
    }
    return usage.ru_maxrss;
}

// Width x height x 4 of every PNG under the folder, read from the IHDR chunk.
uint64_t decodedPictureBytes(const fs::path& root) {
    uint64_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        unsigned char header[24] = {};
        if (!in.read(reinterpret_cast<char*>(header), sizeof header)) continue;
        auto be32 = [&](int at) {
            return uint32_t(header[at]) << 24 | uint32_t(header[at + 1]) << 16 | uint32_t(header[at + 2]) << 8 |
                   uint32_t(header[at + 3]);
        };
        total += uint64_t(be32(16)) * be32(20) * 4;
    }
    return total;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string plumora = PLUMORA_BINARY;
    const std::string assets = argc > 1 ? argv[1] : PLUMORA_ASSET_DIR;
    const std::string playthrough = std::string(PLUMORA_SOURCE_DIR) + "/scripts/playthrough.play";
    const fs::path work = fs::temp_directory_path() / ("plumora-peak-" + std::to_string(getpid()));
    fs::create_directories(work / "shots");
    auto lossScript = [&](int losses) {
        fs::path file = work / ("losses-" + std::to_string(losses) + ".play");
        std::ofstream out(file);
        out << "wait 1\nshot before\n";
        for (int i = 0; i < losses; ++i) out << "surface-lost\nwait 0.02\n";
        out << "shot after\n";
        return file.string();
    };
    const std::vector<std::string> base = {plumora, "--headless", "--assets", assets};
    auto with = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = base;
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    };
    const std::string shots = (work / "shots").string();

    const long plain = peakKilobytes(with({"--script", playthrough}));
    const long withShots = peakKilobytes(with({"--shots", shots, "--script", playthrough}));
    const long oneLoss = peakKilobytes(with({"--shots", shots, "--script", lossScript(1)}));
    const long manyLosses = peakKilobytes(with({"--shots", shots, "--script", lossScript(200)}));
    const fs::path idle = work / "idle.play";
    std::ofstream(idle) << "wait 1\n";
    const long idleWithout = peakKilobytes(with({"--script", idle.string()}));
    const long idleWithDriver = peakKilobytes(with({"--shots", shots, "--script", idle.string()}));
    const double pictures = double(decodedPictureBytes(assets)) / 1024;
    fs::remove_all(work);
    if (plain < 0 || withShots < 0 || oneLoss < 0 || manyLosses < 0 || idleWithout < 0 || idleWithDriver < 0) {
        std::fprintf(stderr, "a run failed\n");
        return 1;
    }

    const double driver = double(std::max(0L, idleWithDriver - idleWithout));
    const double shotBound = 1.5 * (double(plain) + pictures) + driver;
    const double lossBound = 1.1 * double(oneLoss);
    std::printf("peak resident memory (MiB)\n");
    std::printf("  GL driver loaded and started %8.1f   (1 s of the title with a context %.1f, without %.1f)\n",
                driver / 1024, idleWithDriver / 1024.0, idleWithout / 1024.0);
    std::printf("  playthrough, no shots        %8.1f\n", plain / 1024.0);
    std::printf("  playthrough, with shots      %8.1f   (bound %.1f = 1.5 x (no shots + %.1f of pictures) + driver)\n",
                withShots / 1024.0, shotBound / 1024, pictures / 1024);
    std::printf("  title, 1 surface loss        %8.1f\n", oneLoss / 1024.0);
    std::printf("  title, 200 surface losses    %8.1f   (bound %.1f)\n", manyLosses / 1024.0, lossBound / 1024);
    const bool ok = double(withShots) <= shotBound && double(manyLosses) <= lossBound;
    std::printf("%s\n", ok ? "within bounds" : "OVER A BOUND");
    return ok ? 0 : 1;
}
