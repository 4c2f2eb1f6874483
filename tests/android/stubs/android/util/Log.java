// Compile-time stand-in for the platform class (never shipped): only what our code uses.
package android.util;

public final class Log {
    public static int e(String tag, String msg) { return 0; }
}
