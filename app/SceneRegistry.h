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
    void add(const std::string& className, SceneFactory factory);
    // Null when nothing is registered under that name or its creation failed.
    std::unique_ptr<kite::Scene> make(const std::string& className) const;
    bool has(const std::string& className) const;
    std::vector<std::string> names() const;

private:
    std::vector<std::pair<std::string, SceneFactory>> entries_;
};

// Registers every scene of the game (called once by the hosts and tests).
void registerGameScenes();
