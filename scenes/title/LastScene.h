// The closing scene at the end of the chain: the title music comes back, a final
// picture shows, and three controls wait: home (back to the title menu), rate us and
// more fun (web pages through the host). The controls behave like the title menu's.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "app/Layout.h"
#include "app/SceneSkeleton.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "scenes/title/TitleControls.h"

class LastScene : public kite::Layer, public SceneSkeleton<LastScene> {
public:
    static constexpr const char* className = "LastScene";

    bool init() override;
    // The pictures building the scene loads (its layout rows and what it loads beside
    // them), for decoding them ahead while the scene before it plays.
    static std::vector<std::string> pictures();

    // Opens a web page through the host; nothing happens when the host cannot.
    void openURL(const std::string& url);

    void onTouchesBegan(const std::vector<kite::Touch>& touches) override;
    void onTouchesMoved(const std::vector<kite::Touch>& touches) override;
    void onTouchesEnded(const std::vector<kite::Touch>& touches) override;
    void onBackKey() override;

private:
    static std::span<const LayoutRow<LastScene>> layoutRows();
    // Home, rate us and more fun, answering touches as the title menu's controls do.
    TitleControls controls();

    kite::Size winSize{};
    kite::Sprite* background = nullptr;
    // Tag 1 while armed by a touch that began on it.
    kite::Sprite* homeButton = nullptr;
    kite::Sprite* rateButton = nullptr;
    // Tag 1 while armed by a touch that began on it.
    kite::Sprite* moreFunButton = nullptr;
};
