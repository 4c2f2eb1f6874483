// The desktop host bridge: exit dialog, and link opening behind the parents' gate.
#include "platform/desktop/DesktopHostBridge.h"

#include <SDL.h>

#include <utility>

#include "app/LinkGate.h"
#include "app/LinkOpener.h"
#include "engine/base/Log.h"

namespace {

// The look-up matches class, name and signature exactly. The signatures are JNI descriptors: "()V"
// takes nothing and returns nothing, and the other takes one string.
constexpr const char* kExitDialogMethod = "showExitDialog";
constexpr const char* kExitDialogSignature = "()V";
constexpr const char* kOpenUrlMethod = "openURL";
constexpr const char* kOpenUrlSignature = "(Ljava/lang/String;)V";

// SDL reports the id of the pressed button, and only this id means quit; whatever else comes back
// counts as staying.
constexpr int kQuitButton = 1;
constexpr int kKeepPlayingButton = 0;

}  // namespace

DesktopHostBridge::DesktopHostBridge(SDL_Window* window, std::function<void()> onQuit, AskToQuit ask,
                                     OpenLink openLink)
    : window_(window), onQuit_(std::move(onQuit)), ask_(std::move(ask)), openLink_(std::move(openLink)) {
    // Filled in here so that findStaticMethod can hand out openLink_ without checking that it is
    // callable.
    if (!openLink_) openLink_ = [](const std::string& url) { openLinkInBrowser(url); };
}

bool DesktopHostBridge::askWithMessageBox() const {
    // Enter quits, Escape keeps playing: a stray Escape must not end the game.
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kKeepPlayingButton, "Keep playing"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kQuitButton, "Quit"},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = window_;
    box.title = "Plumora";
    box.message = "Do you want to quit the game?";
    box.numbuttons = SDL_arraysize(buttons);
    box.buttons = buttons;
    int chosen = kKeepPlayingButton;
    // A box that cannot be shown counts as "keep playing": the failure is logged and the game goes
    // on.
    if (SDL_ShowMessageBox(&box, &chosen) != 0) {
        kite::logError("host: cannot show the exit dialog: %s", SDL_GetError());
        return false;
    }
    return chosen == kQuitButton;
}

std::optional<HostBridge::Method> DesktopHostBridge::findStaticMethod(const std::string& classPath,
                                                                      const std::string& name,
                                                                      const std::string& signature) {
    if (classPath == kExitDialogClass && name == kExitDialogMethod && signature == kExitDialogSignature) {
        // Holds `this`, so the returned method must not outlive the bridge. The string argument is
        // ignored, as the signature takes none.
        return Method([this](const std::string&) {
            bool quit = ask_ ? ask_() : askWithMessageBox();
            if (quit && onQuit_) onQuit_();
        });
    }
    if (classPath == kEngineActivityClass && name == kOpenUrlMethod && signature == kOpenUrlSignature) {
        // Takes its own copy of openLink_ and not `this`, so this method does not depend on the
        // bridge staying alive.
        return Method([open = openLink_](const std::string& url) {
            // No grown-up is asked for an address that could never open: openLinkInBrowser
            // refuses it with its own `error` line.
            if (!isWebUrl(url)) {
                // Calls the browser function directly instead of `open`, so a replacement given to
                // the constructor receives only addresses that passed isWebUrl.
                openLinkInBrowser(url);
                return;
            }
            openBehindParentalGate(url, open);
        });
    }
    return std::nullopt;
}
