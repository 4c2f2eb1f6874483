// The desktop's host: the exit dialog is a real SDL message box (Quit / Keep playing)
// and links open in the desktop's browser through openLinkInBrowser (http and https
// only, no shell), once the parents' gate drawn over the game has been passed; an
// address that could never open is refused at once, with no gate. Every other look-up
// finds nothing, like a host that lacks the method.
#pragma once

#include <functional>

#include "app/HostBridge.h"

struct SDL_Window;

class DesktopHostBridge : public HostBridge {
public:
    // Asks the player whether to quit; true means quit.
    using AskToQuit = std::function<bool()>;

    // Opens a checked web address; openLinkInBrowser unless a test gives another.
    using OpenLink = std::function<void(const std::string& url)>;

    // `onQuit` runs when the player chooses Quit (the host then ends its loop cleanly).
    // The dialog belongs to `window`; `ask` replaces the message box and `openLink` the
    // browser (tests).
    DesktopHostBridge(SDL_Window* window, std::function<void()> onQuit, AskToQuit ask = {}, OpenLink openLink = {});

    std::optional<Method> findStaticMethod(const std::string& classPath, const std::string& name,
                                           const std::string& signature) override;

private:
    bool askWithMessageBox() const;

    SDL_Window* window_;
    std::function<void()> onQuit_;
    AskToQuit ask_;
    OpenLink openLink_;
};
