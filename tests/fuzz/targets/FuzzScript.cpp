// The gesture-script parser: any text is a script or one message per bad line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/automation/ScriptPlayer.h"
#include "tests/fuzz/targets/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    std::optional<kite::Script> script = kite::parseScript(text, "fuzz.play", errors);
    fuzzing::check(script.has_value() == errors.empty());
    if (script)
        for (const kite::ScriptCommand& c : script->commands) fuzzing::check(c.line >= 1 && c.ticks >= 0);
    return 0;
}
