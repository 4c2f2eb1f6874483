// The Android native library's entry points: the library-load hook and the natives of
// org.kite.engine.KiteRenderer. Everything but JNI_OnLoad runs on the rendering thread.
//
// Game time follows the monotonic clock: each rendered frame runs as many 1/60 s steps
// as real time calls for (none or several on displays faster or slower than 60 Hz, at
// most a few after a stall) and then draws once. A test harness that calls the natives
// faster than real time sets PLUMORA_STEP_PER_FRAME=1 to get exactly one step per frame.
//
// Sound goes through the host's org.kite.engine.KiteAudio (JniAudio.h), set up when the
// library loads; pictures and files come from the APK's asset manager once the activity
// hands it over (nativeSetAssetManager), or from a folder (nativeSetAssetRoot, for test
// harnesses).
#include <android/asset_manager_jni.h>
#include <jni.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "app/LinkGate.h"
#include "engine/assets/AssetRoot.h"
#include "engine/assets/Texture.h"
#include "engine/base/JobRunner.h"
#include "engine/automation/EventLog.h"
#include "engine/base/FixedStepClock.h"
#include "engine/director/Director.h"
#include "engine/base/Log.h"
#include "engine/render/NullRenderer.h"
#include "platform/android/ApkAssetSource.h"
#include "platform/android/JniAudio.h"
#include "platform/android/JniHostBridge.h"
#include "scenes/GameScenes.h"
#ifdef PLUMORA_JNI_GLES2
#include "engine/render/gles2/EglSurfaceAge.h"
#include "engine/render/gles2/Gles2Renderer.h"
#endif

namespace {

constexpr jint kNativeInterfaceVersion = 0x10004;  // JNI 1.4
constexpr jint kAndroidBackKey = 4;                // KeyEvent.KEYCODE_BACK
constexpr const char* kRendererClass = "org/kite/engine/KiteRenderer";
// A harness's frame of chosen steps: as many as a real frame may catch up on, at most.
constexpr int kMostDebugSteps = 10;

// Rendering-thread state of the frame loop.
kite::FixedStepClock& frameClock() {
    static kite::FixedStepClock clock;
    return clock;
}
bool& stepPerFrame() {
    static bool fixed = false;
    return fixed;
}

bool envFlag(const char* name) {
    const char* value = std::getenv(name);
    return value && *value == '1';
}

// Before a frame: how old the surface GLSurfaceView gives us is, where the device says
// (most do), so the renderer redraws only what changed since; GLSurfaceView swaps after.
void tellSurfaceAge() {
#ifdef PLUMORA_JNI_GLES2
    static EGLDisplay checked = EGL_NO_DISPLAY;
    static bool offered = false;
    const EGLDisplay display = eglGetCurrentDisplay();
    if (display != checked) {
        checked = display;
        offered = kite::eglOffersBufferAge(display);
    }
    if (kite::Renderer* renderer = kite::director().renderer())
        renderer->setSurfaceAge(offered ? kite::currentEglSurfaceAge() : 0);
#endif
}

std::string toString(JNIEnv* env, jstring s) {
    if (!s) return {};
    const char* chars = env->GetStringUTFChars(s, nullptr);
    if (!chars) return {};
    std::string out(chars);
    env->ReleaseStringUTFChars(s, chars);
    return out;
}

std::vector<kite::Touch> touchesFrom(JNIEnv* env, jintArray ids, jfloatArray xs, jfloatArray ys) {
    std::vector<kite::Touch> touches;
    if (!ids || !xs || !ys) return touches;
    jsize n = env->GetArrayLength(ids);
    if (env->GetArrayLength(xs) < n || env->GetArrayLength(ys) < n) return touches;
    std::vector<jint> id(n);
    std::vector<jfloat> x(n), y(n);
    env->GetIntArrayRegion(ids, 0, n, id.data());
    env->GetFloatArrayRegion(xs, 0, n, x.data());
    env->GetFloatArrayRegion(ys, 0, n, y.data());
    for (jsize i = 0; i < n; ++i) touches.push_back({int(id[i]), {float(x[i]), float(y[i])}});
    return touches;
}

std::unique_ptr<kite::Renderer> makeRenderer() {
#ifdef PLUMORA_JNI_GLES2
    return std::make_unique<kite::Gles2Renderer>();
#else
    return std::make_unique<kite::NullRenderer>();
#endif
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) == JNI_OK) {
        if (jclass anchor = env->FindClass(kRendererClass)) {
            JniHostBridge::cacheClassLoader(env, anchor);
            env->DeleteLocalRef(anchor);
        } else {
            env->ExceptionClear();
        }
    }
    // Keeping the event log in memory is for test harnesses only.
    if (envFlag("PLUMORA_EVENT_LOG_CAPTURE")) kite::eventLog().setCapture(true);
    setHostBridge(std::make_unique<JniHostBridge>(vm));
    // Without the host's sound class the recording backend stays: the game plays silently.
    if (env)
        if (std::unique_ptr<JniAudio> sound = JniAudio::create(vm, env)) kite::director().setAudio(std::move(sound));
    stepPerFrame() = envFlag("PLUMORA_STEP_PER_FRAME");
    // A device has no --seed: every launch draws its gates afresh.
    seedParentalGateFromSystem();
    gameScenes().registerScenes();
    return kNativeInterfaceVersion;
}

