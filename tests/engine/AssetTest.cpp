// The asset root: which paths are refused, reading files (folder names with spaces),
// and the sheet-relative sibling paths.

#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/TempAssetRoot.h"

namespace kite {
namespace {

using ::testing::HasSubstr;
using AssetRootTest = testing::TempAssetRoot;

// One path and the verdict that both the plain check and the resolver must give for it.
struct PathCase {
    const char* path;
    bool safe;
};

// A path is refused for a ".." component anywhere, even when the result would stay inside:
// "a/../b.png" fails although it only means "b.png". Dots inside a name are harmless, so
// "a..b/c..png" passes.
TEST_F(AssetRootTest, RefusesAbsoluteAndClimbingPathsWithOneErrorEach) {
    const PathCase cases[] = {
        {"main/bg.png", true},
        {"checkup scene/thermo meter.png", true},
        {"star.plist", true},
        {"./a/b.png", true},
        {"a..b/c..png", true},
        {"", false},
        {"/etc/passwd", false},
        {"..", false},
        {"../outside.png", false},
        {"a/../../x", false},
        {"a/../b.png", false},
        {"a/b/..", false},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so the count of errors below belongs to this path alone.
        eventLog().clear();
        // This check and resolve() together may log only one error, so the check has to stay
        // silent about a path it refuses.
        EXPECT_EQ(AssetRoot::isSafeRelative(c.path), c.safe) << c.path;
        auto resolved = assets().resolve(c.path);
        EXPECT_EQ(resolved.has_value(), c.safe) << c.path;
        if (c.safe) {
            // Path equality compares component by component, without normalizing. For "./a/b.png"
            // the "." must therefore survive in the resolved path. The files are not created here:
            // resolving does not depend on their being there.
            EXPECT_EQ(*resolved, dir() / c.path);
            EXPECT_TRUE(errors().empty()) << errorText();
        } else {
            // ASSERT rather than EXPECT, because errors()[0] is indexed next and would be out of
            // range on an empty list.
            ASSERT_EQ(errors().size(), 1u) << c.path << "\n" << errorText();
            EXPECT_THAT(errors()[0], HasSubstr("asset: refused path \"" + std::string(c.path) + "\": "));
        }
    }
}

TEST_F(AssetRootTest, AFileOutsideTheRootStaysUnreadEvenWhenItExists) {
    // The root moves one folder down, which leaves secret.txt beside it: a real, readable file, so
    // a failed read cannot be put down to a missing one.
    std::filesystem::create_directories(dir() / "root");
    write("secret.txt", std::string("outside"));
    assets().setRoot(dir() / "root");
    EXPECT_FALSE(assets().read("../secret.txt"));
    EXPECT_FALSE(assets().read((dir() / "secret.txt").string()));
    // The log is not cleared between the two reads, so two errors means one for the climbing path
    // and one for the absolute path.
    EXPECT_EQ(errors().size(), 2u) << errorText();
}

TEST_F(AssetRootTest, ReadsWholeFilesInFoldersWithSpaces) {
    // Large enough to show up a read that stops after one small buffer. The leading NUL would cut
    // the data to nothing if it were handled as a C string, and the final 0xff checks that high
    // bytes survive.
    std::string content(200000, 'x');
    content[0] = '\0';
    content.back() = '\xff';
    write("checkup scene/rainbow magicals.plist", content);
    auto bytes = assets().read("checkup scene/rainbow magicals.plist");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), content);
    write("empty.txt", std::string());
    auto empty = assets().read("empty.txt");
    // An empty file gives an optional that holds an empty vector, while a failure gives no vector
    // at all. Callers must test the optional, not the size.
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
    EXPECT_TRUE(errors().empty()) << errorText();
}

TEST_F(AssetRootTest, MissingFilesAndFoldersGiveNothingAndOneReason) {
    // The folder really exists, so its case gets past the "no such file" check and must fail on
    // the kind of entry instead.
    std::filesystem::create_directories(dir() / "baby scene");
    const struct {
        const char* path;
        const char* reason;
    } cases[] = {
        {"main/nothere.png", "no such file"},
        {"baby scene", "not a regular file"},
    };
    for (const auto& c : cases) {
        eventLog().clear();
        EXPECT_FALSE(assets().read(c.path)) << c.path;
        ASSERT_EQ(errors().size(), 1u) << errorText();
        EXPECT_THAT(errors()[0], HasSubstr("asset: cannot read \"" + std::string(c.path) + "\": " + c.reason));
    }
}

// Needs no fixture, since sibling() is static and works on the names alone. It keeps the sheet's
// path up to its last slash and appends the name: "a/b.plist" with "sub/c.png" gives "a/" +
// "sub/c.png". A sheet without a slash gives just the name.
TEST(AssetRootSibling, NamesFilesBesideTheSheet) {
    const struct {
        const char* sheet;
        const char* name;
        const char* expected;
    } cases[] = {
        {"mommycare/apple.plist", "apple.png", "mommycare/apple.png"},
        {"surgery scene/cuts/cutsprite.plist", "cutsprite.png", "surgery scene/cuts/cutsprite.png"},
        {"star.plist", "star.png", "star.png"},
        {"a/b.plist", "sub/c.png", "a/sub/c.png"},
    };
    for (const auto& c : cases) EXPECT_EQ(AssetRoot::sibling(c.sheet, c.name), c.expected) << c.sheet;
}

}  // namespace
}  // namespace kite

