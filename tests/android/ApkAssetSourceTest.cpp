// The Android asset source against the asset manager double: pictures decode from it,
// the decode-ahead workers read through it, and it keeps the asset root's checks (no
// path leaves the pack, a missing or short file is one error line). Every asset it
// opens is closed again.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/JobRunner.h"
#include "platform/android/ApkAssetSource.h"
#include "tests/android/FakeAssetManager.h"
#include "tests/engine/TempAssetRoot.h"

namespace kite {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// The pack is a folder inside the test's folder, so a file can lie just outside it.
class ApkAssets : public testing::TempAssetRoot {
protected:
    void SetUp() override {
        testing::TempAssetRoot::SetUp();
        manager_ = fakeassets::serve(dir() / "pack");
        assets().setSource(std::make_shared<ApkAssetSource>(manager_));
    }
    void TearDown() override {
        // Textures first: the checks below look at what the caches left open.
        clearCaches();
        EXPECT_EQ(fakeassets::openAssets(manager_), 0) << "every asset opened is closed";
        testing::TempAssetRoot::TearDown();
    }
    AAssetManager* manager() const { return manager_; }

private:
    AAssetManager* manager_ = nullptr;
};

TEST_F(ApkAssets, APictureDecodesFromTheAssetManager) {
    writePng("pack/main/bg.png", 12, 5);
    const Texture* texture = textureCache().get("main/bg.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->missing);
    EXPECT_EQ(texture->width(), 12);
    EXPECT_EQ(texture->height(), 5);
    EXPECT_TRUE(errors().empty()) << errorText();
    // The manager knows stored names only: a "./" part is dropped on the way.
    EXPECT_TRUE(assets().read("./main/bg.png"));
    EXPECT_THAT(fakeassets::requested(manager()), Contains("main/bg.png"));
    EXPECT_THAT(fakeassets::requested(manager()), Not(Contains("./main/bg.png")));
}

TEST_F(ApkAssets, TheDecodeAheadWorkersReadThroughIt) {
    writePng("pack/next/a.png", 3, 2);
    textureCache().setPrefetchRunner(std::make_shared<InlineJobRunner>());
    textureCache().prefetch({"next/a.png"});
    EXPECT_EQ(textureCache().prefetched().heldBytes(), size_t(3 * 2 * 4));
    const Texture* texture = textureCache().get("next/a.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(textureCache().prefetched().heldBytes(), 0u) << "the game took the decoded picture";
    EXPECT_TRUE(errors().empty()) << errorText();
}

TEST_F(ApkAssets, AMissingOrShortFileIsOneErrorLine) {
    const std::string png(reinterpret_cast<const char*>(pngBytes(4, 4).data()), pngBytes(4, 4).size());
    write("pack/main/short.png", png);
    fakeassets::claimExtraBytes(manager(), "main/short.png", 10);
    const struct {
        const char* path;
        std::string line;
    } cases[] = {
        {"main/absent.png", "asset: cannot read \"main/absent.png\": no such file"},
        {"main", "asset: cannot read \"main\": no such file"},
        {"main/short.png", "asset: cannot read \"main/short.png\": short file (" + std::to_string(png.size()) +
                               " of " + std::to_string(png.size() + 10) + " bytes)"},
    };
    for (const auto& c : cases) {
        eventLog().clear();
        EXPECT_FALSE(assets().read(c.path)) << c.path;
        EXPECT_THAT(errors(), ElementsAre(HasSubstr(c.line))) << c.path;
    }
    // A picture that cannot be read is the checker, with its one line.
    eventLog().clear();
    const Texture* texture = textureCache().get("main/short.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->missing);
    EXPECT_EQ(errors().size(), 1u) << errorText();
}

TEST_F(ApkAssets, APathThatTriesToLeaveNeverReachesTheManager) {
    write("secret.txt", std::string("outside the pack"));
    const char* leaving[] = {"../secret.txt", "main/../../secret.txt", "/secret.txt", "main/.."};
    for (const char* path : leaving) {
        eventLog().clear();
        EXPECT_FALSE(assets().read(path)) << path;
        EXPECT_THAT(errors(), ElementsAre(HasSubstr("asset: refused path \"" + std::string(path) + "\"")));
    }
    EXPECT_THAT(fakeassets::requested(manager()), IsEmpty());
    // Only a folder has file paths.
    eventLog().clear();
    EXPECT_FALSE(assets().resolve("main/bg.png"));
    EXPECT_EQ(errors().size(), 1u) << errorText();
}

}  // namespace
}  // namespace kite
