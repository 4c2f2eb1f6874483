// Touch handling of the title menu's and the closing scene's shared controls.
#include "scenes/title/TitleControls.h"

#include "app/SceneFlow.h"
#include "app/SceneServices.h"
#include "app/SceneSounds.h"
#include "app/Touch.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace {

// The sparkle lives in the singular "sound/" folder.
constexpr const char* kSparkleSound = "sound/sparkle.wav";
// A held control shrinks a little so the child sees it is pressed.
constexpr float kPressedScale = 0.9f;

}  // namespace

void TitleControls::touchesBegan(const std::vector<kite::Touch>& touches) const {
    kite::Vec2 point = touchPoint(touches);
    if (hits(lead, point)) {
        kite::audio().playEffect(sounds::kClick, false);
        lead->setTag(1);
        lead->setScale(kPressedScale);
    } else {
        kite::audio().playEffect(kSparkleSound, false);
    }
    // Rate us acts as soon as the finger goes down.
    if (hits(rate, point)) {
        kite::audio().playEffect(sounds::kClick, false);
        openURL(appStoreUrl());
    }
    if (hits(moreFun, point)) {
        kite::audio().playEffect(sounds::kClick, false);
        moreFun->setTag(1);
    }
}

void TitleControls::touchesMoved() const { kite::log("TouchesMoved....."); }

void TitleControls::touchesEnded(const char* next) const {
    kite::log("TouchesEnded.....");
    // An armed control acts wherever the finger is lifted.
    if (lead->tag() == 1) {
        lead->setScale(1);
        goToScene(next, kPageTurnOneSecond);
    }
    if (moreFun->tag() == 1) {
        moreFun->setTag(0);
        openURL(makerStoreUrl());
    }
}
