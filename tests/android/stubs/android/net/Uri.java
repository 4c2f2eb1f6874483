// Compile-time stand-in for the platform class (never shipped): only what our code uses.
package android.net;

public abstract class Uri {
    public static Uri parse(String uriString) { return null; }
}
