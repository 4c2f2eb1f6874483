// A placeholder for a scene of the chain that is not built yet, so a scene can already
// lead to it: a layer with one plain, label-less panel, named after the class it stands
// in for. Its creation writes `log stand-in CLASS`; it ignores touches and the back key.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Layer.h"

class StandInLayer : public kite::Layer {
public:
    explicit StandInLayer(std::string className) : className_(std::move(className)) {}
    bool init() override;
    const std::string& standsInFor() const { return className_; }

private:
    std::string className_;
};

// The engine scene holding a StandInLayer, its class name set to `className`.
std::unique_ptr<kite::Scene> makeStandInScene(const std::string& className);

// Registers a stand-in under `className` unless a real scene is registered there.
void registerStandIn(const std::string& className);
