// The app's Java that needs no Android class, on a plain JVM: the touch router (every
// pointer's id, position and phase, clamped to the surface) and the effect book behind
// KiteAudio (plays waiting for their sample, stops, pause and resume, ids never reused).
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import org.kite.engine.EffectBook;
import org.kite.engine.TouchRouter;

public final class AndroidJavaTest {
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

    private static void expect(String what, Object expected, Object actual) {
        boolean ok = expected.equals(actual);
        check(what + " (expected " + expected + ", got " + actual + ")", ok);
    }

    // --- touches ------------------------------------------------------------------------

    private static final class RecordingSink implements TouchRouter.Sink {
        final List<String> heard = new ArrayList<>();

        private static String points(int[] ids, float[] xs, float[] ys) {
            StringBuilder s = new StringBuilder();
            for (int i = 0; i < ids.length; i++) s.append(' ').append(ids[i]).append('@').append(xs[i]).append(',').append(ys[i]);
            return s.toString();
        }

        @Override
        public void began(int id, float x, float y) { heard.add("began " + id + "@" + x + "," + y); }
        @Override
        public void ended(int id, float x, float y) { heard.add("ended " + id + "@" + x + "," + y); }
        @Override
        public void moved(int[] ids, float[] xs, float[] ys) { heard.add("moved" + points(ids, xs, ys)); }
        @Override
        public void cancelled(int[] ids, float[] xs, float[] ys) { heard.add("cancelled" + points(ids, xs, ys)); }
    }

    private static void touches() {
        final int w = 1080, h = 1920;
        RecordingSink sink = new RecordingSink();
        // Two fingers: down, a second down, both move (one beyond the right edge), the
        // first lifts, the second moves off the top, the system cancels it.
        TouchRouter.route(TouchRouter.ACTION_DOWN, 0, new int[] {7}, new float[] {100}, new float[] {200}, w, h, sink);
        TouchRouter.route(TouchRouter.ACTION_POINTER_DOWN, 1, new int[] {7, 3}, new float[] {100, 500},
                          new float[] {200, 600}, w, h, sink);
        TouchRouter.route(TouchRouter.ACTION_MOVE, 0, new int[] {7, 3}, new float[] {110, 1500},
                          new float[] {210, 610}, w, h, sink);
        TouchRouter.route(TouchRouter.ACTION_POINTER_UP, 0, new int[] {7, 3}, new float[] {110, 900},
                          new float[] {210, 610}, w, h, sink);
        TouchRouter.route(TouchRouter.ACTION_MOVE, 0, new int[] {3}, new float[] {900}, new float[] {-40}, w, h, sink);
        TouchRouter.route(TouchRouter.ACTION_CANCEL, 0, new int[] {3}, new float[] {900}, new float[] {Float.NaN}, w,
                          h, sink);
        boolean hover = TouchRouter.route(7, 0, new int[] {3}, new float[] {1}, new float[] {1}, w, h, sink);
        expect("every pointer's phase reaches the natives", Arrays.asList(
                "began 7@100.0,200.0",
                "began 3@500.0,600.0",
                "moved 7@110.0,210.0 3@1079.0,610.0",
                "ended 7@110.0,210.0",
                "moved 3@900.0,0.0",
                "cancelled 3@900.0,0.0"), sink.heard);
        check("a hover is no touch", !hover);
        check("a pointer index past the pointers is ignored",
              !TouchRouter.route(TouchRouter.ACTION_POINTER_UP, 4, new int[] {1}, new float[] {1}, new float[] {1}, w,
                                 h, sink));
    }

    // --- effects ------------------------------------------------------------------------

    private static final class FakePool implements EffectBook.Pool {
        final List<String> heard = new ArrayList<>();
        int nextSample = 1, nextStream = 50;

        @Override
        public int load(String path) {
            heard.add("load " + path);
            return path.startsWith("missing") ? 0 : nextSample++;
        }
        @Override
        public int play(int sample, boolean loop) {
            heard.add("play " + sample + (loop ? " loop" : ""));
            return nextStream++;
        }
        @Override
        public void stop(int stream) { heard.add("stop " + stream); }
        @Override
        public void pauseAll() { heard.add("pause-all"); }
        @Override
        public void resumeAll() { heard.add("resume-all"); }
    }

    private static void effects() {
        FakePool pool = new FakePool();
        EffectBook book = new EffectBook(pool);

        // The first play of a path waits for its sample; the next plays start at once.
        int click = book.play("sounds/click.mp3", false);
        expect("a first play waits for its sample", Arrays.asList("load sounds/click.mp3"), pool.heard);
        book.sampleLoaded(1, true);
        int again = book.play("sounds/click.mp3", false);
        expect("loaded once, played twice", Arrays.asList("load sounds/click.mp3", "play 1", "play 1"), pool.heard);
        check("ids are handed out at once and never reused", click > 0 && again > click);

        // Stopping a play that still waits means it never starts.
        pool.heard.clear();
        int shower = book.play("sounds/shower2.wav", true);
        book.stop(shower);
        book.sampleLoaded(2, true);
        expect("a stopped waiting play never starts", Arrays.asList("load sounds/shower2.wav"), pool.heard);

        // A missing file plays nothing and gets no id.
        expect("a missing file gets no id", 0, book.play("missing.wav", false));
        check("its loading is tried again next time", book.play("missing.wav", false) == 0);

        // A sample that loads in the background plays when the game comes back.
        pool.heard.clear();
        int heart = book.play("sounds/heart beat.wav", true);
        book.pauseAll();
        book.sampleLoaded(3, true);
        check("nothing starts in the background", !pool.heard.contains("play 3 loop"));
        book.resumeAll();
        expect("it starts on coming back", Arrays.asList("load sounds/heart beat.wav", "pause-all", "resume-all",
                                                         "play 3 loop"), pool.heard);

        // Stop one, then stop all: each stream stopped once; a sample that fails plays nothing.
        pool.heard.clear();
        book.stop(heart);
        book.stopAll();
        book.stop(heart);
        int broken = book.play("sounds/broken.wav", false);
        book.sampleLoaded(4, false);
        check("a broken sample still had an id", broken > 0);
        expect("stops reach each stream once", Arrays.asList("stop 52", "stop 50", "stop 51", "load sounds/broken.wav"),
               pool.heard);
        expect("nothing waits any more", 0, book.waitingPlays());
    }

    public static void main(String[] args) {
        touches();
        effects();
        System.out.println(passed + " passed, " + failures.size() + " failed");
        System.exit(failures.isEmpty() ? 0 : 1);
    }
}
