// The one application object and the host entry points both hosts (JNI and desktop)
// call: renderer initialisation, launch, background and foreground.
#pragma once

#include <string>

class GameApplication {
public:
    // Null until the first renderer initialisation created it.
    static GameApplication* instance();

    // The launch step: binds the director, sets the 640 x 960 exact-fit design area,
    // 60 frames a second and the 2D projection, and runs the scene the registry names
    // first (the game's title, SceneRegistry::firstScene). Always true.
    bool applicationDidFinishLaunching();
    // Stops the frame loop and pauses music and effects.
    void applicationDidEnterBackground();
    // Restarts the frame loop and resumes music and effects.
    void applicationWillEnterForeground();

    // Forgets the application (tests only; the real one lives until the process ends).
    static void destroyForTests();

private:
    GameApplication() = default;
    friend void rendererInit(int, int);
};

// Renderer initialisation, called each time the drawing surface is created, with its
// size in pixels. The first call (the director has no view yet) creates the application
// and launches it; later calls reload graphics state and post
// "event_come_to_foreground" once, without restarting any scene.
void rendererInit(int width, int height);

// The app goes to the background or comes back (the host's pause and resume, a script's
// `background` and `foreground`): the application's own steps, nothing before the launch.
void enterBackground();
void enterForeground();

// The folder where the game keeps what a grown-up chose in the parents' area
// (settings.ini): the hosts hand it over (the desktop's --data or its config folder,
// Android's files folder; headless runs only with --data). It is read at once and its
// settings apply at once, so it may come before or after the launch; an empty path keeps
// nothing. A folder that cannot be made or written gives one error line and the settings
// live in memory.
void setDataFolder(const std::string& path);
