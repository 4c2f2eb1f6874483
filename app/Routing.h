// The only state that passes from one scene to the next: three routing values that steer
// the surgery part of the chain. 0 when the library loads; the title resets them.
#pragma once

#include <cstdint>
#include <string>

struct NimboSurgery {
    static int32_t game;
    static int32_t operation;
};

struct NimboBabyScene {
    static int32_t screen;
};

// The title calls this whenever it is built.
void resetRoutingValues();
// The value a key names ("game", "operation", "screen"), or null for another key.
int32_t* routingValueNamed(const std::string& key);
