// The Java host's sound: the method look-up at load, one call per engine request, and
// the bookkeeping of which effects still sound.
#include "platform/android/JniAudio.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "platform/android/JniHostBridge.h"

namespace {

// Forwards the engine's music and effect requests to static methods of a Java class through JNI.
// create() resolves the class and its method ids first, and the request methods then call through
// those stored ids. Each request fetches a JNIEnv, skips the Java call when there is none, and
// otherwise ends in exceptionCleared(), since JNI does not allow ordinary calls while an exception
// is pending. The effect methods also share sounding_ and oneShots_, which have to change
// together.
constexpr const char* kAudioClass = "org/kite/engine/KiteAudio";

// One row of the look-up table in create(): `id` points at the slot to fill, and `signature` is
// the JNI descriptor that must match the Java method exactly.
struct MethodSpec {
    jmethodID* id;
    const char* name;
    const char* signature;
};

}  // namespace

std::unique_ptr<JniAudio> JniAudio::create(JavaVM* vm, JNIEnv* env) {
    jclass found = env->FindClass(kAudioClass);
    if (env->ExceptionCheck() || !found) {
        env->ExceptionClear();
        kite::logError("audio: no host class org.kite.engine.KiteAudio; the game plays without sound");
        return nullptr;
    }
    Methods m{};
    // The rows point into `m`, so the loop below fills it in place.
    const MethodSpec specs[] = {
        {&m.playMusic, "playMusic", "(Ljava/lang/String;Z)V"},
        {&m.stopMusic, "stopMusic", "()V"},
        {&m.pauseMusic, "pauseMusic", "()V"},
        {&m.resumeMusic, "resumeMusic", "()V"},
        {&m.setMusicVolume, "setMusicVolume", "(F)V"},
        {&m.playEffect, "playEffect", "(Ljava/lang/String;Z)I"},
        {&m.stopEffect, "stopEffect", "(I)V"},
        {&m.pauseAllEffects, "pauseAllEffects", "()V"},
        {&m.resumeAllEffects, "resumeAllEffects", "()V"},
        {&m.stopAllEffects, "stopAllEffects", "()V"},
        {&m.preloadEffect, "preloadEffect", "(Ljava/lang/String;)V"},
    };
    // Gathers all the failed look-ups so that one log line names them together, such as
    // "stopMusic()V, stopEffect(I)V".
    std::string missing;
    for (const MethodSpec& spec : specs) {
        *spec.id = env->GetStaticMethodID(found, spec.name, spec.signature);
        if (env->ExceptionCheck() || !*spec.id) {
            env->ExceptionClear();
            missing += std::string(missing.empty() ? "" : ", ") + spec.name + spec.signature;
        }
    }
    // toString is optional: without it `describe` stays null and exceptionCleared() logs a generic
    // text instead.
    jclass object = env->FindClass("java/lang/Object");
    m.describe = object ? env->GetMethodID(object, "toString", "()Ljava/lang/String;") : nullptr;
    env->ExceptionClear();
    if (object) env->DeleteLocalRef(object);
    if (!missing.empty()) {
        env->DeleteLocalRef(found);
        kite::logError("audio: org.kite.engine.KiteAudio lacks %s; the game plays without sound", missing.c_str());
        return nullptr;
    }
    // A local reference ends with the native call that made it. The global one outlives it and
    // keeps the class loaded, which keeps the method ids valid.
    auto held = static_cast<jclass>(env->NewGlobalRef(found));
    env->DeleteLocalRef(found);
    // The constructor is private, so std::make_unique could not reach it.
    return std::unique_ptr<JniAudio>(new JniAudio(vm, held, m));
}

JniAudio::~JniAudio() {
    if (JNIEnv* e = env()) e->DeleteGlobalRef(class_);
}

JNIEnv* JniAudio::env() const { return currentEnv(vm_); }

// Takes hold of the throwable and clears the exception before calling toString, which must not run
// with one pending. toString may throw as well; that second exception is cleared and the generic
// text stays.
bool JniAudio::exceptionCleared(JNIEnv* e, const char* name) const {
    if (!e->ExceptionCheck()) return false;
    jthrowable thrown = e->ExceptionOccurred();
    e->ExceptionClear();
    std::string text = "an exception";
    if (thrown && methods_.describe) {
        auto described = static_cast<jstring>(e->CallObjectMethod(thrown, methods_.describe));
        if (e->ExceptionCheck()) {
            e->ExceptionClear();
        } else if (described) {
            if (const char* chars = e->GetStringUTFChars(described, nullptr)) {
                text = chars;
                e->ReleaseStringUTFChars(described, chars);
            }
            e->DeleteLocalRef(described);
        }
    }
    if (thrown) e->DeleteLocalRef(thrown);
    kite::logError("audio: KiteAudio.%s threw %s", name, text.c_str());
    return true;
}

