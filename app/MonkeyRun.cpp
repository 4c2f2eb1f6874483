// The monkey driver: the chain of scenes, or one scene kept running, and the settling
// at the end of a stay.
#include "app/MonkeyRun.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/ParentsArea.h"
#include "app/Routing.h"
#include "app/SceneRegistry.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace {

constexpr double kTickSeconds = 1.0 / 60;
constexpr int kSettleTicks = 180;

struct RoutingValues {
    int32_t game, operation, screen;
    static RoutingValues now() { return {routing::surgeryGame, routing::surgeryOperation, routing::babyScreen}; }
    void restore() const {
        routing::surgeryGame = game;
        routing::surgeryOperation = operation;
        routing::babyScreen = screen;
    }
};

std::string runningClass() {
    const kite::Scene* scene = kite::director().runningScene();
    return scene ? scene->className() : std::string();
}

// Builds the scene and swaps it in at the end of one tick.
bool swapTo(const std::string& className) {
    std::unique_ptr<kite::Scene> scene = SceneRegistry::instance().make(className);
    if (!scene) return false;
    kite::director().replaceScene(std::move(scene));
    kite::director().tick(kTickSeconds);
    if (runningClass() == className) return true;
    kite::logError("monkey: %s did not start (%s runs)", className.c_str(), runningClass().c_str());
    return false;
}

bool playChain(const MonkeyPlan& plan, kite::Monkey& monkey) {
    const std::vector<ChainVisit>& chain = plan.chain;
    if (chain.empty()) {
        monkey.play(plan.events);
        return true;
    }
    const long share = std::max(1L, plan.events / long(chain.size()));
    auto first = std::find_if(chain.begin(), chain.end(), [](const ChainVisit& v) { return v.className == runningClass(); });
    size_t visit = first == chain.end() ? chain.size() - 1 : size_t(first - chain.begin());
    while (monkey.eventsPlayed() < plan.events) {
        monkey.play(std::min(share, plan.events - monkey.eventsPlayed()));
        if (monkey.eventsPlayed() >= plan.events) break;
        visit = (visit + 1) % chain.size();
        for (const auto& [key, value] : chain[visit].routes)
            if (int32_t* slot = routing::byKey(key)) *slot = value;
        kite::log("monkey: %s after %ld events", chain[visit].className.c_str(), monkey.eventsPlayed());
        if (!swapTo(chain[visit].className)) return false;
    }
    return true;
}

}  // namespace

bool playMonkey(const MonkeyPlan& plan, kite::MonkeyHooks hooks) {
    bool ok = true;
    const std::string home = runningClass();
    const RoutingValues startRoutes = RoutingValues::now();
    const ParentSettings startSettings = parentSettings();
    // Back into the scene of the stay whenever the mashing has left it.
    auto keepHome = [&] {
        if (!ok || home.empty() || runningClass() == home) return;
        startRoutes.restore();
        kite::log("monkey: %s again after leaving it for %s", home.c_str(), runningClass().c_str());
        ok = swapTo(home);
    };
    if (plan.stay) hooks.afterGesture = keepHome;
    kite::Monkey monkey(plan.seed, std::move(hooks));

    if (!plan.stay) {
        ok = playChain(plan, monkey);
    } else {
        monkey.play(plan.events);
        monkey.settle();
        // What the mashing did in the parents' area (switches, a time limit, the area or
        // the rest screen left up) is undone, as the routing values are: the script that
        // follows plays the scene as a child finds it.
        parentsArea().restore(startSettings);
        for (int i = 0; i < kSettleTicks; ++i) kite::director().tick(kTickSeconds);
        keepHome();
    }
    kite::log("monkey: done, %ld events in %ld ticks", monkey.eventsPlayed(), monkey.ticksPlayed());
    return ok;
}
