// The registry's prefetch facts stay true to the scenes: every picture a registered
// scene loads while it is built is on its picture list (so the scene before it can have
// it decoded ahead of time), every listed picture is in the pack with a size for its
// stand-in, and every scene a class may lead to is registered. A new scene joins by
// being registered; when its list is short, the failure names the paths to add.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "scenes/PictureSizes.h"
#include "engine/assets/Texture.h"
#include "engine/automation/EventLog.h"
#include "tests/support/GameWorld.h"

namespace {

class ScenePictures : public ::testing::Test {
protected:
    void SetUp() override {
        registerGameScenes();
        static std::ostream discard(nullptr);
        kite::eventLog().setOutput(&discard);
    }
    void TearDown() override {
        gameworld::reset(PLUMORA_ASSET_DIR);
        kite::eventLog().setOutput(nullptr);
    }

    // The picture files a fresh world reads while building `className`.
    static std::set<std::string> picturesLoadedBuilding(const std::string& className) {
        gameworld::reset(PLUMORA_ASSET_DIR);
        std::unique_ptr<kite::Scene> scene = SceneRegistry::instance().make(className);
        std::set<std::string> loaded;
        kite::textureCache().forEach([&](const kite::Texture& t) {
            if (!t.inMemory && !t.path.starts_with(":")) loaded.insert(t.path);
        });
        return loaded;
    }
};

TEST_F(ScenePictures, EveryPictureABuildLoadsIsOnItsSceneList) {
    SceneRegistry& registry = SceneRegistry::instance();
    for (const std::string& name : registry.names()) {
        std::set<std::string> loaded = picturesLoadedBuilding(name);
        const std::vector<std::string>& listed = registry.pictures(name);
        std::string missing;
        for (const std::string& path : loaded)
            if (std::find(listed.begin(), listed.end(), path) == listed.end()) missing += "    \"" + path + "\",\n";
        if (!missing.empty())
            ADD_FAILURE() << name << " loads pictures its list in scenes/ScenePictures.cpp lacks:\n" << missing;
    }
}

TEST_F(ScenePictures, ListedPicturesExistAndNextScenesAreRegistered) {
    SceneRegistry& registry = SceneRegistry::instance();
    for (const std::string& name : registry.names()) {
        for (const std::string& path : registry.pictures(name)) {
            const std::filesystem::path pack = PLUMORA_ASSET_DIR;
            EXPECT_TRUE(std::filesystem::is_regular_file(pack / path))
                << name << " lists " << path << ", which the pack does not have";
            // Its stand-in keeps the layout only at its size: the table has it, or it is
            // a sheet's texture, whose frames take their sizes from the frame list beside it.
            const bool sheet = std::filesystem::is_regular_file((pack / path).replace_extension(".plist"));
            EXPECT_TRUE(findPictureSize(path) || sheet)
                << name << " lists " << path << ", which has no size in scenes/PictureSizes.cpp";
        }
        for (const std::string& next : registry.nextScenes(name))
            EXPECT_TRUE(registry.has(next)) << name << " leads to " << next << ", which is not registered";
    }
}

}  // namespace
