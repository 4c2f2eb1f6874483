// The closing scene at the end of the chain: the title music comes back, a final
// picture shows, and three controls wait: home (back to the title menu), rate us and
// more fun (web pages through the host). The controls behave like the title menu's.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "app/Layout.h"
#include "app/SceneSkeleton.h"
#include "engine/scene/Sprite.h"
#include "scenes/title/TitleControls.h"

class LastScene : public TitleControlsLayer<LastScene>, public SceneSkeleton<LastScene> {
public:
    static constexpr const char* className = "LastScene";
    // Home turns the page back to the title.
    static constexpr const char* leadsTo = "MainScene";

    bool init() override;
    // The pictures building the scene loads (its layout rows and what it loads beside
    // them), for decoding them ahead while the scene before it plays.
    static std::vector<std::string> pictures();

private:
    friend class TitleControlsLayer<LastScene>;
    static std::span<const LayoutRow<LastScene>> layoutRows();
    // Home, rate us and more fun, answering touches as the title menu's controls do.
    TitleControls controls() const { return {homeButton, rateButton, moreFunButton}; }

    kite::Size winSize{};
    kite::Sprite* background = nullptr;
    // Tag 1 while armed by a touch that began on it.
    kite::Sprite* homeButton = nullptr;
    kite::Sprite* rateButton = nullptr;
    // Tag 1 while armed by a touch that began on it.
    kite::Sprite* moreFunButton = nullptr;
};
