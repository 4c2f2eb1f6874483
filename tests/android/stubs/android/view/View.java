// Compile-time stand-in for the platform class (never shipped): only what our code uses.
package android.view;

public class View {
    public View(android.content.Context context) {}
    public final int getWidth() { return 0; }
    public final int getHeight() { return 0; }
}
