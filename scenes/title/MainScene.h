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
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "scenes/title/TitleControls.h"

class MainScene : public TitleControlsLayer<MainScene>, public SceneSkeleton<MainScene> {
public:
    static constexpr const char* className = "MainScene";
    // Play turns the page to the feeding.
    static constexpr const char* leadsTo = "MommyCare";

    bool init() override;
    // The pictures building the scene loads (its layout rows and what it loads beside
    // them), for decoding them ahead while the scene before it plays.
    static std::vector<std::string> pictures();

    // End of the title text's flight: a whoosh, the spin stops and the text lands upright.
    void actionstop();
    // Builds the privacy-policy button inside a menu of its own; called last at creation.
    void CreatePrivacyPolicyButton();
    // The privacy button's click: opens the privacy-policy page (openURL, which opens a
    // web page through the host, comes with TitleControlsLayer).
    void OnPrivacyPolicyButtonClicked();

private:
    friend class TitleControlsLayer<MainScene>;
    static std::span<const LayoutRow<MainScene>> layoutRows();
    // Spins the title text while it flies from the left to its place.
    void startTitleAnimation();
    // Play, rate us and more fun, answering touches as the closing scene's controls do.
    TitleControls controls() const { return {playButton, rateButton, moreFunButton}; }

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
