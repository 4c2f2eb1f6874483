// Stand-in for the host's sound class: records every call the natives make, answers
// playEffect with ids of its own, and can be told to throw from its next call, as a
// sound device that went away would.
package org.kite.engine;

import java.util.ArrayList;
import java.util.List;

public final class KiteAudio {
    public static final List<String> calls = new ArrayList<>();
    public static boolean throwNext = false;
    private static int nextId = 100;

    private static void record(String call) {
        calls.add(call);
        if (throwNext) {
            throwNext = false;
            throw new IllegalStateException("the sound device went away");
        }
    }

    public static void playMusic(String path, boolean loop) { record("playMusic " + path + " " + loop); }
    public static void stopMusic() { record("stopMusic"); }
    public static void pauseMusic() { record("pauseMusic"); }
    public static void resumeMusic() { record("resumeMusic"); }
    public static void setMusicVolume(float volume) { record("setMusicVolume " + volume); }

    public static int playEffect(String path, boolean loop) {
        record("playEffect " + path + " " + loop);
        return nextId++;
    }

    public static void stopEffect(int id) { record("stopEffect " + id); }
    public static void pauseAllEffects() { record("pauseAllEffects"); }
    public static void resumeAllEffects() { record("resumeAllEffects"); }
    public static void stopAllEffects() { record("stopAllEffects"); }
    public static void preloadEffect(String path) { record("preloadEffect " + path); }
}
