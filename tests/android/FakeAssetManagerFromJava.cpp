// The double's AAssetManager_fromJava, apart from the rest so the host tests that do not
// need a JVM build without jni.h. It ignores the Java object and serves the folder
// named by PLUMORA_FAKE_APK_ASSETS (null when that is not set).
#include <android/asset_manager_jni.h>

#include <cstdlib>

#include "tests/android/FakeAssetManager.h"

extern "C" AAssetManager* AAssetManager_fromJava(JNIEnv*, jobject) {
    static AAssetManager* fromEnvironment = [] {
        const char* folder = std::getenv("PLUMORA_FAKE_APK_ASSETS");
        return folder ? fakeassets::serve(folder) : nullptr;
    }();
    return fromEnvironment;
}
