// Stand-in for a host activity that offers no exit dialog: the look-up must fail quietly.
package com.tarnwell.plumora;

public final class Plumora {
    public static int exitDialogCalls = 0;
}
