// The three controls the title menu and the closing scene share: a lead control that
// turns the page to the next scene (play on the title, home at the end), rate us and
// more fun. Both scenes answer touches on them the same way, so the handling lives here
// and each scene keeps only its own layout.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

struct TitleControls {
    using UrlOpener = std::function<void(const std::string&)>;

    // The scene's own sprites, not owned. The lead control and more fun carry tag 1
    // while armed by a touch that began on them.
    kite::Sprite* lead = nullptr;
    kite::Sprite* rate = nullptr;
    kite::Sprite* moreFun = nullptr;
    // The owning scene's openURL, through which both pages open.
    UrlOpener openURL;

    // Touch down: on the lead control a click, and it arms and shrinks; anywhere else a
    // sparkle. Rate us opens its page at once; more fun clicks and arms.
    void touchesBegan(const std::vector<kite::Touch>& touches) const;
    void touchesMoved() const;
    // Touch up, wherever it is: an armed lead control is full size again and the page
    // turns to the scene class `next`; an armed more fun disarms and opens the maker's page.
    void touchesEnded(const char* next) const;
};
