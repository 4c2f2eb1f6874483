// Storage of the three routing values that steer the surgery part of the chain.
#include "app/Routing.h"

// Zero from the moment the library is loaded.
int32_t NimboSurgery::game = 0;
int32_t NimboSurgery::operation = 0;
int32_t NimboBabyScene::screen = 0;

void resetRoutingValues() {
    NimboSurgery::game = 0;
    NimboSurgery::operation = 0;
    NimboBabyScene::screen = 0;
}

int32_t* routingValueNamed(const std::string& key) {
    if (key == "game") return &NimboSurgery::game;
    if (key == "operation") return &NimboSurgery::operation;
    if (key == "screen") return &NimboBabyScene::screen;
    return nullptr;
}
