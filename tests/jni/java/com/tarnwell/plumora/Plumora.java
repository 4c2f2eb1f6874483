// Stand-in for the game's Android activity: records the exit-dialog calls.
package com.tarnwell.plumora;

public final class Plumora {
    public static int exitDialogCalls = 0;

    public static void showExitDialog() {
        exitDialogCalls++;
    }
}
