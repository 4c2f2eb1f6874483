// Links behind the parents' gate: showing the gate as the director's overlay, logging
// its outcome, and opening the link only once it is passed.
#include "app/LinkGate.h"

#include <random>

#include "app/ParentalGateLayer.h"
#include "engine/automation/EventLog.h"
#include "engine/director/Director.h"

namespace {

uint64_t systemSeed() {
    // A machine without an entropy source still gets a gate, only a predictable one.
    try {
        std::random_device device;
        return (uint64_t(device()) << 32) ^ uint64_t(device());
    } catch (...) {
        return 0x9e3779b97f4a7c15ull;
    }
}

kite::Random& gateRandom() {
    static kite::Random random(kDefaultGateSeed);
    return random;
}

}  // namespace

void seedParentalGate(uint64_t seed) { gateRandom().seed(seed); }

void seedParentalGateFromSystem() { gateRandom().seed(systemSeed()); }

bool parentalGateShowing() { return dynamic_cast<ParentalGateLayer*>(kite::director().overlay()) != nullptr; }

void showParentalGate(std::function<void(bool passed)> decided) {
    if (parentalGateShowing()) return;
    kite::eventLog().add("gate", "shown");
    kite::director().showOverlay(ParentalGateLayer::create(gateRandom(), [decided = std::move(decided)](bool passed) {
        kite::eventLog().add("gate", passed ? "passed" : "refused");
        if (decided) decided(passed);
    }));
}

void openBehindParentalGate(const std::string& url, LinkOpen open) {
    showParentalGate([url, open = std::move(open)](bool passed) {
        if (passed && open) open(url);
    });
}
