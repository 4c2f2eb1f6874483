// Compile-time stand-in for the platform class (never shipped): only what our code uses.
package android.content;

public class ActivityNotFoundException extends RuntimeException {
    private static final long serialVersionUID = 1L;
}
