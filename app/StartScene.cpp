// Starting in a chosen scene, and where autoplay finds its script.
#include "app/StartScene.h"

#include "app/Routing.h"
#include "app/SceneRegistry.h"
#include "engine/director/Director.h"

#ifndef PLUMORA_DEFAULT_SCRIPT_DIR
#define PLUMORA_DEFAULT_SCRIPT_DIR "scripts"
#endif

bool startAt(const std::string& className, const RouteSettings& routes) {
    for (const auto& [key, value] : routes)
        if (int32_t* slot = routing::byKey(key)) *slot = value;
    if (className.empty()) return true;
    std::unique_ptr<kite::Scene> first = SceneRegistry::instance().make(className);
    if (!first) return false;
    kite::director().replaceScene(std::move(first));
    return true;
}

std::string autoplayScriptPath() { return std::string(PLUMORA_DEFAULT_SCRIPT_DIR) + "/playthrough.play"; }
