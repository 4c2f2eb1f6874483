// Start-up and lifecycle: renderer initialisation (first start or graphics reload), the
// launch step, and pausing and resuming when the app goes to the background and back.
#include "app/GameApplication.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "app/ParentsArea.h"
#include "app/ScenePrefetch.h"
#include "app/SceneRegistry.h"
#include "engine/assets/Texture.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace {

constexpr kite::Size kDesignSize{640, 960};
constexpr double kFrameInterval = 1.0 / 60;
constexpr const char* kForegroundNotification = "event_come_to_foreground";

std::unique_ptr<GameApplication>& theApplication() {
    static std::unique_ptr<GameApplication> app;
    return app;
}

// The scene the registered catalogue starts on (the game's title); null, with an error
// line, when none is named or it cannot be built.
std::unique_ptr<kite::Scene> makeFirstScene() {
    const SceneRegistry& registry = SceneRegistry::instance();
    if (registry.firstScene().empty()) {
        kite::logError("launch: no first scene is named");
        return nullptr;
    }
    std::unique_ptr<kite::Scene> first = registry.make(registry.firstScene());
    if (!first) kite::logError("launch: no first scene could be built");
    return first;
}

// The surface was lost and made again: rebuild the graphics state the scenes rely on.
void reloadGraphics(int width, int height) {
    kite::Director& director = kite::director();
    kite::Renderer* renderer = director.renderer();
    if (renderer) {
        renderer->invalidateStateCache();
        renderer->reloadShaders();
        renderer->reloadPrimitives();
        renderer->reloadTextures();
    }
    director.notifications().post(kForegroundNotification);
    // Touches held while the surface went are gone with it.
    director.cancelGestures();
    if (renderer) renderer->restoreDefaults();
    // A recreated surface may have another size (a turned device): touches follow it,
    // and the director hands the size on to the renderer's viewport.
    director.setFrameSize({float(width), float(height)});
}

}  // namespace

GameApplication* GameApplication::instance() { return theApplication().get(); }

void GameApplication::destroyForTests() { theApplication().reset(); }

bool GameApplication::applicationDidFinishLaunching() {
    kite::Director& director = kite::director();
    // The view is bound when renderer initialisation sets its frame size; a launch
    // without it still gets a view of the design size.
    if (!director.hasView()) director.setFrameSize(kDesignSize);
    director.setDisplayStats(false);
    director.setDesignResolution(kDesignSize, kite::ResolutionPolicy::ExactFit);
    director.setAnimationInterval(kFrameInterval);
    director.setProjection2D();
    // A picture that cannot be read stands in at the size the game's registration says
    // it has, so nothing placed on it moves.
    std::map<std::string, std::pair<int, int>, std::less<>> sizes;
    for (const PictureSize& row : SceneRegistry::instance().pictureSizes()) sizes.emplace(row.path, std::pair{row.width, row.height});
    kite::textureCache().setKnownSizes(std::move(sizes));
    // Whenever a scene settles, what it may lead to starts decoding in the background, and
    // the play-time limit hears of the scene change.
    director.setSceneSettledHandler([](kite::Scene& scene) {
        prefetchNextScenes(scene);
        parentsArea().sceneSettled(scene);
    });
    // The parents' settings reach the audio before the title asks for its music.
    parentsArea().start();
    if (std::unique_ptr<kite::Scene> first = makeFirstScene()) director.runWithScene(std::move(first));
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    kite::Director& director = kite::director();
    director.stopLoop();
    director.audio().pauseMusic();
    director.audio().pauseAllEffects();
}

void GameApplication::applicationWillEnterForeground() {
    kite::Director& director = kite::director();
    director.startLoop();
    // The rest screen keeps the game quiet until a grown-up lets it go on.
    if (parentsArea().resting()) return;
    director.audio().resumeMusic();
    director.audio().resumeAllEffects();
}

void enterBackground() {
    if (GameApplication* app = GameApplication::instance()) app->applicationDidEnterBackground();
}

void enterForeground() {
    if (GameApplication* app = GameApplication::instance()) app->applicationWillEnterForeground();
}

void setDataFolder(const std::string& path) { parentsArea().useDataFolder(path); }

void rendererInit(int width, int height) {
    kite::Director& director = kite::director();
    if (director.hasView()) {
        reloadGraphics(width, height);
        return;
    }
    director.setFrameSize({float(width), float(height)});
    std::unique_ptr<GameApplication>& app = theApplication();
    // Exactly one application: a director reset (tests) keeps the one that exists.
    if (!app) app.reset(new GameApplication());
    app->applicationDidFinishLaunching();
}
