// The closing scene: its layout and music; home, rate us and more fun answer as
// TitleControlsLayer has them.
#include "scenes/title/LastScene.h"

#include "app/Layout.h"
#include "app/SceneServices.h"
#include "engine/director/Director.h"

std::span<const LayoutRow<LastScene>> LastScene::layoutRows() {
    using S = LastScene;
    static const LayoutRow<S> rows[] = {
        {&S::background, "background", imageFile("vellumoor scene/last 2.png"), frac(0.5, 0.5), 0},
        {&S::homeButton, "homeButton", imageFile("main/home.png"), frac(.897942, .899981), 6},
        {&S::rateButton, "rateButton", imageFile("main/rate-us.png"), frac(.896639, .818927), 6},
        {&S::moreFunButton, "moreFunButton", imageFile("main/more-fun.png"), frac(.896639, .738848), 6},
    };
    return rows;
}

std::vector<std::string> LastScene::pictures() { return picturesOf(layoutRows()); }

bool LastScene::init() {
    if (!kite::Layer::init()) return false;
    winSize = kite::director().winSize();
    setKeypadEnabled(true);
    // Arriving from the bath, the title music takes over from the baby's tune at once.
    restartTitleMusic();

    placeLayout(*this, winSize, layoutRows());

    setTouchEnabled(true);
    return true;
}
