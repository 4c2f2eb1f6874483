// Compile-time stand-in for the platform class (never shipped): only what our code uses.
package android.view;

public final class MotionEvent {
    public final int getPointerCount() { return 0; }
    public final int getPointerId(int pointerIndex) { return 0; }
    public final float getX(int pointerIndex) { return 0; }
    public final float getY(int pointerIndex) { return 0; }
    public final int getActionMasked() { return 0; }
    public final int getActionIndex() { return 0; }
}
