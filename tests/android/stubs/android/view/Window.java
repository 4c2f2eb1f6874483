// Compile-time stand-in for the platform class (never shipped): only what our code uses.
package android.view;

public abstract class Window {
    public static final int FEATURE_NO_TITLE = 1;
    public void setFlags(int flags, int mask) {}
    public void addFlags(int flags) {}
}
