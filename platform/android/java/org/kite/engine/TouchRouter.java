// Turns one pointer event of the Android view (its masked action, the index of the
// pointer it concerns, and every pointer's id and position) into the engine's touch
// natives: a finger going down or up is its own began or ended; moves and a cancel carry
// every pointer still down. Positions are clamped to the drawing surface, so a finger
// that slides off the edge keeps the tool at the edge. Needs no Android class: the
// activity copies the numbers out of its MotionEvent.
package org.kite.engine;

public final class TouchRouter {
    // The values of android.view.MotionEvent's masked actions.
    public static final int ACTION_DOWN = 0;
    public static final int ACTION_UP = 1;
    public static final int ACTION_MOVE = 2;
    public static final int ACTION_CANCEL = 3;
    public static final int ACTION_POINTER_DOWN = 5;
    public static final int ACTION_POINTER_UP = 6;

    /** Where the touches go: the natives on the rendering thread, or a test's record. */
    public interface Sink {
        void began(int id, float x, float y);
        void ended(int id, float x, float y);
        void moved(int[] ids, float[] xs, float[] ys);
        void cancelled(int[] ids, float[] xs, float[] ys);
    }

    private TouchRouter() {}

    private static float clamp(float v, int size) {
        if (!(v >= 0)) return 0;  // NaN too
        return Math.min(v, Math.max(0, size - 1));
    }

    /**
     * Routes one event; `ids`, `xs` and `ys` hold every pointer of the event (the same
     * count). Other actions (hover, scroll) are ignored. Returns whether it was a touch.
     */
    public static boolean route(int action, int actionIndex, int[] ids, float[] xs, float[] ys, int width,
                                int height, Sink sink) {
        int n = Math.min(ids.length, Math.min(xs.length, ys.length));
        float[] cx = new float[n];
        float[] cy = new float[n];
        for (int i = 0; i < n; i++) {
            cx[i] = clamp(xs[i], width);
            cy[i] = clamp(ys[i], height);
        }
        switch (action) {
            case ACTION_DOWN:
            case ACTION_POINTER_DOWN:
                if (actionIndex < 0 || actionIndex >= n) return false;
                sink.began(ids[actionIndex], cx[actionIndex], cy[actionIndex]);
                return true;
            case ACTION_UP:
            case ACTION_POINTER_UP:
                if (actionIndex < 0 || actionIndex >= n) return false;
                sink.ended(ids[actionIndex], cx[actionIndex], cy[actionIndex]);
                return true;
            case ACTION_MOVE:
                if (n == 0) return false;
                sink.moved(java.util.Arrays.copyOf(ids, n), cx, cy);
                return true;
            case ACTION_CANCEL:
                if (n == 0) return false;
                sink.cancelled(java.util.Arrays.copyOf(ids, n), cx, cy);
                return true;
            default:
                return false;
        }
    }
}
