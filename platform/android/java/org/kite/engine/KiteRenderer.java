// The engine's host-side entry points into the native library. The Android activity's
// GL renderer calls these on its rendering thread.
package org.kite.engine;

public final class KiteRenderer {
    private KiteRenderer() {}

    /** The drawing surface was created (first time or again), size in pixels. */
    public static native void nativeInit(int width, int height);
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

    /**
     * Debug hooks: the folder assets are read from, the event log so far, and the centre
     * of a named node in surface pixels (null when there is none), for test harnesses.
     */
    public static native void nativeSetAssetRoot(String path);
    public static native String nativeEventLog();
    public static native float[] nativeNodeCentre(String name);
}