JNIEXPORT void JNICALL Java_org_kite_engine_KiteRenderer_nativeInit(JNIEnv*, jclass, jint width, jint height) {
    kite::Director& director = kite::director();
    if (!director.hasView() && !director.renderer()) director.setRenderer(makeRenderer());
    // The next scene's pictures decode on workers while the current one plays.
    if (!director.hasView()) kite::textureCache().setPrefetchRunner(std::make_shared<kite::WorkerPool>());
    rendererInit(width, height);
}

JNIEXPORT void JNICALL Java_org_kite_engine_KiteRenderer_nativeRender(JNIEnv*, jclass) {
    kite::FixedStepClock& clock = frameClock();
    int steps = stepPerFrame() ? 1 : clock.advance(std::chrono::steady_clock::now().time_since_epoch());
    // Every frame is drawn once, stepped or not.
    tellSurfaceAge();
    kite::director().runFrame(steps, clock.stepSeconds());
}

JNIEXPORT void JNICALL Java_org_kite_engine_KiteRenderer_nativeRenderSteps(JNIEnv*, jclass, jint steps) {
    tellSurfaceAge();
    kite::director().runFrame(std::clamp(int(steps), 0, kMostDebugSteps), frameClock().stepSeconds());
}

JNIEXPORT jintArray JNICALL Java_org_kite_engine_KiteRenderer_nativeFrameCounts(JNIEnv* env, jclass) {
    auto* counting = dynamic_cast<kite::NullRenderer*>(kite::director().renderer());
    if (!counting) return nullptr;
    jintArray out = env->NewIntArray(3);
    if (!out) return nullptr;
    const jint counts[3] = {jint(kite::director().tickCount()), jint(counting->framesRendered()),
                            jint(counting->textureReloads())};
    env->SetIntArrayRegion(out, 0, 3, counts);
    return out;
}

JNIEXPORT void JNICALL Java_org_kite_engine_KiteRenderer_nativeResize(JNIEnv*, jclass, jint width, jint height) {
    if (kite::director().hasView()) kite::director().setFrameSize({float(width), float(height)});
}

JNIEXPORT void JNICALL Java_org_kite_engine_KiteRenderer_nativeTouchesBegin(JNIEnv*, jclass, jint id, jfloat x,
                                                                           jfloat y) {
    kite::director().touchesBegan({{int(id), {float(x), float(y)}}});
}

JNIEXPORT void JNICALL Java_org_kite_engine_KiteRenderer_nativeTouchesEnd(JNIEnv*, jclass, jint id, jfloat x,
                                                                         jfloat y) {
    kite::director().touchesEnded({{int(id), {float(x), float(y)}}});
}

