// The contact sheet of a folder of shots: one picture with a captioned thumbnail of
// each, in a size that follows the number of shots and columns; clear refusals for a
// folder with nothing to show, a picture that is not one, and a bad command line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "PackReaders.h"

namespace {

namespace fs = std::filesystem;
using namespace packtest;

class ContactSheetCli : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("plumora-sheet-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "shots");
    }
    void TearDown() override { fs::remove_all(dir_); }
    // A real shot-sized picture, copied from the pack the tests already have.
    void addShot(const std::string& name) {
        fs::copy_file(fs::path(PLUMORA_ASSET_DIR) / "main/bg.png", dir_ / "shots" / name);
    }
    RunResult sheet(const std::string& args) { return run(quote(CONTACTSHEET_EXE) + " " + args); }
    std::string shots() const { return quote((dir_ / "shots").string()); }
    std::string out() const { return (dir_ / "sheet.png").string(); }

    fs::path dir_;
};

TEST_F(ContactSheetCli, OneThumbnailAShotInRowsOfTheColumnsAsked) {
    for (const char* name : {"01-title-01-menu.png", "02-mothercare-01-start.png", "03-checkup-01-thermometer.png"})
        addShot(name);
    RunResult r = sheet(shots() + " " + quote(out()) + " --columns 2");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("3 shots"), std::string::npos) << r.output;
    std::optional<std::vector<uint8_t>> bytes = readFile(out());
    ASSERT_TRUE(bytes);
    std::string why;
    std::optional<PngInfo> png = decodePng(*bytes, &why);
    ASSERT_TRUE(png) << why;
    // Three columns put the three shots in one row: a wider and lower sheet than two
    // columns' two rows.
    RunResult wide = sheet(shots() + " " + quote(out()) + " --columns 3");
    ASSERT_EQ(wide.status, 0) << wide.output;
    std::optional<PngInfo> one = decodePng(*readFile(out()), &why);
    ASSERT_TRUE(one) << why;
    EXPECT_GT(one->width, png->width);
    EXPECT_LT(one->height, png->height);
    EXPECT_FALSE(fs::exists(out() + ".part"));
}

TEST_F(ContactSheetCli, NothingToShowOrABadCallIsRefusedClearly) {
    EXPECT_NE(sheet(shots() + " " + quote(out())).output.find("no PNG pictures"), std::string::npos);
    EXPECT_FALSE(fs::exists(out()));
    std::ofstream(dir_ / "shots" / "broken.png") << "not a picture";
    addShot("01-title.png");
    RunResult r = sheet(shots() + " " + quote(out()));
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("broken.png is not a readable PNG; left out"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("1 shots"), std::string::npos) << r.output;
    for (const char* args : {"", "--columns 0 a b", "--columns", "only-one"})
        EXPECT_EQ(sheet(args).status, 2) << args;
}

}  // namespace
