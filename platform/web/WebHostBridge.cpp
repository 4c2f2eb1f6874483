// The web host bridge: the exit dialog overlay, and links behind the parents' gate.
#include "platform/web/WebHostBridge.h"

#include "app/LinkGate.h"
#include "app/LinkOpener.h"
#include "engine/base/Log.h"
#include "platform/web/WebPage.h"

namespace {

// Answers the game's look-ups of host methods by Java-style class, name and signature with
// callables that act on the page. A look-up matches when all three strings agree; the signatures
// are JNI's, "()V" taking nothing and the other one string. The exit method calls the host back,
// while the link method checks the address, then passes it through the parents' gate to a new tab.
constexpr const char* kExitDialogMethod = "showExitDialog";
constexpr const char* kExitDialogSignature = "()V";
constexpr const char* kOpenUrlMethod = "openURL";
constexpr const char* kOpenUrlSignature = "(Ljava/lang/String;)V";

}  // namespace

std::optional<HostBridge::Method> WebHostBridge::findStaticMethod(const std::string& classPath,
                                                                  const std::string& name,
                                                                  const std::string& signature) {
    // The callback is copied into the method, which therefore does not depend on the bridge
    // staying alive.
    if (classPath == kExitDialogClass && name == kExitDialogMethod && signature == kExitDialogSignature)
        return Method([show = showExitDialog_](const std::string&) { show(); });
    if (classPath == kEngineActivityClass && name == kOpenUrlMethod && signature == kOpenUrlSignature) {
        return Method([](const std::string& url) {
            std::string why;
            if (!isWebUrl(url, &why)) {
                kite::logError("link: refused \"%s\": %s", url.c_str(), why.c_str());
                return;
            }
            openBehindParentalGate(url, [](const std::string& checked) {
                kite::log("host: opening %s in a new tab", checked.c_str());
                plumora_open_link(checked.c_str());
            });
        });
    }
    return std::nullopt;
}
