/*
 * Sets XCOMPOSEFILE only when it is absent and remembers that in set_, so restore never removes a
 * player's value.
 */
#include "platform/desktop/NoComposeTable.h"

#include <cstdlib>

namespace {
constexpr const char* kComposeFile = "XCOMPOSEFILE";
}

NoComposeTable::NoComposeTable() {
    if (std::getenv(kComposeFile)) return;
    set_ = setenv(kComposeFile, "/dev/null", 0) == 0;
}

NoComposeTable::~NoComposeTable() { restore(); }

void NoComposeTable::restore() {
    if (set_) unsetenv(kComposeFile);
    set_ = false;
}
