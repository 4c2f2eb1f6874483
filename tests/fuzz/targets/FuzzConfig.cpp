// The `--config` reader: whatever the text, every address in force is one the link
// opener accepts (http or https, any case of the scheme).
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/LinkOpener.h"
#include "app/Settings.h"
#include "tests/fuzz/targets/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    resetSettings();
    applySettingsText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.cfg");
    const Settings& s = settings();
    for (const std::string* url : {&s.appStoreUrl, &s.makerStoreUrl, &s.privacyUrl})
        fuzzing::check(isWebUrl(*url, nullptr));
    return 0;
}
