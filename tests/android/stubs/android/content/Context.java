// Compile-time stand-in for the platform class (never shipped): only what our code uses.
package android.content;

public abstract class Context {
    public abstract android.content.res.AssetManager getAssets();
    public abstract Context getApplicationContext();
    public abstract java.io.File getFilesDir();
    public abstract void startActivity(Intent intent);
}
