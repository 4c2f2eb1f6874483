// The parents' area as it is seen: a layer the director shows as its overlay once the
// parents' gate is passed; the game holds still underneath.
//
//   the game, dimmed
//   a light panel:  FOR GROWN-UPS                          [X]   parentsClose
//                   [note]      [speaker]     [clock 10]         musicSwitch, soundSwitch,
//                   MUSIC       SOUNDS        TIME                timeLimit
//                   PLAY FROM
//                   [1] [2] [3]
//                   [4] [5] [6]    a small picture of each step of the chain after the
//                   [7] [8] [9]    title, in chain order: pick[0] ... pick[8]
//
// Each switch shows its state in its picture: the note and the speaker crossed out when
// off, the clock with OFF, 10, 20 or 30. A finger going down on a control acts at once,
// each finger of a set in turn; a pick or the close control ends the set. Elsewhere a
// touch does nothing. The back key closes. The layer only shows what it is told and
// hands every touch to its handlers (ParentsArea decides what they do).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "app/ParentSettings.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

class ParentsAreaLayer : public kite::Layer {
public:
    struct Handlers {
        std::function<void()> music;
        std::function<void()> sounds;
        std::function<void()> timeLimit;
        std::function<void(int step)> pick;
        std::function<void()> close;
    };

    static std::unique_ptr<ParentsAreaLayer> create(const ParentSettings& shown, Handlers handlers);

    // Shows the switches as `settings` has them.
    void show(const ParentSettings& settings);

    void onTouchesBegan(const std::vector<kite::Touch>& touches) override;
    void onBackKey() override;

private:
    explicit ParentsAreaLayer(Handlers handlers);
    void build();
    // One finger going down; false once the area is closing.
    bool act(kite::Vec2 point);

    Handlers handlers_;
    bool closing_ = false;
    kite::Sprite* close_ = nullptr;
    kite::Sprite* music_ = nullptr;
    kite::Sprite* sounds_ = nullptr;
    kite::Sprite* timeLimit_ = nullptr;
    std::array<kite::Sprite*, 2> musicStates_{};   // on, off
    std::array<kite::Sprite*, 2> soundStates_{};   // on, off
    std::array<kite::Sprite*, 4> timeStates_{};    // off, 10, 20, 30
    std::array<kite::Sprite*, 9> picks_{};
};
