// Loads libplumora_jni the way the Android app does and drives it through the
// engine's natives, checking what reaches the host classes and the event log: links
// reach the Java side only once the native parents' gate has been passed.
//
// Sound reaches the host's KiteAudio (a recording stand-in here), a Java exception from
// it is cleared and logged, and a host without KiteAudio plays silently.
//
// Arguments: ASSET_DIR MODE, where MODE is "full" (the host has every class and method,
// and the pictures come through the asset manager, served by the test double from the
// folder in PLUMORA_FAKE_APK_ASSETS), "no-exit-dialog" (a Plumora class that lacks
// showExitDialog) or "no-audio" (no KiteAudio class at all); the last two read the
// pictures from ASSET_DIR as a folder.
import android.content.res.AssetManager;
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

    // A finger down and up at surface pixels, a frame after each.
    private static void tap(float x, float y) {
        KiteRenderer.nativeTouchesBegin(1, x, y);
        frames(1);
        KiteRenderer.nativeTouchesEnd(1, x, y);
        frames(1);
    }

    private static void tapNode(String name) {
        float[] at = KiteRenderer.nativeNodeCentre(name);
        check("there is a node " + name, at != null && at.length == 2);
        if (at != null && at.length == 2) tap(at[0], at[1]);
    }

    // What the recording KiteAudio heard, or null when the host has no KiteAudio. Read
    // by reflection so the harness also runs where the class is missing.
    @SuppressWarnings("unchecked")
    private static List<String> audioCalls() {
        try {
            return (List<String>) Class.forName("org.kite.engine.KiteAudio").getField("calls").get(null);
        } catch (ReflectiveOperationException missing) {
            return null;
        }
    }

    private static void throwFromNextAudioCall() {
        try {
            Class.forName("org.kite.engine.KiteAudio").getField("throwNext").set(null, true);
        } catch (ReflectiveOperationException missing) {
            failures.add("no KiteAudio to throw from");
        }
    }

    private static int countLines(List<String> calls, String call) {
        int n = 0;
        for (String c : calls)
            if (c.equals(call)) n++;
        return n;
    }

    private static java.io.File dataRoot = null;

    private static void removeAll(java.io.File f) {
        java.io.File[] inside = f.listFiles();
        if (inside != null)
            for (java.io.File g : inside) removeAll(g);
        f.delete();
    }

    private static java.io.File makeTempFolder() {
        try {
            return java.nio.file.Files.createTempDirectory("plumora-jni-").toFile();
        } catch (java.io.IOException e) {
            throw new RuntimeException(e);
        }
    }

    public static void main(String[] args) {
        String assets = args[0];
        String mode = args[1];
        boolean hostHasExitDialog = !mode.equals("no-exit-dialog");
        boolean hostHasAudio = !mode.equals("no-audio");
        System.loadLibrary("plumora_jni");
        if (mode.equals("full")) {
            KiteRenderer.nativeSetAssetManager(new AssetManager());
            // The activity's files folder, not made yet: the parents' settings live there.
            dataRoot = makeTempFolder();
            java.io.File data = new java.io.File(dataRoot, "files");
            KiteRenderer.nativeSetDataDir(data.getPath());
            check("the data folder is made for the parents' settings", data.isDirectory());
            check("the data folder takes the settings without an error",
                  !KiteRenderer.nativeEventLog().contains(" error settings"));
        } else {
            KiteRenderer.nativeSetAssetRoot(assets);
        }

        // A 1080 x 1920 surface is 9:16, not 2:3: the design area is stretched to fit.
        final int width = 1080, height = 1920;
        KiteRenderer.nativeInit(width, height);
        frames(2);
        String log = KiteRenderer.nativeEventLog();
        check("first init runs the title scene", log.contains(" scene MainScene"));

        // A frame that catches up on several steps draws once; one with none due draws too.
        int[] before = KiteRenderer.nativeFrameCounts();
        KiteRenderer.nativeRenderSteps(3);
        int[] afterThree = KiteRenderer.nativeFrameCounts();
        KiteRenderer.nativeRenderSteps(0);
        int[] afterNone = KiteRenderer.nativeFrameCounts();
        check("the host library draws with the null renderer here", before != null);
        if (before != null) {
            check("a frame of three steps ticks three times", afterThree[0] - before[0] == 3);
            check("a frame of three steps draws once", afterThree[1] - before[1] == 1);
            check("a frame of no step ticks not at all and draws once",
                  afterNone[0] == afterThree[0] && afterNone[1] - afterThree[1] == 1);
        }

        // A second init is a new GL context: what the lost one held is loaded again.
        KiteRenderer.nativeInit(width, height);
        frames(1);
        int[] afterReinit = KiteRenderer.nativeFrameCounts();
        check("a second init reloads the textures once",
              before != null && afterReinit[2] - afterNone[2] == 1);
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
        // in surface pixels must arrive there and ask for the store page at once. The
        // native layer puts the parents' gate in front of it: nothing reaches Java yet.
        final float rateX = .818515f * width;
        final float rateY = (1 - .338458f) * height;
        tap(rateX, rateY);
        log = KiteRenderer.nativeEventLog();
        check("rate us shows the parents' gate", count(log, " gate shown") == 1);
        check("nothing opens while the gate is up", KiteActivity.openedUrls.isEmpty());

        // The back key goes to the gate and turns it away: no exit dialog, no page.
        check("back key is handled while the gate is up", KiteRenderer.nativeKeyDown(4));
        frames(1);
        log = KiteRenderer.nativeEventLog();
        check("back refuses the gate", count(log, " gate refused") == 1);
        check("back on the gate shows no exit dialog", Plumora.exitDialogCalls == (hostHasExitDialog ? 1 : 0));

        // A wrong numeral refuses too.
        tap(rateX, rateY);
        tapNode("gateWrong[0]");
        log = KiteRenderer.nativeEventLog();
        check("a wrong numeral refuses the gate", count(log, " gate refused") == 2);
        check("a refused gate opens nothing", KiteActivity.openedUrls.isEmpty());

        // Three right answers in a row open the store page, once.
        tap(rateX, rateY);
        for (int round = 0; round < 3; round++) {
            check("nothing opens before the last answer", KiteActivity.openedUrls.isEmpty());
            tapNode("gateAnswer");
        }
        frames(30);
        log = KiteRenderer.nativeEventLog();
        check("the right answers pass the gate", count(log, " gate passed") == 1);
        check("a passed gate opens one page", KiteActivity.openedUrls.size() == 1);
        check("the page is a web address",
              KiteActivity.openedUrls.size() == 1 && KiteActivity.openedUrls.get(0).startsWith("https://"));

        // Long enough for the title text to land with its whoosh.
        frames(90);
        KiteRenderer.nativeOnPause();
        KiteRenderer.nativeOnResume();
        log = KiteRenderer.nativeEventLog();
        check("pause pauses the music", log.contains(" music-pause"));
        check("pause pauses the effects", log.contains(" sfx-pause-all"));
        check("resume resumes the music", log.contains(" music-resume"));
        check("resume resumes the effects", log.contains(" sfx-resume-all"));
        check("every picture was read", !log.contains(" error asset:"));

        List<String> heard = audioCalls();
        if (hostHasAudio) {
            check("the host has KiteAudio", heard != null);
            if (heard == null) heard = new ArrayList<>();
            check("the title music plays on the host, looping",
                  countLines(heard, "playMusic sounds/backgruondmusic.mp3 true") == 1);
            check("the title music's volume reaches the host", heard.contains("setMusicVolume 0.6"));
            check("the whoosh plays once", countLines(heard, "playEffect sounds/ToolsComingGoing.mp3 false") == 1);
            check("the clicks on rate us played", heard.contains("playEffect sounds/click.mp3 false"));
            check("the host paused and resumed the music once",
                  countLines(heard, "pauseMusic") == 1 && countLines(heard, "resumeMusic") == 1);
            check("the host paused and resumed the effects in one call each",
                  countLines(heard, "pauseAllEffects") == 1 && countLines(heard, "resumeAllEffects") == 1);
            check("no audio errors", !log.contains(" error audio:"));
            int pauseAt = heard.indexOf("pauseMusic");
            check("pause comes before resume", pauseAt >= 0 && pauseAt < heard.indexOf("resumeMusic"));

            // A tap on play clicks on the host.
            int clicksBefore = countLines(heard, "playEffect sounds/click.mp3 false");
            tapNode("playButton");
            check("a tap on play clicks", countLines(heard, "playEffect sounds/click.mp3 false") == clicksBefore + 1);

            // A host call that throws is cleared and logged; the next calls go on.
            throwFromNextAudioCall();
            KiteRenderer.nativeOnPause();
            KiteRenderer.nativeOnResume();
            frames(1);
            log = KiteRenderer.nativeEventLog();
            check("the thrown exception is logged once",
                  count(log, " error audio: KiteAudio.pauseMusic threw java.lang.IllegalStateException: "
                             + "the sound device went away") == 1);
            check("the calls after the exception still reach the host",
                  countLines(heard, "pauseAllEffects") == 2 && countLines(heard, "resumeMusic") == 2);
        } else {
            check("no KiteAudio here", heard == null);
            check("one error line says the game plays without sound",
                  count(log, " error audio:") == 1
                      && log.contains(" error audio: no host class org.kite.engine.KiteAudio; the game plays without sound"));
            check("the game still asks for its music", log.contains(" music sounds/backgruondmusic.mp3 loop=1"));
            int clicksBefore = count(log, " sfx sounds/click.mp3 loop=0");
            tapNode("playButton");
            log = KiteRenderer.nativeEventLog();
            check("a tap on play still clicks in the log", count(log, " sfx sounds/click.mp3 loop=0") == clicksBefore + 1);
        }
        // The page turns to the first care scene either way.
        frames(120);
        log = KiteRenderer.nativeEventLog();
        check("play leads on to the feeding", log.contains(" scene MommyCare"));
        check("one audio error line in all (the exception, or the missing class)", count(log, " error audio:") == 1);

        // Another files folder handed over after the launch: the parents' settings kept there
        // apply at once (here the music a grown-up switched off).
        try {
            java.nio.file.Path files = java.nio.file.Files.createTempDirectory("plumora-files");
            java.nio.file.Path kept = files.resolve("settings.ini");
            java.nio.file.Files.writeString(kept, "music=off\n");
            int stopsBefore = count(log, " music-stop");
            KiteRenderer.nativeSetDataDir(files.toString());
            frames(1);
            log = KiteRenderer.nativeEventLog();
            check("the kept music switch applies at once", count(log, " music-stop") == stopsBefore + 1);
            check("the files folder reads without errors", !log.contains(" error settings"));
            java.nio.file.Files.delete(kept);
            java.nio.file.Files.delete(files);
        } catch (java.io.IOException e) {
            check("a temporary files folder: " + e, false);
        }

        if (dataRoot != null) removeAll(dataRoot);
        System.out.println(passed + " passed, " + failures.size() + " failed");
        System.exit(failures.isEmpty() ? 0 : 1);
    }
}
