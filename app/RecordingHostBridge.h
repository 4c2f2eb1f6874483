// The host bridge of tests and headless runs. It offers the two host methods the game
// calls ("showExitDialog" on the exit-dialog class, "openURL" on the engine's activity
// class) and writes `host METHOD [ARG]` to the event log when one is called. It can be
// told to lack a method: the look-up then writes `host-missing CLASS.METHOD` and finds
// nothing, so the scene does nothing. Any other look-up is missing too.
// Links open behind the parents' gate (see LinkGate.h), as on a real host: `host openURL
// URL` is only written once the gate is passed. Without the gate (--no-gate) it is
// written at once.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "app/HostBridge.h"

class RecordingHostBridge : public HostBridge {
public:
    enum class Gate { On, Off };

    // `missingMethods` are method names ("openURL") this host pretends not to have.
    explicit RecordingHostBridge(std::vector<std::string> missingMethods = {}, Gate gate = Gate::On);

    std::optional<Method> findStaticMethod(const std::string& classPath, const std::string& name,
                                           const std::string& signature) override;

private:
    std::set<std::string> missing_;
    Gate gate_;
};
