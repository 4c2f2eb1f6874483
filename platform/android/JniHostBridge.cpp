// Host look-ups over JNI. A failed look-up clears the pending Java exception and returns
// nothing, so the scene silently does nothing. Every local reference is released. The
// engine activity's openURL is called only after the parents' gate was passed.
#include "platform/android/JniHostBridge.h"

#include <memory>
#include <string>

#include "app/LinkGate.h"

namespace {

jobject gClassLoader = nullptr;  // global reference
jmethodID gLoadClass = nullptr;

bool clearPendingException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// FindClass first (works on threads the VM started); the cached loader for threads that
// were attached natively, where FindClass only sees system classes.
jclass findClass(JNIEnv* env, const std::string& classPath) {
    jclass cls = env->FindClass(classPath.c_str());
    if (!clearPendingException(env) && cls) return cls;
    if (!gClassLoader || !gLoadClass) return nullptr;
    std::string dotted = classPath;
    for (char& c : dotted)
        if (c == '/') c = '.';
    jstring name = env->NewStringUTF(dotted.c_str());
    if (clearPendingException(env) || !name) return nullptr;
    auto found = static_cast<jclass>(env->CallObjectMethod(gClassLoader, gLoadClass, name));
    env->DeleteLocalRef(name);
    if (clearPendingException(env)) return nullptr;
    return found;
}

bool isLinkMethod(const std::string& classPath, const std::string& name, const std::string& signature) {
    return classPath == kEngineActivityClass && name == "openURL" && signature == "(Ljava/lang/String;)V";
}

}  // namespace

JNIEnv* currentEnv(JavaVM* vm) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) == JNI_OK) return env;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
    return env;
}

void JniHostBridge::cacheClassLoader(JNIEnv* env, jclass anchorClass) {
    jclass classClass = env->FindClass("java/lang/Class");
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    if (clearPendingException(env) || !classClass || !loaderClass) return;
    jmethodID getLoader = env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    jmethodID loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    if (!clearPendingException(env) && getLoader && loadClass) {
        jobject loader = env->CallObjectMethod(anchorClass, getLoader);
        if (!clearPendingException(env) && loader) {
            gClassLoader = env->NewGlobalRef(loader);
            gLoadClass = loadClass;
            env->DeleteLocalRef(loader);
        }
    }
    env->DeleteLocalRef(classClass);
    env->DeleteLocalRef(loaderClass);
}

std::optional<HostBridge::Method> JniHostBridge::findStaticMethod(const std::string& classPath,
                                                                  const std::string& name,
                                                                  const std::string& signature) {
    JNIEnv* env = currentEnv(vm_);
    if (!env) return std::nullopt;
    jclass cls = findClass(env, classPath);
    if (!cls) return std::nullopt;
    jmethodID method = env->GetStaticMethodID(cls, name.c_str(), signature.c_str());
    if (clearPendingException(env) || !method) {
        env->DeleteLocalRef(cls);
        return std::nullopt;
    }
    // The callable keeps the class alive with a global reference and drops it when the
    // scene lets go of the callable; the local reference goes at once.
    JavaVM* vm = vm_;
    std::shared_ptr<_jclass> held(static_cast<jclass>(env->NewGlobalRef(cls)), [vm](jclass global) {
        if (JNIEnv* e = currentEnv(vm)) e->DeleteGlobalRef(global);
    });
    env->DeleteLocalRef(cls);
    bool takesString = signature == "(Ljava/lang/String;)V";
    Method call([vm, held, method, takesString](const std::string& argument) {
        JNIEnv* e = currentEnv(vm);
        if (!e) return;
        if (takesString) {
            // NewStringUTF expects modified UTF-8; URLs are plain ASCII in practice.
            jstring text = e->NewStringUTF(argument.c_str());
            if (clearPendingException(e) || !text) return;
            e->CallStaticVoidMethod(held.get(), method, text);
            e->DeleteLocalRef(text);
        } else {
            e->CallStaticVoidMethod(held.get(), method);
        }
        // A host method that throws must not leave an exception pending in native code.
        clearPendingException(e);
    });
    // The link method runs only once the parents' gate is passed, so the Java side needs
    // no gate of its own. The call keeps its class reference until the gate is decided.
    if (isLinkMethod(classPath, name, signature))
        return Method([call](const std::string& url) { openBehindParentalGate(url, call); });
    return call;
}
