// Progress a finger makes by rubbing: one step per touch move inside a zone, the scene
// deciding what "inside" means. The value is a sprite's opacity, so what the child sees
// is the progress (a drop wiped away, a patch of disinfectant spreading), or a plain
// counter (foam added). The step that reaches the end reports it once; a later step
// changes nothing and says the work is done.
#pragma once

#include "engine/scene/Sprite.h"

class WipeProgress {
public:
    enum class Step {
        Done,       // the end was reached before: nothing changed
        Stepped,    // one step made
        Completed,  // this step reached the end (reported once)
    };

    WipeProgress() = default;
    // Opacity falls by `step` per move (not below 0); the end is opacity 0.
    static WipeProgress fadingOut(kite::Sprite* gauge, int step);
    // Opacity rises by `step` per move (not above 255); the end is opacity 255.
    static WipeProgress fadingIn(kite::Sprite* gauge, int step);
    // A count of moves; the end is `moves`.
    static WipeProgress counting(int moves);

    Step rub();
    // The value is at its end now (an opacity can be set back by the scene meanwhile).
    bool atEnd() const;
    // Opacity or count.
    int value() const;

private:
    kite::Sprite* gauge_ = nullptr;
    int step_ = 0;  // signed: negative fades out
    int end_ = 0;
    int count_ = 0;
    bool reported_ = false;
};
