// Autoplay in the page: the game plays itself from the playthrough script, the same
// gesture script the tests play, at play speed: before each step of game time the
// player waits for animation frames until the page's clock grants one (the script
// player's loop is suspended across frames; the build links with ASYNCIFY). The
// player's first touch, click or key takes the game back in the scene it is in; what
// the script's finger held is let go where it was. A hidden page holds the demo, as it
// holds the game.
#include <emscripten.h>

#include <chrono>

#include "app/GameApplication.h"
#include "app/StartScene.h"
#include "engine/automation/ScriptPlayer.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "platform/web/WebHost.h"

namespace {

// Waits for the page's next animation frame; its time stamp in milliseconds.
EM_ASYNC_JS(double, plumora_next_frame, (), {
    return await new Promise(function(resolve) { requestAnimationFrame(resolve); });
});

}  // namespace

void WebHost::autoplayStep() {
    while (autoplaySteps_ == 0 && !quit_ && !handedBack_) {
        const double now = plumora_next_frame();
        if (hidden_ || contextLost_) {
            clock_.reset();
            continue;
        }
        autoplaySteps_ = clock_.advance(std::chrono::nanoseconds(int64_t(now * 1e6)));
        // A frame the clock grants nothing to still shows the last picture again.
        if (autoplaySteps_ == 0) kite::director().render();
    }
    if (quit_ || handedBack_) return;
    --autoplaySteps_;
    kite::director().tick(clock_.stepSeconds());
}

void WebHost::autoplay() {
    std::vector<std::string> errors;
    std::optional<kite::Script> script = kite::loadScript(autoplayScriptPath(), errors);
    if (!script) {
        for (const std::string& e : errors) kite::logError("autoplay: %s", e.c_str());
        return;
    }
    input_.setMode(WebInput::Mode::Watching);
    clock_.reset();
    playAutoplay(*script, [this] { autoplayStep(); }, [this] { return handedBack_; }, [this] { return quit_; });
    autoplaySteps_ = 0;
}
