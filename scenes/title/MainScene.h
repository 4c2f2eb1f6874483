// The title menu, the first scene the child sees: the title music starts, the title
// text flies in spinning, and four controls wait: play (on to the mother-care scene),
// rate us and more fun (web pages through the host) and the privacy-policy button; in the
// top-left corner the grown-ups' way into the parents' area (app/ParentsButton.h).
// Building it resets the routing values, so every playthrough starts afresh.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "app/Layout.h"
#include "app/SceneSkeleton.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "scenes/title/TitleControls.h"

class MainScene : public kite::Layer, public SceneSkeleton<MainScene> {
public:
    static constexpr const char* className = "MainScene";

    bool init() override;
    // The pictures building the scene loads (its layout rows and what it loads beside
    // them), for decoding them ahead while the scene before it plays.
    static std::vector<std::string> pictures();

    // End of the title text's flight: a whoosh, the spin stops and the text lands upright.
    void actionstop();
    // Builds the privacy-policy button inside a menu of its own; called last at creation.
    void CreatePrivacyPolicyButton();
    // The privacy button's click: opens the privacy-policy page.
    void OnPrivacyPolicyButtonClicked();
    // Opens a web page through the host; nothing happens when the host cannot.
    void openURL(const std::string& url);

    void onTouchesBegan(const std::vector<kite::Touch>& touches) override;
    void onTouchesMoved(const std::vector<kite::Touch>& touches) override;
    void onTouchesEnded(const std::vector<kite::Touch>& touches) override;
    void onBackKey() override;

private:
    static std::span<const LayoutRow<MainScene>> layoutRows();
    // Spins the title text while it flies from the left to its place.
    void startTitleAnimation();
    // Play, rate us and more fun, answering touches as the closing scene's controls do.
    TitleControls controls();

    kite::Size winSize{};
    kite::Sprite* background = nullptr;
    kite::Sprite* titleText = nullptr;
    // Tag 1 while armed by a touch that began on it.
    kite::Sprite* playButton = nullptr;
    kite::Sprite* rateButton = nullptr;
    // Tag 1 while armed by a touch that began on it.
    kite::Sprite* moreFunButton = nullptr;
    kite::MenuItem* privacyButton = nullptr;
    kite::MenuItem* parentsButton = nullptr;
};
