// Sound on Android: the engine's Audio backend that plays through the host's Java class
// org.kite.engine.KiteAudio (SoundPool for effects, MediaPlayer for music), since the
// NDK offers no sound headers here. Its static methods are looked up once, when the
// library loads; every call runs on the rendering thread. A Java exception thrown by a
// call is cleared and logged as one `error` line, never left pending.
//
// Effect ids: the engine's ids stay the engine's; the host's own id for each sound (its
// playEffect answer) is kept beside it. A one-shot counts as sounding until it is
// stopped or kHostStreams newer one-shots have started (the host's pool holds no more
// sounds than that at once, so an older one has surely ended), which keeps the list short
// however long the game plays. Pause-all, resume-all and stop-all are single host calls.
#pragma once

#include <jni.h>

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/Audio.h"

class JniAudio : public kite::Audio {
public:
    // As many sounds as KiteAudio's SoundPool plays at once (KiteAudio.MAX_STREAMS).
    static constexpr size_t kHostStreams = 16;

    // The backend, or null after one `error` line when the class or one of its methods
    // is missing (the game then plays silently). `env` is the loading thread's.
    static std::unique_ptr<JniAudio> create(JavaVM* vm, JNIEnv* env);
    ~JniAudio() override;

    // The host loads `path` now, so its first play starts at once.
    void preloadEffect(const std::string& path);

protected:
    void backendPlayMusic(const std::string& path, bool loop) override;
    void backendStopMusic() override;
    void backendMusicVolume(float volume) override;
    void backendPauseMusic() override;
    void backendResumeMusic() override;
    bool backendPlayEffect(unsigned id, const std::string& path, bool loop) override;
    void backendStopEffect(unsigned id) override;
    void backendPauseEffect(unsigned id) override {}
    void backendResumeEffect(unsigned id) override {}
    bool backendEffectActive(unsigned id) const override { return sounding_.count(id) != 0; }
    void backendPauseEffects(const std::vector<unsigned>& ids) override;
    void backendResumeEffects(const std::vector<unsigned>& ids) override;
    void backendStopEffects(const std::vector<unsigned>& ids) override;

private:
    struct Methods {
        jmethodID playMusic, stopMusic, pauseMusic, resumeMusic, setMusicVolume;
        jmethodID playEffect, stopEffect, pauseAllEffects, resumeAllEffects, stopAllEffects, preloadEffect;
        jmethodID describe;  // Object.toString, for the log line of a thrown exception
    };
    struct Sounding {
        jint hostId;
        bool loop;
    };
    JniAudio(JavaVM* vm, jclass hostClass, const Methods& methods)
        : vm_(vm), class_(hostClass), methods_(methods) {}

    // The rendering thread's environment, or null when the thread cannot be attached.
    JNIEnv* env() const;
    void call(const char* name, jmethodID method);
    // Clears a pending exception and logs it; true when there was one.
    bool exceptionCleared(JNIEnv* env, const char* name) const;

    JavaVM* vm_;
    jclass class_;  // global reference
    Methods methods_;
    std::map<unsigned, Sounding> sounding_;  // engine id -> the host's id
    std::deque<unsigned> oneShots_;          // one-shots still counted as sounding, oldest first
};
