// The effect bookkeeping behind KiteAudio, free of Android classes so it is tested on a
// plain JVM. A sound pool loads each file once and in the background, so the first play
// of a path waits until its sample has loaded; the engine still needs an id at once.
// Our ids are handed out at once, never reused, 0 meaning "nothing played": stopping a
// play that still waits means it never starts, and a play whose sample loads while
// the game is in the background starts when it comes back.
package org.kite.engine;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.Iterator;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

public final class EffectBook {
    /** What the sound pool does for the book. */
    public interface Pool {
        /** Starts loading `path`: the sample id, or 0 when the file cannot be opened. */
        int load(String path);
        /** Plays a loaded sample: the stream id, or 0 when it could not. */
        int play(int sample, boolean loop);
        void stop(int stream);
        /** Pauses every stream that plays; resumeAll resumes just those. */
        void pauseAll();
        void resumeAll();
    }

    // The streams remembered for stopping: more than the pool ever plays at once, so a
    // stream forgotten here has surely ended.
    private static final int REMEMBERED_STREAMS = 256;

    private static final class Waiting {
        final int id;
        final boolean loop;

        Waiting(int id, boolean loop) {
            this.id = id;
            this.loop = loop;
        }
    }

    private final Pool pool;
    private final Map<String, Integer> samples = new HashMap<>();
    private final Map<Integer, Boolean> loaded = new HashMap<>();  // sample -> loaded well
    private final Map<Integer, List<Waiting>> waiting = new HashMap<>();
    private final Map<Integer, Integer> streams = new LinkedHashMap<Integer, Integer>() {
        @Override
        protected boolean removeEldestEntry(Map.Entry<Integer, Integer> eldest) {
            return size() > REMEMBERED_STREAMS;
        }
    };
    private boolean paused = false;
    private int nextId = 1;

    public EffectBook(Pool pool) {
        this.pool = pool;
    }

    private int sampleOf(String path) {
        Integer known = samples.get(path);
        if (known != null) return known;
        int sample = pool.load(path);
        if (sample != 0) samples.put(path, sample);
        return sample;
    }

    private void start(int id, int sample, boolean loop) {
        int stream = pool.play(sample, loop);
        if (stream != 0) streams.put(id, stream);
    }

    /** Loads `path` ahead of its first play. */
    public synchronized void preload(String path) {
        sampleOf(path);
    }

    /** Our id for the play, or 0 when the file cannot be opened. */
    public synchronized int play(String path, boolean loop) {
        int sample = sampleOf(path);
        if (sample == 0) return 0;
        int id = nextId++;
        if (nextId <= 0) nextId = 1;
        Boolean ready = loaded.get(sample);
        if (ready == null || paused) {
            waiting.computeIfAbsent(sample, s -> new ArrayList<>()).add(new Waiting(id, loop));
        } else if (ready) {
            start(id, sample, loop);
        }
        return id;
    }

    /** The pool finished loading `sample`; `ok` is false when the file could not be decoded. */
    public synchronized void sampleLoaded(int sample, boolean ok) {
        loaded.put(sample, ok);
        if (paused) return;
        List<Waiting> plays = waiting.remove(sample);
        if (plays == null || !ok) return;
        for (Waiting w : plays) start(w.id, sample, w.loop);
    }

    public synchronized void stop(int id) {
        Integer stream = streams.remove(id);
        if (stream != null) pool.stop(stream);
        for (List<Waiting> plays : waiting.values()) plays.removeIf(w -> w.id == id);
    }

    public synchronized void stopAll() {
        for (int stream : streams.values()) pool.stop(stream);
        streams.clear();
        waiting.clear();
    }

    public synchronized void pauseAll() {
        paused = true;
        pool.pauseAll();
    }

    public synchronized void resumeAll() {
        if (!paused) return;
        paused = false;
        pool.resumeAll();
        // What loaded in the background starts now.
        for (Iterator<Map.Entry<Integer, List<Waiting>>> it = waiting.entrySet().iterator(); it.hasNext();) {
            Map.Entry<Integer, List<Waiting>> entry = it.next();
            Boolean ready = loaded.get(entry.getKey());
            if (ready == null) continue;
            it.remove();
            if (ready)
                for (Waiting w : entry.getValue()) start(w.id, entry.getKey(), w.loop);
        }
    }

    /** Plays waiting for their sample (for tests). */
    public synchronized int waitingPlays() {
        int n = 0;
        for (List<Waiting> plays : waiting.values()) n += plays.size();
        return n;
    }
}
