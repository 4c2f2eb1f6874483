// Every link out of the game opens behind the parents' gate. The hosts' link methods
// (desktop, Android, the recording host of tests) call this instead of opening at once;
// the game itself still asks the host for the link the moment its control is touched.
//
// The gate shows as the director's overlay over whatever runs, which holds still
// underneath; `open(url)` runs exactly once if the gate is passed, and never otherwise.
// Each gate writes its story to the event log: `gate shown`, then `gate passed` (just
// before the link opens) or `gate refused`. A link asked for while a gate is already up
// is dropped: the grown-up answers the gate that is there.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

using LinkOpen = std::function<void(const std::string& url)>;

void openBehindParentalGate(const std::string& url, LinkOpen open);

// The same gate in front of anything else only a grown-up may reach (the parents' area):
// logs as above and runs `decided` once, with whether it was passed, just after the gate
// left the overlay. Nothing happens (and `decided` never runs) while a gate is up.
void showParentalGate(std::function<void(bool passed)> decided);

// The gate draws its rounds from a random source of its own, apart from the engine's,
// so showing a gate changes nothing a scene draws from the engine. Like the engine's, it
// starts from seed 1 after resetWorld(); a run follows its --seed (the same seed, the
// same gates). A host whose player gave no seed (a device, a window without --seed)
// seeds it from the system's entropy instead, so the answers sit elsewhere on every
// launch and cannot be learned by heart.
constexpr uint64_t kDefaultGateSeed = 1;
void seedParentalGate(uint64_t seed);
void seedParentalGateFromSystem();

// True while a gate is on screen.
bool parentalGateShowing();
