// Back to a just-loaded library.
#include "app/World.h"

#include <memory>

#include "app/GameApplication.h"
#include "app/HostBridge.h"
#include "app/LinkGate.h"
#include "app/ParentsArea.h"
#include "app/RecordingHostBridge.h"
#include "app/Routing.h"
#include "app/RunTimings.h"
#include "app/SceneRegistry.h"
#include "app/Settings.h"
#include "engine/assets/AssetRoot.h"
#include "engine/automation/EventLog.h"
#include "engine/director/Director.h"

// Puts the process-wide services back one by one, through their own reset or a default handed to
// them, and keeps no state itself.
void resetWorld() {
    kite::director().reset();
    kite::director().setTickProbe(nullptr);
    GameApplication::destroyForTests();
    SceneRegistry::instance().clear();
    startupTimings().reset();
    seedParentalGate(kDefaultGateSeed);
    routing::reset();
    resetSettings();
    parentsArea().reset();
    setHostBridge(std::make_unique<RecordingHostBridge>());
    kite::assets().setRoot({});
    // The log is cleared after the resets above, so whatever they may have logged goes too.
    kite::EventLog& log = kite::eventLog();
    log.setOutput(nullptr);
    log.setCapture(false);
    log.clear();
    log.setClock({});
}
