// The title menu: layout, the title fly-in and the privacy and parents' buttons (play,
// rate us and more fun answer as TitleControlsLayer has them).
#include "scenes/title/MainScene.h"

#include <span>

#include "app/Layout.h"
#include "app/ParentsButton.h"
#include "app/RestScreenLayer.h"
#include "app/Routing.h"
#include "app/SceneServices.h"
#include "app/SceneSounds.h"
#include "engine/actions/Action.h"
#include "engine/audio/Audio.h"
#include "engine/director/Director.h"

namespace {

constexpr const char* kPrivacyImage = "main/Plimsy.png";

constexpr double kTitleSpinSeconds = 0.5;
constexpr double kTitleFlightSeconds = 1;
constexpr WindowFraction kTitleLanding{.521934, .873461};
constexpr WindowFraction kPrivacyPlace{.92, .05};

}  // namespace

std::span<const LayoutRow<MainScene>> MainScene::layoutRows() {
    // The title text starts off-screen to the left and flies in once the scene runs.
    using S = MainScene;
    static const LayoutRow<S> rows[] = {
        {&S::background, "background", imageFile("main/bg.png"), frac(0.5, 0.5), 0},
        {&S::titleText, "titleText", imageFile("main/text.png"), frac(-1.511517, .823657), 2},
        {&S::playButton, "playButton", imageFile("main/play.png"), frac(.869096, .444337), 3},
        {&S::rateButton, "rateButton", imageFile("main/rate-us.png"), frac(.818515, .338458), 3},
        {&S::moreFunButton, "moreFunButton", imageFile("main/more-fun.png"), frac(.9344, .338458), 3},
    };
    return rows;
}

std::vector<std::string> MainScene::pictures() {
    std::vector<std::string> all{kPrivacyImage, kParentsButtonPicture};
    addPictures(all, layoutRows());
    return all;
}

bool MainScene::init() {
    if (!kite::Layer::init()) return false;
    routing::reset();
    winSize = kite::director().winSize();
    setKeypadEnabled(true);
    restartTitleMusic();

    // The flight starts as soon as the text is in place, before the controls are laid out.
    const std::span<const LayoutRow<MainScene>> layout = layoutRows();
    constexpr size_t kUpToTitleText = 2;
    placeLayout(*this, winSize, layout.first(kUpToTitleText));
    startTitleAnimation();
    placeLayout(*this, winSize, layout.subspan(kUpToTitleText));

    setTouchEnabled(true);
    CreatePrivacyPolicyButton();
    parentsButton = addParentsButton(*this);
    return true;
}

void MainScene::startTitleAnimation() {
    titleText->runAction(kite::repeatForever(kite::rotateBy(kTitleSpinSeconds, 360)));
    titleText->runAction(kite::sequence(
        kite::moveTo(kTitleFlightSeconds, windowPoint(winSize, kTitleLanding)),
        kite::callFunc([this] { actionstop(); })));
}

void MainScene::actionstop() {
    kite::audio().playEffect(sounds::kToolsComingGoing, false);
    titleText->stopAllActions();
    titleText->setRotation(0);
}

void MainScene::CreatePrivacyPolicyButton() {
    auto item = kite::MenuItem::create(kPrivacyImage, kPrivacyImage,
                                       [this](kite::MenuItem*) { OnPrivacyPolicyButtonClicked(); });
    item->setName("privacyButton");
    item->setPosition(windowPoint(winSize, kPrivacyPlace));
    auto menu = kite::Menu::create();
    menu->setName("privacyMenu");
    // At the origin the menu gives its item window positions.
    menu->setPosition(0, 0);
    privacyButton = menu->addItem(std::move(item));
    addChild(std::move(menu), 0);
}

void MainScene::OnPrivacyPolicyButtonClicked() { openURL(privacyPolicyUrl()); }
