// The rest screen: once the play-time limit has passed, a calm picture (the mother and
// the newborn asleep) covers the game, which holds still underneath as under the
// parents' gate. Every touch on it does nothing except its own parents' control
// (`parentsButton`, in the same corner as on the title), which leads through the gate to
// the parents' area; the back key does nothing either.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

class RestScreenLayer : public kite::Layer {
public:
    // `parents` runs when a finger goes down on the parents' control.
    static std::unique_ptr<RestScreenLayer> create(std::function<void()> parents);

    void onTouchesBegan(const std::vector<kite::Touch>& touches) override;

private:
    explicit RestScreenLayer(std::function<void()> parents);
    void build();

    std::function<void()> parents_;
    kite::Sprite* button_ = nullptr;
};

// Where the parents' control sits, on the title and on the rest screen: the top-left
// corner, away from play (design points).
inline constexpr kite::Vec2 kParentsButtonAt{44, 916};
inline constexpr const char* kParentsButtonPicture = "parents/button.png";
