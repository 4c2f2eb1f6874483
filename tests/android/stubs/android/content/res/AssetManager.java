// Compile-time stand-in for the platform class (never shipped): only what our code uses.
package android.content.res;

public class AssetManager {
    public final AssetFileDescriptor openFd(String fileName) throws java.io.IOException {
        throw new java.io.FileNotFoundException(fileName);
    }
}
