// The asset root: which paths are refused, reading files (folder names with spaces),
// and the sheet-relative sibling paths.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/TempAssetRoot.h"

namespace kite {
namespace {

using ::testing::HasSubstr;
using AssetRootTest = testing::TempAssetRoot;

struct PathCase {
    const char* path;
    bool safe;
};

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
        eventLog().clear();
        EXPECT_EQ(AssetRoot::isSafeRelative(c.path), c.safe) << c.path;
        auto resolved = assets().resolve(c.path);
        EXPECT_EQ(resolved.has_value(), c.safe) << c.path;
        if (c.safe) {
            EXPECT_EQ(*resolved, dir() / c.path);
            EXPECT_TRUE(errors().empty()) << errorText();
        } else {
            ASSERT_EQ(errors().size(), 1u) << c.path << "\n" << errorText();
            EXPECT_THAT(errors()[0], HasSubstr("asset: refused path \"" + std::string(c.path) + "\": "));
        }
    }
}

TEST_F(AssetRootTest, AFileOutsideTheRootStaysUnreadEvenWhenItExists) {
    std::filesystem::create_directories(dir() / "root");
    write("secret.txt", std::string("outside"));
    assets().setRoot(dir() / "root");
    EXPECT_FALSE(assets().read("../secret.txt"));
    EXPECT_FALSE(assets().read((dir() / "secret.txt").string()));
    EXPECT_EQ(errors().size(), 2u) << errorText();
}

TEST_F(AssetRootTest, ReadsWholeFilesInFoldersWithSpaces) {
    std::string content(200000, 'x');
    content[0] = '\0';
    content.back() = '\xff';
    write("checkup scene/rainbow magicals.plist", content);
    auto bytes = assets().read("checkup scene/rainbow magicals.plist");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), content);
    write("empty.txt", std::string());
    auto empty = assets().read("empty.txt");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
    EXPECT_TRUE(errors().empty()) << errorText();
}

TEST_F(AssetRootTest, MissingFilesAndFoldersGiveNothingAndOneReason) {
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
