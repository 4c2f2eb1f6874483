// Resetting and naming the three routing values.
#include "app/Routing.h"

namespace routing {

void reset() {
    surgeryGame = 0;
    surgeryOperation = 0;
    babyScreen = 0;
}

int32_t* byKey(std::string_view key) {
    if (key == "game") return &surgeryGame;
    if (key == "operation") return &surgeryOperation;
    if (key == "screen") return &babyScreen;
    return nullptr;
}

}  // namespace routing
