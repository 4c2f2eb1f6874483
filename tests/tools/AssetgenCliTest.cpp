// The command line: a bad invocation or a folder that cannot be made fails with a clear
// message and a non-zero exit; --list prints the manifest.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "Manifest.h"
#include "PackReaders.h"

namespace {

namespace fs = std::filesystem;
using namespace packtest;

// Runs the assetgen executable through a shell and judges it by its exit status and its merged
// output. Status 2 marks a bad call, which also prints usage, and 1 a target that could not be
// written. The --list test compares the output with the manifest linked into the test itself, so
// both must come from the same sources.
struct BadCall {
    const char* args;
    int status;
    const char* message;
};

TEST(AssetgenCli, BadArgumentsAreRefusedWithUsage) {
    const BadCall calls[] = {
        {"", 2, "missing OUT_DIR"},
        {"--bogus", 2, "unknown option --bogus"},
        {"--tones", 2, "missing OUT_DIR"},
        {"a b", 2, "more than one OUT_DIR"},
        {"--contact-sheet", 2, "--contact-sheet needs one FILE.png"},
        {"--list extra", 2, "--list takes no argument"},
    };
    for (const BadCall& c : calls) {
        // The arguments go in unquoted so that the shell splits them: "a b" arrives as two
        // arguments and "" as none.
        RunResult r = run(quote(ASSETGEN_EXE) + " " + c.args);
        EXPECT_EQ(r.status, c.status) << "assetgen " << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << "assetgen " << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find("usage:"), std::string::npos) << "assetgen " << c.args;
    }
}

TEST(AssetgenCli, AFolderThatCannotBeMadeFailsNamingIt) {
    // A path through a regular file cannot become a folder, even for root.
    fs::path dir = fs::temp_directory_path() / ("assetgen-cli-" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::path file = dir / "plain-file";
    std::ofstream(file) << "x";
    // The first target has a regular file as its parent; the second is that file itself, which
    // exists but is no folder.
    for (const fs::path& target : {file / "pack", file}) {
        RunResult r = run(quote(ASSETGEN_EXE) + " " + quote(target.string()));
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find("cannot create folder"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(target.string()), std::string::npos) << r.output;
    }
    RunResult sheet = run(quote(ASSETGEN_EXE) + " --contact-sheet " + quote((file / "sheet.png").string()));
    EXPECT_EQ(sheet.status, 1) << sheet.output;
    fs::remove_all(dir);
}

TEST(AssetgenCli, ListPrintsOneLinePerManifestRowPathFirst) {
    RunResult r = run(quote(ASSETGEN_EXE) + " --list");
    ASSERT_EQ(r.status, 0) << r.output;
    std::vector<assetgen::ManifestRow> rows = assetgen::manifestRows(assetgen::manifest());
    std::istringstream lines(r.output);
    std::string line;
    size_t i = 0;
    while (std::getline(lines, line)) {
        // Stops before rows[i] could be read past the end; the count after the loop catches
        // missing lines.
        ASSERT_LT(i, rows.size()) << "extra line: " << line;
        // Without a tab, find gives npos and the whole line is compared.
        EXPECT_EQ(line.substr(0, line.find('\t')), rows[i].path);
        ++i;
    }
    EXPECT_EQ(i, rows.size());
}

}  // namespace
