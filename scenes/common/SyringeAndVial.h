// The syringe and the medicine vial both injections use, the mother's at the check-up
// and the newborn's: the button brings the syringe up beside the vial, a tap fills it
// (the plunger is drawn out, the vial empties), a tap picks it up, it follows the finger
// while the finger is on it, and once used it empties and is never taken again.
//
// The syringe's tag is its state: the engine's -1 while waiting, 1 picked up (it stays
// picked up when the finger lifts), 2 used. Whether the current touch carries it is its
// drag tool's held state. Node names are those of the scenes' own members: "syringe",
// "plunger", "syringeLiquid", "vial", "vialLiquid".
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/DragTool.h"
#include "app/Layout.h"

// The five pictures, which each scene keeps in its own folder.
struct SyringePictures {
    const char* syringe;
    const char* plunger;
    const char* liquid;
    const char* vial;
    const char* vialLiquid;
};

struct SyringeAndVial {
    // The vial's resting place beside the waiting syringe, where it returns once the
    // syringe is filled.
    static constexpr kite::Vec2 kVialRest{571.72186f, 724.5042f};
    static constexpr kite::Vec2 kBesideVial{553.69495f, 570.45526f};
    static constexpr int kPickedUpTag = 1;
    static constexpr int kUsedTag = 2;

    // The rows: the plunger and the liquid wait for the syringe's row, then the vial's
    // liquid and the vial, all hidden or transparent.
    static std::array<LayoutRow<SyringeAndVial>, 5> rows(const SyringePictures& pictures, WindowFraction syringeAt);
    static void addPictures(std::vector<std::string>& into, const SyringePictures& pictures);

    void place(kite::Node& layer, kite::Size win, const SyringePictures& pictures, WindowFraction syringeAt);

    // The syringe shows and rises beside the vial in 1.5 s; the vial fades in meanwhile.
    void bringUp();
    // A tap on the waiting syringe fills it: the fill tap closes, the plunger is drawn
    // out and the medicine goes over in `seconds`, then `filled` runs.
    bool canBeFilled(kite::Vec2 p) const;
    void fill(double seconds, std::function<void()> filled);
    // Counts the syringe's steps (the first when it has risen, the second when it is
    // full) and returns the count: the first opens the fill tap; the second opens the
    // pick-up, sends the vial back to rest in `vialBackSeconds` and hides its liquid.
    int nextFillStep(double vialBackSeconds);
    // The full syringe, not yet used, under the finger.
    bool canBePickedUp(kite::Vec2 p) const;
    // The touch that picks it up (or begins on it once picked up) carries it.
    void pickUp();
    // The picked-up syringe follows the touch that carries it wherever that goes, however
    // fast, and any later touch that comes onto it; not a touch elsewhere.
    bool followsFinger(kite::Vec2 p) const;
    // The touch ends: the syringe stays picked up, where it is.
    void fingerLifted() { drag.letGo(); }
    // Used: the touch no longer carries it and it is never picked up again; the plunger
    // goes in to `plungerIn` and the medicine empties, in `seconds`.
    void use(kite::Vec2 plungerIn, double seconds);

    kite::Sprite* syringe = nullptr;
    kite::Sprite* plunger = nullptr;
    // Hangs from its top edge and grows downwards as the syringe fills.
    kite::Sprite* syringeLiquid = nullptr;
    kite::Sprite* vial = nullptr;
    kite::Sprite* vialLiquid = nullptr;
    // Carried by the current touch; the tag stays the syringe's own (above).
    DragTool drag;
    int fillStep = 0;
    // A tap on the syringe fills it.
    bool fillArmed = false;
    // A tap on the filled syringe picks it up.
    bool syringeArmed = false;
};
