// Class name -> scene factory, for `--scene NAME` and for scenes that lead to a scene
// not yet built in this tree.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"

using SceneFactory = std::function<std::unique_ptr<kite::Scene>()>;

class SceneRegistry {
public:
    static SceneRegistry& instance();
    // Registering a name again replaces its factory (a stand-in included).
    void add(const std::string& className, SceneFactory factory);
    // A placeholder for a scene not built yet (StandInScene.h); add() replaces it, and
    // it never replaces a real scene.
    void addStandIn(const std::string& className, SceneFactory factory);
    bool isStandIn(const std::string& className) const;
    // Null when nothing is registered under that name or its creation failed. Starts
    // a new use mark of the texture cache first (as SceneSkeleton::scene does): once the
    // new scene runs alone, the pictures only the scenes before it used are released.
    std::unique_ptr<kite::Scene> make(const std::string& className) const;
    bool has(const std::string& className) const;
    // Every registered class name, sorted.
    std::vector<std::string> names() const;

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
        bool standIn = false;
        std::vector<std::string> pictures;
        std::vector<std::string> next;
    };
    void put(const std::string& className, SceneFactory factory, bool standIn);
    Entry* entry(const std::string& className);
    const Entry* entry(const std::string& className) const;

    std::vector<Entry> entries_;
};

// Registers every scene of the game (called once by the hosts and tests; calling it
// again changes nothing).
void registerGameScenes();
