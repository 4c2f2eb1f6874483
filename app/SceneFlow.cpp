// The one way a scene leads to the next.
#include "app/SceneFlow.h"

#include "app/SceneRegistry.h"

bool goToScene(const char* className, kite::Transition transition) {
    if (kite::director().replacementPending()) return false;
    // The registry writes the error line when it cannot build the class.
    std::unique_ptr<kite::Scene> next = SceneRegistry::instance().make(className);
    if (!next) return false;
    kite::director().replaceScene(std::move(next), transition);
    return true;
}
