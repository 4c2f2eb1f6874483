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
    // Null when nothing is registered under that name or its creation failed.
    std::unique_ptr<kite::Scene> make(const std::string& className) const;
    bool has(const std::string& className) const;
    // Every registered class name, sorted.
    std::vector<std::string> names() const;

private:
    struct Entry {
        std::string className;
        SceneFactory factory;
        bool standIn = false;
    };
    void put(const std::string& className, SceneFactory factory, bool standIn);

    std::vector<Entry> entries_;
};

// Registers every scene of the game (called once by the hosts and tests; calling it
// again changes nothing).
void registerGameScenes();
