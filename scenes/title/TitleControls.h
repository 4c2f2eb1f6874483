// The three controls the title menu and the closing scene share: a lead control that
// turns the page to the next scene (play on the title, home at the end), rate us and
// more fun. Both scenes answer touches and the back key the same way, so the handling
// lives here (TitleControlsLayer) and each scene keeps only its own layout.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/SceneServices.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

struct TitleControls {
    using UrlOpener = std::function<void(const std::string&)>;

    // The scene's own sprites, not owned. The lead control and more fun carry tag 1
    // while armed by a touch that began on them.
    kite::Sprite* lead = nullptr;
    kite::Sprite* rate = nullptr;
    kite::Sprite* moreFun = nullptr;
    // The owning scene's openURL, through which both pages open (TitleControlsLayer
    // gives it).
    UrlOpener openURL{};

    // Touch down: on the lead control a click, and it arms and shrinks; anywhere else a
    // sparkle. Rate us opens its page at once; more fun clicks and arms.
    void touchesBegan(const std::vector<kite::Touch>& touches) const;
    void touchesMoved() const;
    // Touch up, wherever it is: an armed lead control is full size again and the page
    // turns to the scene class `next`; an armed more fun disarms and opens the maker's page.
    void touchesEnded(const char* next) const;
};

// A scene made of these controls: its touches and back key. S gives `leadsTo` (the scene
// class the lead control turns the page to) and `TitleControls controls()` (its three
// sprites; a private one wants `friend class TitleControlsLayer<S>`).
template <class S>
class TitleControlsLayer : public kite::Layer {
public:
    // Opens a web page through the host; nothing happens when the host cannot.
    void openURL(const std::string& url) { ::openURL(url); }

    void onTouchesBegan(const std::vector<kite::Touch>& touches) override { answering().touchesBegan(touches); }
    void onTouchesMoved(const std::vector<kite::Touch>&) override { answering().touchesMoved(); }
    void onTouchesEnded(const std::vector<kite::Touch>&) override { answering().touchesEnded(S::leadsTo); }
    // The host's exit dialog; the scene keeps running.
    void onBackKey() override { showExitDialog(); }

private:
    // The scene's controls, with its pages opening through openURL.
    TitleControls answering() {
        TitleControls c = static_cast<S&>(*this).controls();
        c.openURL = [this](const std::string& url) { openURL(url); };
        return c;
    }
};