void JniAudio::call(const char* name, jmethodID method) {
    JNIEnv* e = env();
    if (!e) return;
    e->CallStaticVoidMethod(class_, method);
    exceptionCleared(e, name);
}

void JniAudio::backendPlayMusic(const std::string& path, bool loop) {
    JNIEnv* e = env();
    if (!e) return;
    jstring text = e->NewStringUTF(path.c_str());
    // A failed NewStringUTF returns null, so there is no reference to release on this path.
    if (exceptionCleared(e, "playMusic") || !text) return;
    e->CallStaticVoidMethod(class_, methods_.playMusic, text, jboolean(loop ? JNI_TRUE : JNI_FALSE));
    exceptionCleared(e, "playMusic");
    e->DeleteLocalRef(text);
}

void JniAudio::backendStopMusic() { call("stopMusic", methods_.stopMusic); }
void JniAudio::backendPauseMusic() { call("pauseMusic", methods_.pauseMusic); }
void JniAudio::backendResumeMusic() { call("resumeMusic", methods_.resumeMusic); }

void JniAudio::backendMusicVolume(float volume) {
    JNIEnv* e = env();
    if (!e) return;
    e->CallStaticVoidMethod(class_, methods_.setMusicVolume, jfloat(volume));
    exceptionCleared(e, "setMusicVolume");
}

bool JniAudio::backendPlayEffect(unsigned id, const std::string& path, bool loop) {
    JNIEnv* e = env();
    if (!e) return false;
    jstring text = e->NewStringUTF(path.c_str());
    if (exceptionCleared(e, "playEffect") || !text) return false;
    jint hostId = e->CallStaticIntMethod(class_, methods_.playEffect, text, jboolean(loop ? JNI_TRUE : JNI_FALSE));
    // Kept in a flag so that `text` is released on both outcomes. After a throw, `hostId` holds no
    // usable answer.
    bool threw = exceptionCleared(e, "playEffect");
    e->DeleteLocalRef(text);
    // The host answers 0 for a sound it could not play (and has said why).
    if (threw || hostId == 0) return false;
    sounding_[id] = {hostId, loop};
    // Loops stay out of the queue because they do not end by themselves; they count as sounding
    // until stopped.
    if (!loop) {
        oneShots_.push_back(id);
        // With kHostStreams at 16, the 17th queued one-shot pushes out the oldest, and
        // backendEffectActive() then answers false for that id.
        if (oneShots_.size() > kHostStreams) {
            sounding_.erase(oneShots_.front());
            oneShots_.pop_front();
        }
    }
    return true;
}

// An id that is unknown or already pushed out of the queue is ignored, without a host call.
void JniAudio::backendStopEffect(unsigned id) {
    auto it = sounding_.find(id);
    if (it == sounding_.end()) return;
    // Copied because erasing the entry invalidates `it`.
    const jint hostId = it->second.hostId;
    // The find relies on each one-shot in sounding_ also being in oneShots_; erasing end() would
    // be undefined.
    if (!it->second.loop) oneShots_.erase(std::find(oneShots_.begin(), oneShots_.end(), id));
    sounding_.erase(it);
    JNIEnv* e = env();
    if (!e) return;
    e->CallStaticVoidMethod(class_, methods_.stopEffect, hostId);
    exceptionCleared(e, "stopEffect");
}

// The host pauses only what sounds and resumes only what it paused, as the front end
// asks, so each whole set is one call whatever ids it holds.
void JniAudio::backendPauseEffects(const std::vector<unsigned>&) { call("pauseAllEffects", methods_.pauseAllEffects); }

void JniAudio::backendResumeEffects(const std::vector<unsigned>&) {
    call("resumeAllEffects", methods_.resumeAllEffects);
}

void JniAudio::backendStopEffects(const std::vector<unsigned>&) {
    // Cleared before the host call, so the ids stop counting as sounding even when no JNIEnv is
    // available.
    sounding_.clear();
    oneShots_.clear();
    call("stopAllEffects", methods_.stopAllEffects);
}

void JniAudio::preloadEffect(const std::string& path) {
    JNIEnv* e = env();
    if (!e) return;
    jstring text = e->NewStringUTF(path.c_str());
    if (exceptionCleared(e, "preloadEffect") || !text) return;
    e->CallStaticVoidMethod(class_, methods_.preloadEffect, text);
    exceptionCleared(e, "preloadEffect");
    e->DeleteLocalRef(text);
}
