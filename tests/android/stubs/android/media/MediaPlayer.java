// Compile-time stand-in for the platform class (never shipped): only what our code uses.
package android.media;

public class MediaPlayer {
    public void setDataSource(java.io.FileDescriptor fd, long offset, long length) throws java.io.IOException {}
    public void setLooping(boolean looping) {}
    public void setVolume(float leftVolume, float rightVolume) {}
    public void prepare() throws java.io.IOException {}
    public void start() {}
    public void pause() {}
    public void stop() {}
    public void release() {}
}