JNIEXPORT void JNICALL Java_org_kite_engine_KiteRenderer_nativeTouchesMove(JNIEnv* env, jclass, jintArray ids,
                                                                          jfloatArray xs, jfloatArray ys) {
    auto touches = touchesFrom(env, ids, xs, ys);
    if (!touches.empty()) kite::director().touchesMoved(std::move(touches));
}

JNIEXPORT void JNICALL Java_org_kite_engine_KiteRenderer_nativeTouchesCancel(JNIEnv* env, jclass, jintArray ids,
                                                                            jfloatArray xs, jfloatArray ys) {
    auto touches = touchesFrom(env, ids, xs, ys);
    if (!touches.empty()) kite::director().touchesCancelled(std::move(touches));
}

JNIEXPORT jboolean JNICALL Java_org_kite_engine_KiteRenderer_nativeKeyDown(JNIEnv*, jclass, jint keyCode) {
    if (keyCode != kAndroidBackKey) return JNI_FALSE;
    kite::director().backKey();
    return JNI_TRUE;
}

JNIEXPORT void JNICALL Java_org_kite_engine_KiteRenderer_nativeOnPause(JNIEnv*, jclass) {
    enterBackground();
}

JNIEXPORT void JNICALL Java_org_kite_engine_KiteRenderer_nativeOnResume(JNIEnv*, jclass) {
    // The time spent paused is not game time.
    frameClock().reset();
    enterForeground();
}

JNIEXPORT void JNICALL Java_org_kite_engine_KiteRenderer_nativeSetAssetRoot(JNIEnv* env, jclass, jstring path) {
    kite::assets().setRoot(toString(env, path));
}

JNIEXPORT void JNICALL Java_org_kite_engine_KiteRenderer_nativeSetAssetManager(JNIEnv* env, jclass,
                                                                              jobject manager) {
    // The Java object must outlive every read through it. A manager handed over earlier
    // stays referenced too: a decode-ahead worker may still be reading through it.
    static jobject held = nullptr;
    if (!manager) {
        kite::logError("asset: no asset manager was handed over");
        return;
    }
    if (!held || !env->IsSameObject(held, manager)) held = env->NewGlobalRef(manager);
    AAssetManager* native = held ? AAssetManager_fromJava(env, held) : nullptr;
    if (!native) {
        kite::logError("asset: the asset manager has no native side; pictures stay where they were");
        return;
    }
    kite::assets().setSource(std::make_shared<ApkAssetSource>(native));
}

JNIEXPORT void JNICALL Java_org_kite_engine_KiteRenderer_nativeSetDataDir(JNIEnv* env, jclass, jstring path) {
    // The parents' settings are read from there at once.
    setDataFolder(toString(env, path));
}

JNIEXPORT jfloatArray JNICALL Java_org_kite_engine_KiteRenderer_nativeNodeCentre(JNIEnv* env, jclass,
                                                                                 jstring name) {
    // Overlay first, as gesture scripts look nodes up.
    kite::Director& director = kite::director();
    std::string wanted = toString(env, name);
    kite::Node* node = director.overlay() ? director.overlay()->findByName(wanted) : nullptr;
    if (!node && director.runningScene()) node = director.runningScene()->findByName(wanted);
    if (!node) return nullptr;
    kite::Rect box = node->nodeToWorldTransform().applyToRect({{0, 0}, node->contentSize()});
    kite::Vec2 view = director.convertToView(box.center());
    jfloatArray out = env->NewFloatArray(2);
    if (!out) return nullptr;
    const jfloat xy[2] = {view.x, view.y};
    env->SetFloatArrayRegion(out, 0, 2, xy);
    return out;
}

JNIEXPORT jstring JNICALL Java_org_kite_engine_KiteRenderer_nativeEventLog(JNIEnv* env, jclass) {
    std::string all;
    for (const std::string& line : kite::eventLog().lines()) all += line + "\n";
    return env->NewStringUTF(all.c_str());
}

}  // extern "C"
