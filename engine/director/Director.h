// The director: the design area, the running scene and its transitions, the frame tick
// and the input queue. It also owns the engine's shared services (actions, audio,
// random, notifications) so a test can reset everything in one call.
//
// tick(dt): deliver queued input, step actions and particles, perform a pending scene
// swap, release removed nodes, render. replaceScene only records the request; the swap
// happens at the end of the tick, and a second request in the same tick wins.
//
// Further choices:
// - A transition of type None or of 0 s swaps directly. A replacement asked for while a
//   transition runs cuts that transition short (its old scene goes at once).
// - runWithScene while a scene already runs logs an error and replaces it instead.
// - All input, the back key included, is dropped during a transition; input queued
//   while the loop is stopped waits for the loop to start again.
// - Gestures cancelled by stopLoop or cancelGestures end in queue order: input that
//   came before is delivered first, input after belongs to new gestures.
// - Before a frame size is set, view pixels are taken to be design points (y flipped).
// - The director itself is never destroyed, so nodes freed at exit still find it.
// - An overlay (showOverlay) is a layer drawn above everything else, the scene and any
//   transition. While it is up it hears all input alone, touches and the back key, and
//   the world underneath holds still: a tick that begins with an overlay up steps no
//   actions, no particles and no transition (the overlay's own actions hold too, so an
//   overlay is a still picture). Once it is gone everything goes on exactly where it
//   stopped. The phases of a touch that began on the overlay never reach the scene,
//   even after the overlay has gone; input queued behind the overlay's closing in the
//   same tick is dropped.
// - One tick's input is bounded however much arrives between two frames: moves of the
//   same touches queued one after another become one move (the last places), and a
//   tick delivers at most kMostInputEventsPerTick queued events; the rest wait, in
//   order, for the next ticks (input a handler queues waits for the next tick too).
//   What waits is bounded too (InputQueue.h): past InputQueue::kMostQueued events new
//   touches are dropped whole, never leaving a finger down.
// - One tick's work is bounded whatever dt it is given: a dt longer than
//   kLongestTickSeconds (a machine waking from sleep, a debugger stop) counts as that
//   long, clock included, and a repeat runs its body at most kMostLapsPerTick times in
//   one tick (the rest of that tick's time is dropped). NaN, infinite and negative dt
//   count as 0.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/audio/Audio.h"
#include "engine/base/Geometry.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Random.h"
#include "engine/director/TickProbe.h"
#include "engine/input/InputQueue.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"

namespace kite {

class ParticleSystem;

struct Transition {
    TransitionType type = TransitionType::None;
    float seconds = 0;
};

enum class ResolutionPolicy { ExactFit = 0 };

class Director {
public:
    // The most simulated time one tick advances; see the header comment.
    static constexpr double kLongestTickSeconds = 1.0;
    // The most queued input events (a phase of a set of touches, a back key) one tick
    // delivers; a person's ten fingers come nowhere near.
    static constexpr size_t kMostInputEventsPerTick = 32;
    // Input events waiting for a tick.
    size_t queuedInputCount() const { return queue_.size(); }
    // The most laps a repeat (or repeat-forever) runs in one tick.
    static constexpr int kMostLapsPerTick = 1000;

    static Director& instance();

    // --- view and design area ------------------------------------------------------
    bool hasView() const { return hasView_; }
    // The surface size in view pixels; the first call binds the view.
    void setFrameSize(Size pixels);
    Size frameSize() const { return frameSize_; }
    // Exact fit: the design area is stretched to the whole surface, no bars, no crop.
    void setDesignResolution(Size design, ResolutionPolicy policy);
    Size winSize() const { return design_; }
    Size visibleSize() const { return design_; }
    // View pixels (origin top-left) to design points (origin bottom-left).
    Vec2 convertToGL(Vec2 viewPoint) const;
    // Design points to view pixels, for scripts that synthesise touches.
    Vec2 convertToView(Vec2 designPoint) const;
    void setDisplayStats(bool on) { displayStats_ = on; }
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double animationInterval() const { return interval_; }
    void setProjection2D() { projection2D_ = true; }

    // --- scenes ---------------------------------------------------------------------
    void runWithScene(std::unique_ptr<Scene> scene);
    void replaceScene(std::unique_ptr<Scene> scene, Transition transition = {});
    // The scene that runs (during a transition: the incoming one).
    Scene* runningScene() const { return running_.get(); }
    // True from a transition's start until its end; input is dropped meanwhile.
    bool inTransition() const { return outgoing_ != nullptr; }
    // A replacement was asked for in this tick and has not happened yet.
    bool replacementPending() const { return hasPending_; }

    // --- overlay --------------------------------------------------------------------
    // Shows `overlay` above everything (replacing one already shown); it enters at once.
    void showOverlay(std::unique_ptr<Layer> overlay);
    // Takes the overlay away; its memory goes at the end of the tick, so the overlay may
    // remove itself from its own input handler.
    void removeOverlay();
    Layer* overlay() const { return overlay_.get(); }

