// The engine's host-side entry points into the native library. The Android activity's
// GL renderer calls these on its rendering thread.
package org.kite.engine;

import android.content.res.AssetManager;

public final class KiteRenderer {
    private KiteRenderer() {}

    /**
     * The drawing surface and its GL context were created (first time or again), size in
     * pixels. Again means the old context is gone: the natives reload what it held.
     */
    public static native void nativeInit(int width, int height);
    /** The surface changed size while its GL context lived on. */
    public static native void nativeResize(int width, int height);
    /** One frame: the 1/60 s steps the real time since the last frame calls for, and a draw. */
    public static native void nativeRender();
    public static native void nativeTouchesBegin(int id, float x, float y);
    public static native void nativeTouchesEnd(int id, float x, float y);
    public static native void nativeTouchesMove(int[] ids, float[] xs, float[] ys);
    public static native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys);
    /** Returns true when the key was handled (only the back key is). */
    public static native boolean nativeKeyDown(int keyCode);
    public static native void nativeOnPause();
    public static native void nativeOnResume();

    /** Where pictures, sheets and sounds are read from: the APK's assets. */
    public static native void nativeSetAssetManager(AssetManager manager);
    /** The app's private files folder, where the game keeps the parents' settings. */
    public static native void nativeSetDataDir(String path);

    /**
     * Debug hooks: the folder assets are read from, the event log so far, and the centre
     * of a named node in surface pixels (null when there is none), for test harnesses.
     */
    public static native void nativeSetAssetRoot(String path);
    public static native String nativeEventLog();
    public static native float[] nativeNodeCentre(String name);
    /** One frame of exactly `steps` 1/60 s steps (0 to 10), whatever the clock says. */
    public static native void nativeRenderSteps(int steps);
    /** Ticks so far, frames drawn and texture reloads, with the null renderer; else null. */
    public static native int[] nativeFrameCounts();
}
