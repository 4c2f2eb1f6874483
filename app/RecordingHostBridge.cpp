// The recording host: answers the game's two host methods by writing event-log lines,
// links only once the parents' gate is passed unless the gate is off.
#include "app/RecordingHostBridge.h"

#include "app/LinkGate.h"
#include "engine/automation/EventLog.h"

namespace {

struct KnownMethod {
    const char* classPath;
    const char* name;
    const char* signature;
    bool takesString;
};

constexpr KnownMethod kKnownMethods[] = {
    {kExitDialogClass, "showExitDialog", "()V", false},
    {kEngineActivityClass, "openURL", "(Ljava/lang/String;)V", true},
};

// All three parts must match exactly, so a known name with another signature is not found and
// gives null.
const KnownMethod* findKnown(const std::string& classPath, const std::string& name, const std::string& signature) {
    for (const KnownMethod& m : kKnownMethods)
        if (classPath == m.classPath && name == m.name && signature == m.signature) return &m;
    return nullptr;
}

}  // namespace

RecordingHostBridge::RecordingHostBridge(std::vector<std::string> missingMethods, Gate gate)
    : missing_(missingMethods.begin(), missingMethods.end()), gate_(gate) {}

std::optional<HostBridge::Method> RecordingHostBridge::findStaticMethod(const std::string& classPath,
                                                                        const std::string& name,
                                                                        const std::string& signature) {
    const KnownMethod* known = findKnown(classPath, name, signature);
    // missing_ is matched on the method name alone, whatever the class. An unknown method and one
    // held back end the same way.
    if (!known || missing_.count(name)) {
        kite::eventLog().add("host-missing", classPath + "." + name);
        return std::nullopt;
    }
    // The closures below hold copies and not `this`, so a Method that has been handed out does not
    // depend on the bridge staying alive.
    std::string method = known->name;
    bool takesString = known->takesString;
    auto record = [method, takesString](const std::string& argument) {
        // An argument passed to a method that takes none is left out of the line: `host
        // showExitDialog`.
        kite::eventLog().add("host", takesString ? method + " " + argument : method);
    };
    // Only links are gated. `record` is handed on as the step to run after the gate, so looking
    // the method up writes nothing by itself.
    if (method == "openURL" && gate_ == Gate::On)
        return Method([record](const std::string& url) { openBehindParentalGate(url, record); });
    return Method(record);
}