    // Runs at the end of the tick in which a scene became the only one that runs (it
    // was launched, swapped in directly, or its transition ended), after the scene
    // before it was destroyed and the pictures no scene uses were released. Hosts use
    // it to start decoding what the next scene will need; pictures decoded ahead that
    // it does not ask for again are dropped after it. reset() removes it.
    void setSceneSettledHandler(std::function<void(Scene&)> handler) { settledHandler_ = std::move(handler); }
    // Runs near the end of every tick the loop runs (never while it is stopped), after
    // the swap and the settled handler, before the frame is drawn, with the tick's dt
    // (also while an overlay holds the world): for clocks of the application's own,
    // such as a limit on play time. It may show or remove the overlay and ask for a
    // scene. reset() removes it.
    void setTickHandler(std::function<void(double dt)> handler) { tickHandler_ = std::move(handler); }

    // --- loop -----------------------------------------------------------------------
    // Stopping the loop (the background) also cancels every layer's gesture.
    void stopLoop();
    void startLoop() { loopRunning_ = true; }
    bool isLoopRunning() const { return loopRunning_; }
    // One frame of dt seconds, at most kLongestTickSeconds. While the loop is stopped
    // only the clock advances.
    void tick(double dt);
    // One displayed frame: `steps` ticks of dt seconds each (none, or several when the
    // display runs slower than the game's steps), then one draw, whatever
    // rendersEachTick() says: a frame that catches up on steps still draws once.
    void runFrame(int steps, double dt);
    // Simulated seconds since the director was reset.
    double time() const { return time_; }
    uint64_t tickCount() const { return ticks_; }
    // Called around every tick that runs; null for none. Not owned, and kept by reset().
    void setTickProbe(TickProbe* probe) { probe_ = probe; }

    // --- input (queued, delivered at the start of the next tick) ---------------------
    void touchesBegan(std::vector<Touch> touches);
    void touchesMoved(std::vector<Touch> touches);
    void touchesEnded(std::vector<Touch> touches);
    // Cancelled touches are delivered as ended.
    void touchesCancelled(std::vector<Touch> touches);
    // The layer whose touch handler runs right now, or null: a hit test made for it
    // holds that layer's gesture (Layer::holdGesture).
    Layer* layerHearingTouch() const { return hearing_; }
    void backKey();
    // Ends every one-gesture layer's gesture as if its touch were cancelled (see Layer.h):
    // for hosts that lose touches' ends, e.g. with the drawing surface.
    void cancelGestures();

    // --- services -------------------------------------------------------------------
    ActionManager& actionManager() { return actions_; }
    Audio& audio() { return *audio_; }
    void setAudio(std::unique_ptr<Audio> audio);
    Random& random() { return random_; }
    NotificationCenter& notifications() { return notifications_; }
    Renderer* renderer() const { return renderer_.get(); }
    void setRenderer(std::unique_ptr<Renderer> renderer) { renderer_ = std::move(renderer); }
    // Renders the current frame again without ticking.
    void render();
    // The current frame as pixels, for a screenshot; nothing without a renderer that
    // can read back.
    std::optional<Image> captureFrame();
    // Whether each tick ends by rendering (on by default). Headless runs turn it off:
    // nobody sees their frames, so they draw only for a screenshot.
    void setRendersEachTick(bool on) { rendersEachTick_ = on; }
    bool rendersEachTick() const { return rendersEachTick_; }

    // Emitters register while running so the tick can step them.
    void addEmitter(ParticleSystem* p);
    void removeEmitter(ParticleSystem* p);
    // Keeps a detached node alive until the end of the tick.
    void releaseLater(std::unique_ptr<Node> node);

    // Back to the just-constructed state: no view, no scene, fresh services, caches
    // emptied. Tests call this between cases. Only the effect id sequence goes on, so
    // ids stay unique for the life of the process.
    void reset();

private:
    Director();
    void deliver(const InputEvent& e);
    void deliverToOverlay(const InputEvent& e);
    void performSwap();
    void finishTransition();
    void enterScene(Scene* s);
    Frame currentFrame() const;
    void settle();

    bool hasView_ = false;
    Size frameSize_;
    Size design_{640, 960};
    bool displayStats_ = true;
    bool projection2D_ = false;
    double interval_ = 1.0 / 60;

    std::unique_ptr<Scene> running_;
    std::unique_ptr<Scene> outgoing_;
    Transition transition_;
    double transitionElapsed_ = 0;
    std::unique_ptr<Scene> pending_;
    std::unique_ptr<Layer> overlay_;
    Transition pendingTransition_;
    bool hasPending_ = false;

    bool loopRunning_ = true;
    bool rendersEachTick_ = true;
    double time_ = 0;
    uint64_t ticks_ = 0;
    InputQueue queue_;
    // Touch ids a menu claimed when they began: none of their phases reach a layer,
    // even if the menu has gone meanwhile.
    std::vector<int> claimedTouches_;
    Layer* hearing_ = nullptr;

    ActionManager actions_;
    std::unique_ptr<Audio> audio_;
    Random random_;
    NotificationCenter notifications_;
    std::unique_ptr<Renderer> renderer_;
    std::vector<ParticleSystem*> emitters_;
    // The tick's own copy of emitters_, kept so stepping them allocates nothing.
    std::vector<ParticleSystem*> steppedEmitters_;
    TickProbe* probe_ = nullptr;
    // A scene started to run alone in this tick (see setSceneSettledHandler).
    bool settling_ = false;
    std::function<void(Scene&)> settledHandler_;
    std::function<void(double)> tickHandler_;
    std::vector<std::unique_ptr<Node>> graveyard_;
};

inline Director& director() { return Director::instance(); }

}  // namespace kite
