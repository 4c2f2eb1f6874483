// Compile-time stand-in for the platform class (never shipped): only what our code uses.
package android.os;

public final class Bundle {}
