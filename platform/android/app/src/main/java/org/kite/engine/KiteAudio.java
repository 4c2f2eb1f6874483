// The game's sound on Android, called by the native library on its rendering thread
// (static methods, looked up once when the library loads): effects through a SoundPool,
// music through a MediaPlayer, both read from the APK's assets by the asset paths the
// scenes use ("sounds/click.mp3"). The build keeps sound files uncompressed in the APK,
// as both need a file descriptor into it. A sound that cannot be played is logged and
// skipped; nothing here throws back into the natives.
package org.kite.engine;

import android.content.Context;
import android.content.res.AssetFileDescriptor;
import android.content.res.AssetManager;
import android.media.AudioAttributes;
import android.media.MediaPlayer;
import android.media.SoundPool;
import android.util.Log;
import java.io.IOException;

public final class KiteAudio {
    private static final String TAG = "KiteAudio";
    // As many effects as sound at once; the natives count on it (JniAudio::kHostStreams).
    public static final int MAX_STREAMS = 16;

    private static AssetManager assets;
    private static SoundPool pool;
    private static EffectBook effects;
    private static MediaPlayer music;
    private static float musicVolume = 1;
    private static boolean musicPaused = false;

    private KiteAudio() {}

    /** Called by the activity before the natives run. */
    public static synchronized void init(Context context) {
        if (pool != null) return;
        assets = context.getAssets();
        AudioAttributes game = new AudioAttributes.Builder()
                .setUsage(AudioAttributes.USAGE_GAME)
                .setContentType(AudioAttributes.CONTENT_TYPE_SONIFICATION)
                .build();
        pool = new SoundPool.Builder().setMaxStreams(MAX_STREAMS).setAudioAttributes(game).build();
        final SoundPool soundPool = pool;
        effects = new EffectBook(new EffectBook.Pool() {
            @Override
            public int load(String path) {
                try (AssetFileDescriptor fd = assets.openFd(path)) {
                    return soundPool.load(fd, 1);
                } catch (IOException e) {
                    Log.e(TAG, "cannot open sound " + path + ": " + e);
                    return 0;
                }
            }

            @Override
            public int play(int sample, boolean loop) {
                return soundPool.play(sample, 1, 1, 1, loop ? -1 : 0, 1);
            }

            @Override
            public void stop(int stream) {
                soundPool.stop(stream);
            }

            @Override
            public void pauseAll() {
                soundPool.autoPause();
            }

            @Override
            public void resumeAll() {
                soundPool.autoResume();
            }
        });
        final EffectBook book = effects;
        pool.setOnLoadCompleteListener(new SoundPool.OnLoadCompleteListener() {
            @Override
            public void onLoadComplete(SoundPool p, int sample, int status) {
                book.sampleLoaded(sample, status == 0);
            }
        });
    }

    public static synchronized void playMusic(String path, boolean loop) {
        stopMusic();
        if (assets == null) return;
        MediaPlayer player = new MediaPlayer();
        try (AssetFileDescriptor fd = assets.openFd(path)) {
            player.setDataSource(fd.getFileDescriptor(), fd.getStartOffset(), fd.getLength());
            player.setLooping(loop);
            player.setVolume(musicVolume, musicVolume);
            player.prepare();
        } catch (IOException | RuntimeException e) {
            Log.e(TAG, "cannot play music " + path + ": " + e);
            player.release();
            return;
        }
        music = player;
        musicPaused = false;
        player.start();
    }

    public static synchronized void stopMusic() {
        if (music == null) return;
        music.stop();
        music.release();
        music = null;
        musicPaused = false;
    }

    public static synchronized void pauseMusic() {
        if (music == null || musicPaused) return;
        music.pause();
        musicPaused = true;
    }

    public static synchronized void resumeMusic() {
        if (music == null || !musicPaused) return;
        music.start();
        musicPaused = false;
    }

    public static synchronized void setMusicVolume(float volume) {
        musicVolume = Math.max(0, Math.min(1, volume));
        if (music != null) music.setVolume(musicVolume, musicVolume);
    }

    /** Our id for the effect (0: nothing played). */
    public static synchronized int playEffect(String path, boolean loop) {
        return effects == null ? 0 : effects.play(path, loop);
    }

    public static synchronized void stopEffect(int id) {
        if (effects != null) effects.stop(id);
    }

    public static synchronized void pauseAllEffects() {
        if (effects != null) effects.pauseAll();
    }

    public static synchronized void resumeAllEffects() {
        if (effects != null) effects.resumeAll();
    }

    public static synchronized void stopAllEffects() {
        if (effects != null) effects.stopAll();
    }

    public static synchronized void preloadEffect(String path) {
        if (effects != null) effects.preload(path);
    }
}
