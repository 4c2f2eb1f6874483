// The only state that passes from one scene to the next: three routing values that steer
// the surgery part of the chain. 0 when the library loads; the title resets them.
//
// They live here, under plain names, so no scene class has to be declared to reach them.
// Each scene class exposes its own as a static bound to this storage, under the name the
// story gives it:
//
//   class NimboSurgery ... { static constexpr int32_t& game = routing::surgeryGame; };
#pragma once

#include <cstdint>
#include <string_view>

namespace routing {

// The surgery's second visit has begun (`NimboSurgery::game`).
inline int32_t surgeryGame = 0;
// The surgery has run at least once this round (`NimboSurgery::operation`).
inline int32_t surgeryOperation = 0;
// The newborn's cord care of this round is done (`NimboBabyScene::screen`).
inline int32_t babyScreen = 0;

// All three back to 0; the title calls this whenever it is built.
void reset();

// The value behind a command-line key ("game", "operation", "screen"); null for others.
int32_t* byKey(std::string_view key);

}  // namespace routing