namespace kite {
namespace {

using ::testing::HasSubstr;
using AssetRootLinkTest = testing::TempAssetRoot;

// A pack may hold links; wherever one really leads must still be inside the root.
TEST_F(AssetRootLinkTest, SymbolicLinksMayNotLeadOutOfTheRoot) {
    namespace fs = std::filesystem;
    fs::create_directories(dir() / "root/main");
    write("secret.txt", std::string("outside"));
    write("root/main/bg.png", std::string("inside"));
    assets().setRoot(dir() / "root");
    // A relative target counts from the folder holding the link, so this one leads from root/ up
    // to dir()/secret.txt.
    fs::create_symlink("../secret.txt", dir() / "root/up.png");
    fs::create_symlink(dir() / "secret.txt", dir() / "root/absolute.png");
    // Links to the root's own parent. "outer/secret.txt" then contains no ".." and passes a check
    // of the text; only following the link shows where it leads.
    fs::create_directory_symlink(dir(), dir() / "root/outer");
    fs::create_symlink("/etc/passwd", dir() / "root/main/passwd.plist");
    fs::create_symlink("bg.png", dir() / "root/main/alias.png");
    // Stays inside: "other/bg.png" is root/main/bg.png, so a link is not refused merely for being
    // one.
    fs::create_directory_symlink("main", dir() / "root/other");
    // A link may be created before its target exists, which lets the two point at each other.
    // Following them never arrives anywhere, so the expected error is "cannot read" and not
    // "refused".
    fs::create_symlink("loop-b", dir() / "root/loop-a");
    fs::create_symlink("loop-a", dir() / "root/loop-b");

    const struct {
        const char* path;
        const char* error;  // nullptr: read fine
    } cases[] = {
        {"main/alias.png", nullptr},
        {"other/bg.png", nullptr},
        {"up.png", "refused path \"up.png\": a symbolic link leads out of the asset root"},
        {"absolute.png", "refused path \"absolute.png\": a symbolic link leads out of the asset root"},
        {"outer/secret.txt", "refused path \"outer/secret.txt\": a symbolic link leads out of the asset root"},
        {"main/passwd.plist", "refused path \"main/passwd.plist\": a symbolic link leads out of the asset root"},
        {"loop-a", "cannot read \"loop-a\": a symbolic link loop"},
        {"loop-a/x.png", "cannot read \"loop-a/x.png\": a symbolic link loop"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        eventLog().clear();
        std::optional<std::vector<uint8_t>> bytes = assets().read(c.path);
        if (!c.error) {
            ASSERT_TRUE(bytes);
            // The content shows that the link's target was read, not just that something came
            // back.
            EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "inside");
            EXPECT_TRUE(errors().empty()) << errorText();
            continue;
        }
        EXPECT_FALSE(bytes);
        ASSERT_EQ(errors().size(), 1u) << errorText();
        EXPECT_THAT(errors()[0], HasSubstr(std::string("asset: ") + c.error));
    }
}

// Each kind of file has a cap, checked on the file's size before anything is read: at
// the cap it reads, one byte more is one line naming the file, and a sparse file far
// larger than memory costs nothing.
TEST_F(AssetRootTest, AFileLargerThanItsKindsCapIsRefusedBeforeItIsRead) {
    // The size given to the file, the cap passed to read(), and whether the read should succeed.
    struct Case {
        const char* path;
        uint64_t size;
        uint64_t cap;
        bool reads;
    };
    // The first two cases sit on either side of the boundary: 1000 bytes against a cap of 1000
    // reads, 1001 does not. The cast to uint64_t comes before the shift because 64 << 30 does not
    // fit a 32-bit int.
    const Case cases[] = {
        {"a.plist", 1000, 1000, true},
        {"b.plist", 1001, 1000, false},
        {"main/bg.png", uint64_t(64) << 30, fileCaps::kPicture, false},
        {"sheet.plist", uint64_t(1) << 30, fileCaps::kPlist, false},
        {"sounds/long.wav", fileCaps::kSound + 1, fileCaps::kSound, false},
    };
    for (const Case& c : cases) {
        eventLog().clear();
        // resize_file() needs an existing file, so one byte is written first and the file is then
        // stretched to the wanted size.
        write(c.path, std::string("x"));
        std::filesystem::resize_file(dir() / c.path, c.size);
        std::optional<std::vector<uint8_t>> bytes = assets().read(c.path, c.cap);
        EXPECT_EQ(bytes.has_value(), c.reads) << c.path;
        if (c.reads) {
            EXPECT_EQ(bytes->size(), c.size);
            EXPECT_TRUE(errors().empty()) << errorText();
            continue;
        }
        ASSERT_EQ(errors().size(), 1u) << errorText();
        // Both numbers appear in the message, as in "too large (1001 bytes; at most 1000)" for
        // b.plist.
        EXPECT_THAT(errors()[0], HasSubstr("asset: cannot read \"" + std::string(c.path) + "\": too large (" +
                                           std::to_string(c.size) + " bytes; at most " + std::to_string(c.cap) + ")"));
    }
}

// The file really lies under real/, not under pack/. Comparing its resolved location with the
// unresolved root would refuse every file in such a pack, so the root's link has to be followed
// too.
TEST_F(AssetRootLinkTest, ARootThatIsItselfALinkStillReads) {
    namespace fs = std::filesystem;
    write("real/main/bg.png", std::string("inside"));
    fs::create_directory_symlink(dir() / "real", dir() / "pack");
    assets().setRoot(dir() / "pack");
    EXPECT_TRUE(assets().read("main/bg.png"));
    // The explicit length 12 takes the 11 characters of the path plus the NUL. Without it the
    // string would end before the NUL and name the valid file just read.
    EXPECT_FALSE(assets().read(std::string("main/bg.png\0x", 12)));
    ASSERT_EQ(errors().size(), 1u) << errorText();
    EXPECT_THAT(errors()[0], HasSubstr("a NUL byte in the path"));
}

}  // namespace
}  // namespace kite
