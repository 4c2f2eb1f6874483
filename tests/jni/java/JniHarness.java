// Loads libplumora_jni the way the Android app does and drives it through the
// engine's natives, checking what reaches the host classes and the event log.
//
// Arguments: ASSET_DIR MODE, where MODE is "full" (the host has every method) or
// "no-exit-dialog" (run with a Plumora class that lacks showExitDialog).
import com.tarnwell.plumora.Plumora;
import java.util.ArrayList;
import java.util.List;
import org.kite.engine.KiteActivity;
import org.kite.engine.KiteRenderer;

public final class JniHarness {
    private static int passed = 0;
    private static final List<String> failures = new ArrayList<>();

    private static void check(String what, boolean ok) {
        if (ok) {
            passed++;
        } else {
            failures.add(what);
            System.out.println("FAILED: " + what);
        }
    }

    private static int count(String log, String needle) {
        int n = 0;
        for (int i = log.indexOf(needle); i >= 0; i = log.indexOf(needle, i + 1)) n++;
        return n;
    }

    private static void frames(int n) {
        for (int i = 0; i < n; i++) KiteRenderer.nativeRender();
    }

    public static void main(String[] args) {
        String assets = args[0];
        boolean hostHasExitDialog = !args[1].equals("no-exit-dialog");
        System.loadLibrary("plumora_jni");
        KiteRenderer.nativeSetAssetRoot(assets);

        // A 1080 x 1920 surface is 9:16, not 2:3: the design area is stretched to fit.
        final int width = 1080, height = 1920;
        KiteRenderer.nativeInit(width, height);
        frames(2);
        String log = KiteRenderer.nativeEventLog();
        check("first init runs the title scene", log.contains(" scene MainScene"));

        KiteRenderer.nativeInit(width, height);
        frames(1);
        log = KiteRenderer.nativeEventLog();
        check("second init starts no second title", count(log, " scene MainScene") == 1);
        check("second init posts the foreground notification once",
              count(log, "notify event_come_to_foreground") == 1);

        // The back key reaches the host's exit dialog exactly once, or nothing happens.
        check("back key is handled", KiteRenderer.nativeKeyDown(4));
        check("other keys are not", !KiteRenderer.nativeKeyDown(82));
        frames(1);
        if (hostHasExitDialog) {
            check("back key shows the exit dialog once", Plumora.exitDialogCalls == 1);
        } else {
            check("missing exit dialog: nothing called", Plumora.exitDialogCalls == 0);
        }

        // Rate us sits at (.818515, .338458) of the 640 x 960 design area; a touch on it
        // in surface pixels must arrive there and open the store page at once.
        float x = .818515f * width;
        float y = (1 - .338458f) * height;
        KiteRenderer.nativeTouchesBegin(1, x, y);
        frames(1);
        KiteRenderer.nativeTouchesEnd(1, x, y);
        frames(1);
        check("a touch on rate us opens one page", KiteActivity.openedUrls.size() == 1);
        check("the page is a web address",
              KiteActivity.openedUrls.size() == 1 && KiteActivity.openedUrls.get(0).startsWith("https://"));

        KiteRenderer.nativeOnPause();
        KiteRenderer.nativeOnResume();
        log = KiteRenderer.nativeEventLog();
        check("pause pauses the music", log.contains(" music-pause"));
        check("pause pauses the effects", log.contains(" sfx-pause-all"));
        check("resume resumes the music", log.contains(" music-resume"));
        check("resume resumes the effects", log.contains(" sfx-resume-all"));

        System.out.println(passed + " passed, " + failures.size() + " failed");
        System.exit(failures.isEmpty() ? 0 : 1);
    }
}
