// Compile-time stand-in for the platform class (never shipped): only what our code uses.
package android.view;

public class KeyEvent {
    public static final int KEYCODE_BACK = 4;
}
