// The host (the Android activity, the desktop window, or a recorder in tests) is reached
// only through this bridge: look up a static method, fail silently if it is not there,
// otherwise call it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

class HostBridge {
public:
    // A found static method; the argument is the string for "(Ljava/lang/String;)V"
    // methods and empty for "()V" ones.
    using Method = std::function<void(const std::string& argument)>;

    virtual ~HostBridge() = default;
    virtual std::optional<Method> findStaticMethod(const std::string& classPath, const std::string& name,
                                                   const std::string& signature) = 0;
};

// The bridge in use; a recording bridge until a host installs its own.
HostBridge& hostBridge();
void setHostBridge(std::unique_ptr<HostBridge> bridge);

// The host activity classes the scenes call into.
inline constexpr const char* kExitDialogClass = "com/tarnwell/plumora/Plumora";
// The engine's activity class that offers openURL.
inline constexpr const char* kEngineActivityClass = "org/kite/engine/KiteActivity";
