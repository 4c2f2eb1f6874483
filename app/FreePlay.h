// Free play from the parents' area: the nine steps of the chain after the title, in
// chain order, each with the routing values a child playing from the title would have
// when that step begins, so the chain goes on from there exactly as it would.
#pragma once

#include <array>
#include <cstdint>

struct FreePlayStep {
    const char* className;
    // Its small picture in the parents' area.
    const char* picture;
    // NimboSurgery::game, NimboSurgery::operation, NimboBabyScene::screen.
    int32_t game, operation, screen;
};

// pick[0] (the mother's meal) ... pick[5] (the surgery's second visit) ... pick[8] (the
// closing picture).
const std::array<FreePlayStep, 9>& freePlaySteps();

// Sets the step's routing values and asks for its scene (a one-second fade). False, with
// the registry's error line, when the scene cannot be built; nothing changes then.
bool startFreePlay(int step);
