// The library-load hook, called the way a virtual machine calls it, with a VM that
// offers no environment (so nothing but the version hand-back can happen).
#include <dlfcn.h>
#include <jni.h>

#include <gtest/gtest.h>

namespace {

jint detachedGetEnv(JavaVM*, void** env, jint) {
    *env = nullptr;
    return JNI_EDETACHED;
}

}  // namespace

TEST(JniLoad, HandsBackNativeInterfaceVersion14) {
    void* lib = dlopen(PLUMORA_JNI_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    using OnLoad = jint (*)(JavaVM*, void*);
    auto onLoad = reinterpret_cast<OnLoad>(dlsym(lib, "JNI_OnLoad"));
    ASSERT_NE(onLoad, nullptr);

    JNIInvokeInterface_ functions{};
    functions.GetEnv = detachedGetEnv;
    JavaVM vm{&functions};
    EXPECT_EQ(onLoad(&vm, nullptr), 0x10004);
    dlclose(lib);
}
