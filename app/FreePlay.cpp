// The free-play steps and starting one.
#include "app/FreePlay.h"

#include "app/Routing.h"
#include "app/SceneFlow.h"

namespace {

// The title sets all three to 0. The surgery's first visit marks that it has run
// (operation 1) and the cord care that it is done (screen 1), which makes the surgery's
// next build its second visit, which sets game 1.
constexpr std::array<FreePlayStep, 9> kSteps{{
    {"MommyCare", "parents/pick-0.png", 0, 0, 0},
    {"CheckUpScene", "parents/pick-1.png", 0, 0, 0},
    {"NimboSurgery", "parents/pick-2.png", 0, 0, 0},
    {"OperationScene1", "parents/pick-3.png", 0, 1, 0},
    {"NimboBabyScene", "parents/pick-4.png", 0, 1, 0},
    {"NimboSurgery", "parents/pick-5.png", 0, 1, 1},
    {"NimboInjectionScene", "parents/pick-6.png", 1, 1, 1},
    {"BabySpaScene", "parents/pick-7.png", 1, 1, 1},
    {"LastScene", "parents/pick-8.png", 1, 1, 1},
}};

}  // namespace

const std::array<FreePlayStep, 9>& freePlaySteps() { return kSteps; }

bool startFreePlay(int step) {
    if (step < 0 || step >= int(kSteps.size())) return false;
    const FreePlayStep& s = kSteps[size_t(step)];
    const int32_t before[] = {routing::surgeryGame, routing::surgeryOperation, routing::babyScreen};
    routing::surgeryGame = s.game;
    routing::surgeryOperation = s.operation;
    routing::babyScreen = s.screen;
    if (goToScene(s.className, kFadeOneSecond)) return true;
    routing::surgeryGame = before[0];
    routing::surgeryOperation = before[1];
    routing::babyScreen = before[2];
    return false;
}
