// The class-name -> factory table behind `--scene NAME` and every scene change.
#include "app/SceneRegistry.h"

#include <algorithm>

#include "engine/assets/Texture.h"
#include "engine/base/Log.h"

// Keeps one table of scene classes for the whole process and builds scenes from it by name.
// Registration has to call add first, because picture lists and next scenes attach only to a class
// that already has an entry and are otherwise dropped without an error. From then on make builds
// the scenes, while the two lists tell the prefetching what to decode ahead. Names match exactly
// and stay unique, since add overwrites an existing entry's factory instead of appending a second
// entry.
SceneRegistry& SceneRegistry::instance() {
    static SceneRegistry registry;
    return registry;
}

// The pointer reaches into entries_, so it holds only until add grows the vector or clear empties
// it; look it up afresh rather than keep it.
SceneRegistry::Entry* SceneRegistry::entry(const std::string& className) {
    for (Entry& e : entries_)
        if (e.className == className) return &e;
    return nullptr;
}

const SceneRegistry::Entry* SceneRegistry::entry(const std::string& className) const {
    for (const Entry& e : entries_)
        if (e.className == className) return &e;
    return nullptr;
}

void SceneRegistry::add(const std::string& className, SceneFactory factory) {
    for (Entry& e : entries_) {
        if (e.className != className) continue;
        // Only the factory changes; pictures and next scenes set earlier under this name stay.
        e.factory = std::move(factory);
        return;
    }
    entries_.push_back({className, std::move(factory), {}, {}});
}

std::unique_ptr<kite::Scene> SceneRegistry::make(const std::string& className) const {
    for (const Entry& e : entries_) {
        if (e.className != className) continue;
        // Every build of a scene starts its texture use mark here, and only here.
        const uint64_t mark = kite::textureCache().beginUseMark();
        // Calling an empty std::function would throw, so an empty factory counts as a failed
        // creation.
        std::unique_ptr<kite::Scene> scene = e.factory ? e.factory() : nullptr;
        if (!scene) kite::logError("scene: creating %s failed", className.c_str());
        if (scene) scene->buildStartedAt(mark);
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

void SceneRegistry::setPictures(const std::string& className, std::vector<std::string> paths) {
    if (Entry* e = entry(className)) e->pictures = std::move(paths);
}

void SceneRegistry::setNextScenes(const std::string& className, std::vector<std::string> classNames) {
    if (Entry* e = entry(className)) e->next = std::move(classNames);
}

const std::vector<std::string>& SceneRegistry::pictures(const std::string& className) const {
    // Static, so the reference returned for an unknown name outlives the call.
    static const std::vector<std::string> none;
    const Entry* e = entry(className);
    return e ? e->pictures : none;
}

const std::vector<std::string>& SceneRegistry::nextScenes(const std::string& className) const {
    static const std::vector<std::string> none;
    const Entry* e = entry(className);
    return e ? e->next : none;
}
