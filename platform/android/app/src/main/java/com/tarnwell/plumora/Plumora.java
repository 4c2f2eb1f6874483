// The game's activity. The natives ask it for the exit dialog when the back key is
// pressed on a scene that offers one.
package com.tarnwell.plumora;

import android.app.AlertDialog;
import android.content.DialogInterface;
import org.kite.engine.KiteActivity;

public final class Plumora extends KiteActivity {
    /** Called on the rendering thread; the dialog is shown on the UI thread. */
    public static void showExitDialog() {
        final KiteActivity activity = current();
        if (activity == null) return;
        activity.runOnUiThread(new Runnable() {
            @Override
            public void run() {
                new AlertDialog.Builder(activity)
                        .setTitle("Plumora")
                        .setMessage("Do you want to quit the game?")
                        .setNegativeButton("Keep playing", null)
                        .setPositiveButton("Quit", new DialogInterface.OnClickListener() {
                            @Override
                            public void onClick(DialogInterface dialog, int which) {
                                activity.finish();
                            }
                        })
                        .show();
            }
        });
    }
}
