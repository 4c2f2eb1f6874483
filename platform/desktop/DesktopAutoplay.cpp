// Autoplay in the window: the game plays itself from the playthrough script, the same
// gesture script the tests play, one 1/60 s step a frame so it runs at play speed. The
// player's first touch, click or key takes the game back in the scene it is in; what the
// script's finger held is let go where it was. Background and foreground pause it as
// they pause the game.
#include <chrono>
#include <iostream>

#include "app/GameApplication.h"
#include "app/StartScene.h"
#include "engine/automation/ScriptPlayer.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "platform/desktop/DesktopHost.h"

namespace {

constexpr int kBackgroundWaitMs = 100;

}  // namespace

bool DesktopHost::isPlayerInput(const SDL_Event& event) const {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_FINGERDOWN:
        case SDL_KEYDOWN:
            return true;
        default:
            return false;
    }
}

void DesktopHost::autoplayStep() {
    // Window events still count; the pointer's own moves and lifts do not reach the game
    // while the script plays it, so they cannot tug at what the script holds.
    SDL_Event event;
    while (!quit_ && !handedBack_ && SDL_PollEvent(&event)) {
        if (isPlayerInput(event))
            handedBack_ = true;
        else if (event.type == SDL_QUIT || event.type == SDL_WINDOWEVENT || event.type == SDL_RENDER_DEVICE_RESET ||
                 event.type == SDL_APP_WILLENTERBACKGROUND || event.type == SDL_APP_DIDENTERFOREGROUND)
            handle(event);
    }
    // In the background the demo waits, as the game does.
    while (background_ && !quit_ && !handedBack_) {
        if (SDL_WaitEventTimeout(&event, kBackgroundWaitMs)) {
            if (isPlayerInput(event))
                handedBack_ = true;
            else
                handle(event);
        }
    }
    if (quit_ || handedBack_) return;
    const auto start = std::chrono::steady_clock::now();
    if (options_.timings) frameTimer_.frameBegan();
    runAndDraw(1, kite::director().animationInterval());
    present(start);
}

void DesktopHost::autoplay() {
    std::vector<std::string> errors;
    std::optional<kite::Script> script = kite::loadScript(autoplayScriptPath(), errors);
    if (!script) {
        for (const std::string& e : errors) std::cerr << "plumora: --autoplay: " << e << "\n";
        return;
    }
    playAutoplay(*script, [this] { autoplayStep(); }, [this] { return handedBack_; }, [this] { return quit_; });
    // The real clock takes over from here, without a leap for the time autoplay took.
    clock_.reset();
}
