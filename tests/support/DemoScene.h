// A small scene of our own that exercises every shared mechanism without the game's
// pictures: drag the ball into the basket (a celebration follows), tap the link panel
// to open the app's store page, press back for the exit dialog. It plays the title music.
// It is not part of the game: the app tests and the e2e runner register it themselves.
#pragma once

#include "app/SceneSkeleton.h"
#include "engine/base/Geometry.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

class DemoScene : public kite::Layer, public SceneSkeleton<DemoScene> {
public:
    static constexpr const char* className = "DemoScene";
    bool init() override;

    void onTouchesBegan(const std::vector<kite::Touch>& touches) override;
    void onTouchesMoved(const std::vector<kite::Touch>& touches) override;
    void onTouchesEnded(const std::vector<kite::Touch>& touches) override;
    void onBackKey() override;

    kite::Size winSize;
    // Tag 1 while the finger holds it.
    kite::Sprite* ball = nullptr;
    kite::Sprite* basket = nullptr;
    kite::Sprite* linkButton = nullptr;
    kite::ParticleSystem* celebration = nullptr;

private:
    void ballInBasket();
};

// Adds DemoScene to the scene registry (idempotent).
void registerDemoScene();
