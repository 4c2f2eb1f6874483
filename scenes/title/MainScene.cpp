// The title menu: layout, the title fly-in, the four controls and the back key.
#include "scenes/title/MainScene.h"

#include "app/Placement.h"
#include "app/Routing.h"
#include "app/SceneServices.h"
#include "app/Touch.h"
#include "engine/actions/Action.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "scenes/mothercare/MommyCare.h"

namespace {

constexpr const char* kClickSound = "sounds/click.mp3";
// The title's sparkle lives in the singular "sound/" folder.
constexpr const char* kSparkleSound = "sound/sparkle.wav";
constexpr const char* kTitleLandingSound = "sounds/ToolsComingGoing.mp3";
constexpr const char* kPrivacyImage = "main/Plimsy.png";

constexpr double kTitleSpinSeconds = 0.5;
constexpr double kTitleFlightSeconds = 1;
constexpr double kTitleLandingFx = .521934, kTitleLandingFy = .873461;
constexpr double kPrivacyFx = .92, kPrivacyFy = .05;
// A held control shrinks a little so the child sees it is pressed.
constexpr float kPressedScale = 0.9f;
constexpr float kPageTurnSeconds = 1;

}  // namespace

bool MainScene::init() {
    if (!kite::Layer::init()) return false;
    resetRoutingValues();
    winSize = kite::director().winSize();
    setKeypadEnabled(true);
    restartTitleMusic();

    // The title text starts off-screen to the left and flies in once the scene runs.
    static const SpriteRow<MainScene> rows[] = {
        {&MainScene::background, "background", imageFile("main/bg.png"), 0.5, 0.5, 0},
        {&MainScene::titleText, "titleText", imageFile("main/text.png"), -1.511517, .823657, 2},
        {&MainScene::playButton, "playButton", imageFile("main/play.png"), .869096, .444337, 3},
        {&MainScene::rateButton, "rateButton", imageFile("main/rate-us.png"), .818515, .338458, 3},
        {&MainScene::moreFunButton, "moreFunButton", imageFile("main/more-fun.png"), .9344, .338458, 3},
    };
    placeRows<MainScene>(*this, winSize, rows);
    startTitleAnimation();

    setTouchEnabled(true);
    CreatePrivacyPolicyButton();
    return true;
}

void MainScene::startTitleAnimation() {
    titleText->runAction(kite::repeatForever(kite::rotateBy(kTitleSpinSeconds, 360)));
    titleText->runAction(kite::sequence(
        kite::moveTo(kTitleFlightSeconds, windowPoint(winSize, kTitleLandingFx, kTitleLandingFy)),
        kite::callFunc([this] { actionstop(); })));
}

void MainScene::actionstop() {
    kite::audio().playEffect(kTitleLandingSound, false);
    titleText->stopAllActions();
    titleText->setRotation(0);
}

void MainScene::CreatePrivacyPolicyButton() {
    auto item = kite::MenuItem::create(kPrivacyImage, kPrivacyImage,
                                       [this](kite::MenuItem*) { OnPrivacyPolicyButtonClicked(); });
    item->setName("privacyButton");
    item->setPosition(windowPoint(winSize, kPrivacyFx, kPrivacyFy));
    auto menu = kite::Menu::create();
    menu->setName("privacyMenu");
    // At the origin the menu gives its item window positions.
    menu->setPosition(0, 0);
    privacyButton = menu->addItem(std::move(item));
    addChild(std::move(menu), 0);
}

void MainScene::OnPrivacyPolicyButtonClicked() { openURL(privacyPolicyUrl()); }

void MainScene::openURL(const std::string& url) { ::openURL(url); }

void MainScene::onTouchesBegan(const std::vector<kite::Touch>& touches) {
    kite::Vec2 point = touchPoint(touches);
    if (hits(playButton, point)) {
        kite::audio().playEffect(kClickSound, false);
        playButton->setTag(1);
        playButton->setScale(kPressedScale);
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

void MainScene::onTouchesMoved(const std::vector<kite::Touch>&) { kite::log("TouchesMoved....."); }

void MainScene::onTouchesEnded(const std::vector<kite::Touch>&) {
    kite::log("TouchesEnded.....");
    // An armed control acts wherever the finger is lifted.
    if (playButton->tag() == 1) {
        playButton->setScale(1);
        if (auto next = MommyCare::scene())
            kite::director().replaceScene(std::move(next), {kite::TransitionType::PageTurn, kPageTurnSeconds});
        else
            kite::logError("scene: cannot build MommyCare");
    }
    if (moreFunButton->tag() == 1) {
        moreFunButton->setTag(0);
        openURL(makerStoreUrl());
    }
}

void MainScene::onBackKey() { showExitDialog(); }
