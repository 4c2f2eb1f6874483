// Compile-time stand-in for the platform class (never shipped): only what our code uses.
package android.app;

public class Activity extends android.content.Context {
    protected void onCreate(android.os.Bundle savedInstanceState) {}
    protected void onPause() {}
    protected void onResume() {}
    protected void onDestroy() {}
    public boolean onTouchEvent(android.view.MotionEvent event) { return false; }
    public boolean onKeyDown(int keyCode, android.view.KeyEvent event) { return false; }
    public final boolean requestWindowFeature(int featureId) { return true; }
    public android.view.Window getWindow() { return null; }
    public void setContentView(android.view.View view) {}
    public final void runOnUiThread(Runnable action) {}
    public void finish() {}
    @Override public android.content.res.AssetManager getAssets() { return null; }
    @Override public android.content.Context getApplicationContext() { return this; }
    @Override public java.io.File getFilesDir() { return null; }
    @Override public void startActivity(android.content.Intent intent) {}
}
