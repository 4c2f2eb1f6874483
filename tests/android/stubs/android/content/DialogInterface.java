// Compile-time stand-in for the platform class (never shipped): only what our code uses.
package android.content;

public interface DialogInterface {
    interface OnClickListener {
        void onClick(DialogInterface dialog, int which);
    }
}
