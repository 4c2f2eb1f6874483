// Class name -> scene factory, for `--scene NAME` and for scenes that lead to a scene
// not yet built in this tree.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Layer.h"

using SceneFactory = std::function<std::unique_ptr<kite::Scene>()>;

class SceneRegistry {
public:
    static SceneRegistry& instance();
    // Registering a name again replaces its factory.
    void add(const std::string& className, SceneFactory factory);
    // Null, with one error line, when nothing is registered under that name or its
    // creation failed: a scene asked for that does not exist is a fault, never a blank
    // panel without a way on.
    std::unique_ptr<kite::Scene> make(const std::string& className) const;
    bool has(const std::string& className) const;
    // Every registered class name, sorted.
    std::vector<std::string> names() const;

private:
    struct Entry {
        std::string className;
        SceneFactory factory;
    };

    std::vector<Entry> entries_;
};

// Registers every scene of the game (called once by the hosts and tests; calling it
// again changes nothing).
void registerGameScenes();

// One visit of the scene chain a playthrough passes: the class, and the routing values
// (KEY=VALUE, as --route takes them) it is built under when reached directly.
struct ChainVisit {
    std::string className;
    std::vector<std::pair<std::string, int32_t>> routes;
};
// The whole chain in playthrough order, from the scene list (scenes/GameScenes.cpp):
// every scene joins it by its line there.
std::vector<ChainVisit> gameSceneChain();
