// The closing scene: layout, the home / rate-us / more-fun controls and the back key.
#include "scenes/title/LastScene.h"

#include "app/Placement.h"
#include "app/SceneServices.h"
#include "app/Touch.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "scenes/title/MainScene.h"

namespace {

constexpr const char* kClickSound = "sounds/click.mp3";
// The sparkle lives in the singular "sound/" folder.
constexpr const char* kSparkleSound = "sound/sparkle.wav";
// A held control shrinks a little so the child sees it is pressed.
constexpr float kPressedScale = 0.9f;
constexpr float kPageTurnSeconds = 1;

}  // namespace

bool LastScene::init() {
    if (!kite::Layer::init()) return false;
    winSize = kite::director().winSize();
    setKeypadEnabled(true);
    // Arriving from the bath, the title music takes over from the baby's tune at once.
    restartTitleMusic();

    static const SpriteRow<LastScene> rows[] = {
        {&LastScene::background, "background", imageFile("vellumoor scene/last 2.png"), 0.5, 0.5, 0},
        {&LastScene::homeButton, "homeButton", imageFile("main/home.png"), .897942, .899981, 6},
        {&LastScene::rateButton, "rateButton", imageFile("main/rate-us.png"), .896639, .818927, 6},
        {&LastScene::moreFunButton, "moreFunButton", imageFile("main/more-fun.png"), .896639, .738848, 6},
    };
    placeRows<LastScene>(*this, winSize, rows);

    setTouchEnabled(true);
    return true;
}

void LastScene::openURL(const std::string& url) { ::openURL(url); }

void LastScene::onTouchesBegan(const std::vector<kite::Touch>& touches) {
    kite::Vec2 point = touchPoint(touches);
    if (hits(homeButton, point)) {
        kite::audio().playEffect(kClickSound, false);
        homeButton->setTag(1);
        homeButton->setScale(kPressedScale);
    } else {
        kite::audio().playEffect(kSparkleSound, false);
    }
    // Rate us acts as soon as the finger goes down.
    if (hits(rateButton, point)) {
        kite::audio().playEffect(kClickSound, false);
        openURL(appStoreUrl());
    }
    if (hits(moreFunButton, point)) {
        kite::audio().playEffect(kClickSound, false);
        moreFunButton->setTag(1);
    }
}

void LastScene::onTouchesMoved(const std::vector<kite::Touch>&) { kite::log("TouchesMoved....."); }

void LastScene::onTouchesEnded(const std::vector<kite::Touch>&) {
    kite::log("TouchesEnded.....");
    // An armed control acts wherever the finger is lifted.
    if (homeButton->tag() == 1) {
        homeButton->setScale(1);
        if (auto title = MainScene::scene())
            kite::director().replaceScene(std::move(title), {kite::TransitionType::PageTurn, kPageTurnSeconds});
        else
            kite::logError("scene: cannot build MainScene");
    }
    if (moreFunButton->tag() == 1) {
        moreFunButton->setTag(0);
        openURL(makerStoreUrl());
    }
}

void LastScene::onBackKey() { showExitDialog(); }
