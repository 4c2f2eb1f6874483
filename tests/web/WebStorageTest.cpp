// The data folder kept in local storage, with a map standing in for the page's storage.
#include "platform/web/WebStorage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>

#include "platform/web/WebPage.h"

namespace {

// Replaces the page's storage functions with a map and checks that WebStorage carries files from
// one visit to the next. A test calls restore() first, writes files into the folder, calls
// keepChanges(), and then opens a second WebStorage on another folder to see what returns. The map
// and the off switch are shared by all tests, so the fixture resets them before each one.
std::map<std::string, std::string> theStorage;
bool storageOff = false;

}  // namespace

// The result is a strdup() copy that the receiver has to free. find() is used so that asking for a
// missing key adds no entry, and null stands for both a missing key and storage that is off.
extern "C" char* plumora_storage_get(const char* key) {
    auto found = theStorage.find(key);
    if (storageOff || found == theStorage.end()) return nullptr;
    return strdup(found->second.c_str());
}

// Returns 1 when the value was stored and 0 when storage refused it.
extern "C" int plumora_storage_set(const char* key, const char* value) {
    if (storageOff) return 0;
    theStorage[key] = value;
    return 1;
}

namespace {

namespace fs = std::filesystem;

class WebStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        theStorage.clear();
        storageOff = false;
        // mkdtemp() overwrites the X's in place, so the pattern must be a writable array.
        char pattern[] = "/tmp/web-storage-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
    }
    void TearDown() override { fs::remove_all(root_); }

    // The stream closes on return, so the bytes are in the file before keepChanges() looks. It
    // creates no folders, which is why the tests write only after restore().
    static void write(const fs::path& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    // A missing file reads as an empty string, so absence is tested with fs::exists() instead.
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path root_;
};

TEST_F(WebStorageTest, FilesComeBackOnTheNextVisitByteForByte) {
    const std::string settings = "music=0\nsound=1\ntime_limit=20\n";
    // The explicit length keeps the bytes after the embedded zero.
    const std::string binary("a\0b\xff\n\x01", 6);
    {
        WebStorage page(root_ / "first");
        page.restore();
        write(page.folder() / "settings.ini", settings);
        write(page.folder() / "odd.bin", binary);
        page.keepChanges();
    }
    // A different folder, so the files can only have come through the map.
    WebStorage next(root_ / "second");
    next.restore();
    EXPECT_EQ(read(next.folder() / "settings.ini"), settings);
    EXPECT_EQ(read(next.folder() / "odd.bin"), binary);
}

TEST_F(WebStorageTest, OnlyChangesAreStoredAndRemovedFilesLeaveTheIndex) {
    WebStorage page(root_ / "data");
    page.restore();
    write(page.folder() / "settings.ini", "music=1\n");
    write(page.folder() / "other.ini", "x=1\n");
    page.keepChanges();
    // The index holds one file name per line, here in sorted order.
    EXPECT_EQ(theStorage["plumora/data"], "other.ini\nsettings.ini\n");

    // Nothing changed: nothing is written (a changed entry by someone else stays).
    theStorage["plumora/data/settings.ini"] = "changed elsewhere";
    page.keepChanges();
    EXPECT_EQ(theStorage["plumora/data/settings.ini"], "changed elsewhere");

    fs::remove(page.folder() / "other.ini");
    write(page.folder() / "settings.ini", "music=0\n");
    page.keepChanges();
    EXPECT_EQ(theStorage["plumora/data"], "settings.ini\n");
    WebStorage next(root_ / "next");
    next.restore();
    EXPECT_EQ(read(next.folder() / "settings.ini"), "music=0\n");
    EXPECT_FALSE(fs::exists(next.folder() / "other.ini"));
}

TEST_F(WebStorageTest, ADamagedOrHostileIndexWritesNothingOutsideTheFolder) {
    theStorage["plumora/data"] = "../escape\n/abs\n\nok.ini\nbroken.ini\nmissing.ini\n";
    // The two bad names have entries of their own, so they must be turned down for the name and
    // not for lack of content.
    theStorage["plumora/data/../escape"] = "ZXNjYXBl";
    theStorage["plumora/data//abs"] = "ZXNjYXBl";
    theStorage["plumora/data/ok.ini"] = "bXVzaWM9MQo=";  // "music=1\n"
    theStorage["plumora/data/broken.ini"] = "not base64!";
    WebStorage page(root_ / "data");
    page.restore();
    // A good line is still restored after bad ones.
    EXPECT_EQ(read(page.folder() / "ok.ini"), "music=1\n");
    EXPECT_FALSE(fs::exists(page.folder() / "broken.ini"));
    EXPECT_FALSE(fs::exists(page.folder() / "missing.ini"));
    EXPECT_FALSE(fs::exists(root_ / "escape"));
    size_t files = 0;
    // Counting the files also catches one written under an unexpected name.
    for (const auto& entry : fs::directory_iterator(page.folder())) files += entry.is_regular_file();
    EXPECT_EQ(files, 1u);
}

TEST_F(WebStorageTest, NoStorageMeansTheDefaults) {
    storageOff = true;
    WebStorage page(root_ / "data");
    page.restore();
    EXPECT_TRUE(fs::is_directory(page.folder()));
    write(page.folder() / "settings.ini", "music=0\n");
    page.keepChanges();
    EXPECT_TRUE(theStorage.empty());
    // The file stays in the folder for this visit.
    EXPECT_EQ(read(page.folder() / "settings.ini"), "music=0\n");
}

}  // namespace
