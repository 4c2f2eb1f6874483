// Compile-time stand-in for the platform class (never shipped): only what our code uses.
package javax.microedition.khronos.egl;

public abstract class EGLConfig {}
