// The page's host: the exit dialog is an overlay of the page (Quit / Keep playing), and
// links open in a new tab once the parents' gate drawn over the game has been passed;
// an address that could never open (not http or https) is refused at once, with its
// `error` line and no gate. Every other look-up finds nothing, like a host that lacks
// the method.
#pragma once

#include <functional>

#include "app/HostBridge.h"

class WebHostBridge : public HostBridge {
public:
    // `showExitDialog` runs when the game asks whether to quit (the host shows the
    // overlay and holds the game still until an answer).
    explicit WebHostBridge(std::function<void()> showExitDialog) : showExitDialog_(std::move(showExitDialog)) {}

    std::optional<Method> findStaticMethod(const std::string& classPath, const std::string& name,
                                           const std::string& signature) override;

private:
    std::function<void()> showExitDialog_;
};
