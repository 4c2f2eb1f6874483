// The class-name -> factory table behind `--scene NAME` and every scene change.
#include "app/SceneRegistry.h"

#include <algorithm>

#include "engine/base/Log.h"

SceneRegistry& SceneRegistry::instance() {
    static SceneRegistry registry;
    return registry;
}

void SceneRegistry::add(const std::string& className, SceneFactory factory) {
    for (Entry& e : entries_) {
        if (e.className != className) continue;
        e.factory = std::move(factory);
        return;
    }
    entries_.push_back({className, std::move(factory)});
}

std::unique_ptr<kite::Scene> SceneRegistry::make(const std::string& className) const {
    for (const Entry& e : entries_) {
        if (e.className != className) continue;
        std::unique_ptr<kite::Scene> scene = e.factory ? e.factory() : nullptr;
        if (!scene) kite::logError("scene: creating %s failed", className.c_str());
        return scene;
    }
    kite::logError("scene: no scene class %s", className.c_str());
    return nullptr;
}

bool SceneRegistry::has(const std::string& className) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.className == className; });
}

std::vector<std::string> SceneRegistry::names() const {
    std::vector<std::string> out;
    for (const Entry& e : entries_) out.push_back(e.className);
    std::sort(out.begin(), out.end());
    return out;
}
