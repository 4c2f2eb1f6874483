// Class name -> scene factory, for `--scene NAME` and for scenes that lead to a scene
// not yet built in this tree. The app shell knows no scene of its own: whoever starts
// the game (a host's main, the tests) hands it a SceneCatalogue, whose registration
// fills the registry again after every resetWorld().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/PictureSize.h"
#include "engine/scene/Layer.h"

using SceneFactory = std::function<std::unique_ptr<kite::Scene>()>;

class SceneRegistry {
public:
    static SceneRegistry& instance();
    // Registering a name again replaces its factory.
    void add(const std::string& className, SceneFactory factory);
    // Null, with one error line, when nothing is registered under that name or its
    // creation failed: a scene asked for that does not exist is a fault, never a blank
    // panel without a way on. Starts a new use mark of the texture cache first, the one
    // place a scene build does: once the new scene runs alone, the pictures only the
    // scenes before it used are released.
    std::unique_ptr<kite::Scene> make(const std::string& className) const;
    bool has(const std::string& className) const;
    // Every registered class name, sorted.
    std::vector<std::string> names() const;
    // Forgets every class, the first scene and the picture sizes (resetWorld).
    void clear() {
        entries_.clear();
        firstScene_.clear();
        pictureSizes_ = {};
    }

    // The class the launch builds first (the game's title), named by the registration a
    // catalogue hands in; empty until one is named, and then the launch builds nothing.
    void setFirstScene(const std::string& className) { firstScene_ = className; }
    const std::string& firstScene() const { return firstScene_; }

    // The size of every picture of the game's pack, for the stand-in of one that cannot
    // be read (the launch hands them to the texture cache). The rows must outlive the
    // registry's use of them: the game's are a static table.
    void setPictureSizes(std::span<const PictureSize> sizes) { pictureSizes_ = sizes; }
    std::span<const PictureSize> pictureSizes() const { return pictureSizes_; }

    // What the registry knows ahead of a build, so the scene before can have it decoded
    // in the background (ScenePrefetch.h): the pictures a class loads when it is built,
    // and the classes a scene of this class may lead to. Unknown names give nothing.
    void setPictures(const std::string& className, std::vector<std::string> paths);
    void setNextScenes(const std::string& className, std::vector<std::string> classNames);
    const std::vector<std::string>& pictures(const std::string& className) const;
    const std::vector<std::string>& nextScenes(const std::string& className) const;

private:
    struct Entry {
        std::string className;
        SceneFactory factory;
        std::vector<std::string> pictures;
        std::vector<std::string> next;
    };
    Entry* entry(const std::string& className);
    const Entry* entry(const std::string& className) const;

    std::vector<Entry> entries_;
    std::string firstScene_;
    std::span<const PictureSize> pictureSizes_;
};

// One visit of the scene chain a playthrough passes: the class, and the routing values
// (KEY=VALUE, as --route takes them) it is built under when reached directly.
struct ChainVisit {
    std::string className;
    std::vector<std::pair<std::string, int32_t>> routes;
};

// What a game hands the app shell: how its scenes join the registry (called on a fresh
// world; calling it again changes nothing), which also names the scene the game starts
// on (SceneRegistry::setFirstScene) and gives its pictures' sizes (setPictureSizes), and the chain a playthrough passes, in order, which
// the monkey follows. The game's own is gameScenes() (scenes/GameScenes.h).
struct SceneCatalogue {
    std::function<void()> registerScenes{};
    std::vector<ChainVisit> chain{};
};
