// Stand-in for the engine's host activity: records the links it was asked to open.
package org.kite.engine;

import java.util.ArrayList;
import java.util.List;

public final class KiteActivity {
    public static final List<String> openedUrls = new ArrayList<>();

    public static void openURL(String url) {
        openedUrls.add(url);
    }
}
