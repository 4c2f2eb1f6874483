// The host bridge over JNI: static methods of the host's Java classes, looked up through
// the class loader cached when the library was loaded, so calls work from the rendering
// thread too. A found "openURL" of the engine's activity class first shows the parents'
// gate natively (LinkGate.h) and makes the JNI call only once the gate is passed.
#pragma once

#include <jni.h>

#include "app/HostBridge.h"

class JniHostBridge : public HostBridge {
public:
    explicit JniHostBridge(JavaVM* vm) : vm_(vm) {}
    std::optional<Method> findStaticMethod(const std::string& classPath, const std::string& name,
                                           const std::string& signature) override;

    // Remembers the class loader of `anchorClass` (a class of ours) for later look-ups.
    static void cacheClassLoader(JNIEnv* env, jclass anchorClass);

private:
    JavaVM* vm_;
};

// The calling thread's JNIEnv, attaching the thread when it is not attached yet.
JNIEnv* currentEnv(JavaVM* vm);
