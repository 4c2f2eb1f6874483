// The parents' settings file reader: whatever the bytes, every value read is one the
// game can show, and what the game writes for it reads back the same, without errors.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/ParentSettings.h"
#include "engine/automation/EventLog.h"
#include "tests/fuzz/targets/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ParentSettings read =
        parseParentSettings(std::string(reinterpret_cast<const char*>(data), size), "fuzz.ini");
    bool known = false;
    for (int minutes : kTimeLimitSteps) known = known || read.timeLimitMinutes == minutes;
    fuzzing::check(known);
    // The game's own file reads back without a single error line.
    kite::EventLog& log = kite::eventLog();
    log.clear();
    log.setCapture(true);
    fuzzing::check(parseParentSettings(formatParentSettings(read), "again.ini") == read);
    fuzzing::check(log.lines().empty());
    log.setCapture(false);
    log.clear();
    return 0;
}
