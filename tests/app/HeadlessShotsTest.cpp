// Headless screenshots: the frame is drawn only when a shot is taken, the shots folder
// is checked before the game starts, and a shot is written whole or not at all.
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "tests/app/AppTestSupport.h"

namespace {

using apptest::RunResult;
using apptest::TempDir;

// Counts what the director asks of it and hands back a picture of noise for each shot
// (noise, so its PNG is large).
class CountingRenderer : public kite::Renderer {
public:
    void render(const kite::Frame&) override { ++renders; }
    std::optional<kite::Image> capture() override { return picture(); }
    std::optional<kite::Image> captureFrame(const kite::Frame&) override {
        ++captures;
        return picture();
    }
    int renders = 0, captures = 0;

private:
    static kite::Image picture() {
        kite::Image image;
        image.width = image.height = 128;
        uint32_t x = 12345;
        for (int i = 0; i < 128 * 128 * 4; ++i) {
            x = x * 1103515245u + 12345u;
            image.rgba.push_back(uint8_t(x >> 16));
        }
        return image;
    }
};

class HeadlessShots : public apptest::FreshWorld {
protected:
    static CountingRenderer& renderer() { return dynamic_cast<CountingRenderer&>(*kite::director().renderer()); }
    static HeadlessOptions inDemo(const TempDir& dir) {
        HeadlessOptions o;
        o.scene = "DemoScene";
        o.shots = dir.file("shots");
        o.shotRenderer = [] { return std::make_unique<CountingRenderer>(); };
        return o;
    }
};

// Frames nobody sees cost memory in an off-screen driver that is never flushed: a
// headless run draws only for its shots, once each.
TEST_F(HeadlessShots, OnlyAShotDrawsAFrame) {
    TempDir dir;
    RunResult r = apptest::runScript(dir, "wait 2\nshot first\ndrag ball basket\nwait 1\nshot second.png\n",
                                     inDemo(dir));
    ASSERT_EQ(r.code, 0) << r.err << r.out;
    EXPECT_GT(kite::director().tickCount(), 180u);
    EXPECT_EQ(renderer().renders, 0);
    EXPECT_EQ(renderer().captures, 2);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.file("shots")))
        files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"first.png", "second.png"}));
}

TEST_F(HeadlessShots, AFolderThatCannotTakeThemIsRefusedAtTheStartWithTheReason) {
    TempDir dir;
    dir.write("plain-file", "not a folder");
    struct Case {
        std::string shots;
        std::string mentions;
    };
    std::vector<Case> cases = {
        {dir.file("plain-file/shots"), "/plain-file/shots: Not a directory"},
        {dir.file("plain-file"), "--shots: cannot make the folder " + dir.file("plain-file") + ": Not a directory"},
    };
    // Root writes anywhere a mode allows; a read-only kernel folder says no to it too.
    if (::geteuid() != 0) {
        std::filesystem::create_directories(dir.file("locked"));
        std::filesystem::permissions(dir.file("locked"), std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::owner_exec);
        cases.push_back({dir.file("locked"), "--shots: cannot write in the folder"});
    } else if (std::filesystem::is_directory("/sys/kernel")) {
        cases.push_back({"/sys/kernel", "--shots: cannot write in the folder /sys/kernel: Permission denied"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shots);
        HeadlessOptions options = inDemo(dir);
        options.shots = c.shots;
        RunResult r = apptest::runScript(dir, "wait 1\nshot first\n", options);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << "nothing ran";
    }
}

// A disk that fills up mid-shot (here: a file-size limit) must not leave half a PNG.
TEST_F(HeadlessShots, AShotThatCannotBeWrittenWholeLeavesNoFile) {
    TempDir dir;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before {};
    ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &before), 0);
    rlimit oldLimit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
    HeadlessOptions options = inDemo(dir);
    std::filesystem::create_directories(options.shots);
    std::string script = dir.write("test.play", "shot whole\nshot cut\n");
    options.script = script;
    options.assets = dir.path().string();
    // The first shot goes through; then files may grow no further than 4 kB.
    std::ostringstream out, err;
    int code = -1;
    {
        rlimit small = oldLimit;
        small.rlim_cur = 4096;
        // Set from the first capture on, so the start-up check still writes.
        struct LimitAfterFirstShot : CountingRenderer {
            rlimit limit;
            std::optional<kite::Image> captureFrame(const kite::Frame& f) override {
                if (captures == 1) setrlimit(RLIMIT_FSIZE, &limit);
                return CountingRenderer::captureFrame(f);
            }
        };
        options.shotRenderer = [small] {
            auto r = std::make_unique<LimitAfterFirstShot>();
            r->limit = small;
            return r;
        };
        options.scenes = apptest::gameAndDemoScenes();
        code = runHeadless(options, out, err);
        setrlimit(RLIMIT_FSIZE, &oldLimit);
    }
    sigaction(SIGXFSZ, &before, nullptr);
    EXPECT_EQ(code, 1) << err.str() << out.str();
    EXPECT_NE(out.str().find("error script " + script + ":2: cannot write the shot " + options.shots + "/cut.png: " +
                             "File too large"),
              std::string::npos)
        << out.str();
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(options.shots))
        files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, (std::vector<std::string>{"whole.png"})) << "no half picture, no temporary file";
}

}  // namespace
