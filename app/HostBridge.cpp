// The bridge in use: a recording one until a host installs its own.
#include "app/HostBridge.h"

#include "app/RecordingHostBridge.h"

namespace {

std::unique_ptr<HostBridge>& installedBridge() {
    static std::unique_ptr<HostBridge> bridge;
    return bridge;
}

}  // namespace

HostBridge& hostBridge() {
    std::unique_ptr<HostBridge>& bridge = installedBridge();
    if (!bridge) bridge = std::make_unique<RecordingHostBridge>();
    return *bridge;
}

void setHostBridge(std::unique_ptr<HostBridge> bridge) { installedBridge() = std::move(bridge); }
