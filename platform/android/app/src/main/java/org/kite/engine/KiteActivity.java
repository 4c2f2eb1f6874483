// The engine's host activity: a full-screen GL surface that keeps its EGL context over
// a pause when the device lets it, every pointer's touches, the back key, pause and
// resume, all handed to the native library on the rendering thread. It also opens web
// pages for the natives (openURL), which call it only once the parents' gate in front
// of every link has been passed.
package org.kite.engine;

import android.app.Activity;
import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.net.Uri;
import android.opengl.GLSurfaceView;
import android.os.Bundle;
import android.util.Log;
import android.view.KeyEvent;
import android.view.MotionEvent;
import android.view.Window;
import android.view.WindowManager;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

public class KiteActivity extends Activity {
    private static final String TAG = "KiteActivity";
    private static KiteActivity current;

    private GLSurfaceView surface;

    /** The activity on screen, for the host calls the natives make. */
    protected static synchronized KiteActivity current() {
        return current;
    }

    private static synchronized void setCurrent(KiteActivity activity) {
        current = activity;
    }

    // The natives, called on the rendering thread.
    private static final TouchRouter.Sink NATIVE_TOUCHES = new TouchRouter.Sink() {
        @Override
        public void began(int id, float x, float y) {
            KiteRenderer.nativeTouchesBegin(id, x, y);
        }

        @Override
        public void ended(int id, float x, float y) {
            KiteRenderer.nativeTouchesEnd(id, x, y);
        }

        @Override
        public void moved(int[] ids, float[] xs, float[] ys) {
            KiteRenderer.nativeTouchesMove(ids, xs, ys);
        }

        @Override
        public void cancelled(int[] ids, float[] xs, float[] ys) {
            KiteRenderer.nativeTouchesCancel(ids, xs, ys);
        }
    };

    // onSurfaceCreated means a new EGL context: the natives reload what the old one held.
    private static final class SurfaceRenderer implements GLSurfaceView.Renderer {
        private boolean freshContext = false;

        @Override
        public void onSurfaceCreated(GL10 unused, EGLConfig config) {
            freshContext = true;
        }

        @Override
        public void onSurfaceChanged(GL10 unused, int width, int height) {
            if (freshContext) {
                freshContext = false;
                KiteRenderer.nativeInit(width, height);
            } else {
                KiteRenderer.nativeResize(width, height);
            }
        }

        @Override
        public void onDrawFrame(GL10 unused) {
            KiteRenderer.nativeRender();
        }
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        requestWindowFeature(Window.FEATURE_NO_TITLE);
        getWindow().setFlags(WindowManager.LayoutParams.FLAG_FULLSCREEN, WindowManager.LayoutParams.FLAG_FULLSCREEN);
        getWindow().addFlags(WindowManager.LayoutParams.FLAG_KEEP_SCREEN_ON);

        // Before the rendering thread starts: it reads through these from its first frame.
        System.loadLibrary("plumora_jni");
        KiteAudio.init(getApplicationContext());
        KiteRenderer.nativeSetAssetManager(getAssets());
        KiteRenderer.nativeSetDataDir(getFilesDir().getAbsolutePath());

        surface = new GLSurfaceView(this);
        surface.setEGLContextClientVersion(2);
        surface.setPreserveEGLContextOnPause(true);
        surface.setRenderer(new SurfaceRenderer());
        setContentView(surface);
        setCurrent(this);
    }

    @Override
    public boolean onTouchEvent(MotionEvent event) {
        final int n = event.getPointerCount();
        final int[] ids = new int[n];
        final float[] xs = new float[n];
        final float[] ys = new float[n];
        for (int i = 0; i < n; i++) {
            ids[i] = event.getPointerId(i);
            xs[i] = event.getX(i);
            ys[i] = event.getY(i);
        }
        final int action = event.getActionMasked();
        final int index = event.getActionIndex();
        final int width = surface.getWidth();
        final int height = surface.getHeight();
        surface.queueEvent(new Runnable() {
            @Override
            public void run() {
                TouchRouter.route(action, index, ids, xs, ys, width, height, NATIVE_TOUCHES);
            }
        });
        return true;
    }

    @Override
    public boolean onKeyDown(final int keyCode, KeyEvent event) {
        if (keyCode != KeyEvent.KEYCODE_BACK) return super.onKeyDown(keyCode, event);
        // The game decides what the back key does (the exit dialog, or closing the gate).
        surface.queueEvent(new Runnable() {
            @Override
            public void run() {
                KiteRenderer.nativeKeyDown(keyCode);
            }
        });
        return true;
    }

    @Override
    protected void onPause() {
        super.onPause();
        surface.queueEvent(new Runnable() {
            @Override
            public void run() {
                KiteRenderer.nativeOnPause();
            }
        });
        surface.onPause();
    }

    @Override
    protected void onResume() {
        super.onResume();
        surface.onResume();
        surface.queueEvent(new Runnable() {
            @Override
            public void run() {
                KiteRenderer.nativeOnResume();
            }
        });
    }

    @Override
    protected void onDestroy() {
        synchronized (KiteActivity.class) {
            if (current == this) current = null;
        }
        super.onDestroy();
    }

    /** Opens a web page in the browser; the natives call it behind the parents' gate. */
    public static void openURL(final String url) {
        final KiteActivity activity = current();
        if (activity == null) return;
        activity.runOnUiThread(new Runnable() {
            @Override
            public void run() {
                try {
                    activity.startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse(url)));
                } catch (ActivityNotFoundException e) {
                    Log.e(TAG, "nothing can open " + url);
                }
            }
        });
    }
}
