// The director: the design area and view conversion, the running scene and its
// transitions, the frame tick, input delivery and the engine's shared services.
#include "engine/director/Director.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/assets/AssetMemory.h"
#include "engine/assets/ParticleDefinition.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/Texture.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/automation/EventLog.h"
#include "engine/base/Log.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ParticleSystem.h"

namespace kite {

namespace {

// A transition counts as over this close to its length, as interval actions do.
constexpr double kTimeEpsilon = 1e-6;

std::string sceneName(const Scene* scene) {
    return scene && !scene->className().empty() ? scene->className() : "-";
}

const char* transitionName(TransitionType type) {
    switch (type) {
        case TransitionType::Fade: return "fade";
        case TransitionType::PageTurn: return "pageturn";
        case TransitionType::None: break;
    }
    return "none";
}

// Visible menus of a subtree, topmost (last drawn) first.
void collectMenus(Node* node, bool visibleOnly, std::vector<Menu*>& out) {
    if (visibleOnly && !node->isVisible()) return;
    if (auto* menu = dynamic_cast<Menu*>(node)) out.push_back(menu);
    for (const auto& child : node->children()) collectMenus(child.get(), visibleOnly, out);
}

std::vector<Menu*> menusOf(Scene* scene, bool visibleOnly) {
    std::vector<Menu*> menus;
    collectMenus(scene, visibleOnly, menus);
    std::reverse(menus.begin(), menus.end());
    return menus;
}

// The scene's own layers, the ones that hear touches and keys.
std::vector<Layer*> layersOf(Scene* scene) {
    std::vector<Layer*> layers;
    for (const auto& child : scene->children())
        if (auto* layer = dynamic_cast<Layer*>(child.get())) layers.push_back(layer);
    return layers;
}

}  // namespace

Director& Director::instance() {
    // Never destroyed: nodes freed at process exit would otherwise meet a dead manager.
    static Director* director = new Director();
    return *director;
}

Director::Director() : audio_(std::make_unique<RecordingAudio>()) {}

// --- view and design area ----------------------------------------------------------

void Director::setFrameSize(Size pixels) {
    hasView_ = true;
    frameSize_ = pixels;
    if (renderer_) renderer_->setViewport(int(pixels.width), int(pixels.height));
}

void Director::setDesignResolution(Size design, ResolutionPolicy policy) {
    if (!(design.width > 0 && design.height > 0)) {
        logError("director: refused design size %gx%g", double(design.width), double(design.height));
        return;
    }
    design_ = design;
}

Vec2 Director::convertToGL(Vec2 viewPoint) const {
    // Without a surface yet, view pixels are taken to be design points.
    double w = frameSize_.width > 0 ? frameSize_.width : design_.width;
    double h = frameSize_.height > 0 ? frameSize_.height : design_.height;
    return {float(viewPoint.x * double(design_.width) / w), float((h - viewPoint.y) * double(design_.height) / h)};
}

Vec2 Director::convertToView(Vec2 designPoint) const {
    double w = frameSize_.width > 0 ? frameSize_.width : design_.width;
    double h = frameSize_.height > 0 ? frameSize_.height : design_.height;
    return {float(designPoint.x * w / double(design_.width)), float(h - designPoint.y * h / double(design_.height))};
}

// --- scenes ------------------------------------------------------------------------

void Director::enterScene(Scene* s) { s->onEnter(); }

void Director::runWithScene(std::unique_ptr<Scene> scene) {
    if (!scene) {
        logError("director: runWithScene with no scene");
        return;
    }
    if (running_) {
        logError("director: a scene already runs; replacing it with %s", sceneName(scene.get()).c_str());
        replaceScene(std::move(scene));
        return;
    }
    running_ = std::move(scene);
    enterScene(running_.get());
    eventLog().add("scene", sceneName(running_.get()));
    settling_ = true;
}

void Director::replaceScene(std::unique_ptr<Scene> scene, Transition transition) {
    if (!scene) {
        logError("director: replaceScene with no scene");
        return;
    }
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", double(transition.seconds));
    eventLog().add("replace", sceneName(scene.get()) + " " + transitionName(transition.type) + " " + seconds);
    // A second request in the same tick wins; the first scene never runs and goes at
    // the end of the tick, in case one of its own call-backs is asking.
    if (pending_) releaseLater(std::move(pending_));
    pending_ = std::move(scene);
    pendingTransition_ = transition;
    hasPending_ = true;
}

void Director::performSwap() {
    hasPending_ = false;
    std::unique_ptr<Scene> next = std::move(pending_);
    Transition transition = pendingTransition_;
    if (!next) return;
    // A transition still under way is cut short: its old scene goes now.
    if (outgoing_) releaseLater(std::move(outgoing_));
    transitionElapsed_ = 0;
    bool animated = running_ && transition.type != TransitionType::None && transition.seconds > 0;
    // Exiting holds the old scene's actions: frozen while it is still drawn, or gone.
    if (running_) running_->onExit();
    if (animated) {
        outgoing_ = std::move(running_);
        transition_ = transition;
    } else if (running_) {
        releaseLater(std::move(running_));
    }
    running_ = std::move(next);
    enterScene(running_.get());
    if (!animated) eventLog().add("scene", sceneName(running_.get()));
    settling_ = !animated;
}

void Director::finishTransition() {
    releaseLater(std::move(outgoing_));
    transitionElapsed_ = 0;
    transition_ = {};
    eventLog().add("scene", sceneName(running_.get()));
    settling_ = true;
}

void Director::settle() {
    settling_ = false;
    if (!running_ || outgoing_) return;
    // Nothing of the scenes before this one is alive any more.
    const uint64_t mark = running_->useMark();
    releaseAssetsOlderThan(mark);
    // The handler asks for what comes next (a prefetch asked for again keeps its
    // pixels); what was decoded ahead for no scene that can still come goes after it.
    if (settledHandler_) settledHandler_(*running_);
    textureCache().dropPrefetchedOlderThan(mark);
}

// --- loop ----------------------------------------------------------------------------

void Director::tick(double dt) {
    if (!(dt >= 0)) dt = 0;
    // A machine waking from hours of sleep gets one ordinary long frame, not hours of
    // catching up (infinity included).
    dt = std::min(dt, kLongestTickSeconds);
    time_ += dt;
    if (!loopRunning_) return;
    ++ticks_;
    if (probe_) probe_->tickBegan();
    // Sounds that ended since the last tick are forgotten before anything new plays.
    audio_->update();

    // Input belongs to this tick: what its handlers start first steps in the next one.
    actions_.beginTick();
    // An overlay up as the tick begins holds the world for the whole tick, even if the
    // overlay goes away during its input.
    const bool held = overlay_ != nullptr;
    // What was queued before this tick, up to the bound; a handler's own input and
    // the rest of a flood wait for the next ticks.
    for (size_t n = std::min(queue_.size(), kMostInputEventsPerTick); n > 0; --n) {
        const InputEvent e = std::move(queue_.front());
        queue_.pop_front();
        // Lost gestures end in the scene even while an overlay holds it (deliver does that).
        if (held && e.kind != InputEvent::CancelGestures) {
            deliverToOverlay(e);
            continue;
        }
        // Input is dropped while a transition plays.
        if (inTransition()) continue;
        deliver(e);
    }

    if (!held) actions_.update(dt);

    // Over a copy: an update may end another emitter. The copy keeps its capacity, and a
    // held world steps none.
    steppedEmitters_.clear();
    if (!held) steppedEmitters_.assign(emitters_.begin(), emitters_.end());
    for (ParticleSystem* p : steppedEmitters_)
        if (std::find(emitters_.begin(), emitters_.end(), p) != emitters_.end()) p->update(float(dt));
    steppedEmitters_.clear();

    if (outgoing_ && !held) {
        transitionElapsed_ += dt;
        if (transitionElapsed_ + kTimeEpsilon >= transition_.seconds) finishTransition();
    }
    if (hasPending_) performSwap();

    // Removed nodes and replaced scenes die here, after every call-back has returned.
    while (!graveyard_.empty()) {
        std::vector<std::unique_ptr<Node>> doomed = std::move(graveyard_);
        graveyard_.clear();
    }
    if (settling_) settle();
    if (tickHandler_) tickHandler_(dt);

    if (rendersEachTick_) render();
    if (probe_) probe_->tickEnded(running_.get());
}

void Director::runFrame(int steps, double dt) {
    const bool rendersEachTick = rendersEachTick_;
    rendersEachTick_ = false;
    for (int i = 0; i < steps; ++i) tick(dt);
    rendersEachTick_ = rendersEachTick;
    render();
}

Frame Director::currentFrame() const {
    Frame frame;
    frame.scene = running_.get();
    frame.outgoing = outgoing_.get();
    frame.transition = outgoing_ ? transition_.type : TransitionType::None;
    if (outgoing_ && transition_.seconds > 0)
        frame.progress = float(std::clamp(transitionElapsed_ / transition_.seconds, 0.0, 1.0));
    frame.overlay = overlay_.get();
    frame.designSize = design_;
    return frame;
}

void Director::render() {
    if (renderer_) renderer_->render(currentFrame());
}

std::optional<Image> Director::captureFrame() {
    if (!renderer_) return std::nullopt;
    return renderer_->captureFrame(currentFrame());
}

// --- input ---------------------------------------------------------------------------

void Director::touchesBegan(std::vector<Touch> touches) { queue_.began(std::move(touches)); }

void Director::touchesMoved(std::vector<Touch> touches) { queue_.moved(std::move(touches)); }

void Director::touchesEnded(std::vector<Touch> touches) { queue_.ended(std::move(touches)); }

void Director::touchesCancelled(std::vector<Touch> touches) { touchesEnded(std::move(touches)); }

void Director::backKey() { queue_.back(); }

void Director::cancelGestures() { queue_.cancelGestures(); }

void Director::stopLoop() {
    // A finger held when the app leaves will not be there when it comes back.
    if (loopRunning_) cancelGestures();
    loopRunning_ = false;
}

void Director::deliver(const InputEvent& e) {
    Scene* scene = running_.get();
    // A lost gesture ends in the scene even under an overlay: its finger is gone either way.
    if (e.kind == InputEvent::CancelGestures) {
        if (!scene) return;
        for (Layer* layer : layersOf(scene)) {
            if (layer->parent() != scene) continue;
            if (std::optional<Touch> lost = layer->cancelGesture()) layer->onTouchesEnded({*lost});
        }
        return;
    }
    if (overlay_) {
        deliverToOverlay(e);
        return;
    }
    if (!scene) return;
    if (e.kind == InputEvent::Back) {
        for (Layer* layer : layersOf(scene))
            if (layer->parent() == scene && layer->isKeypadEnabled()) layer->onBackKey();
        return;
    }

    // Menus first: a touch one of them claims never reaches a layer, in any phase.
    std::vector<Touch> unclaimed;
    std::vector<int> claimedNow;
    for (const Touch& touch : e.touches) {
        Vec2 point = convertToGL(touch.location);
        auto claimed = std::find(claimedTouches_.begin(), claimedTouches_.end(), touch.id);
        if (e.kind == InputEvent::Began) {
            if (claimed != claimedTouches_.end()) claimedTouches_.erase(claimed);
            bool taken = false;
            for (Menu* menu : menusOf(scene, true)) {
                if (menu->claimTouch(touch.id, point)) {
                    taken = true;
                    break;
                }
            }
            if (taken) {
                claimedTouches_.push_back(touch.id);
                claimedNow.push_back(touch.id);
            } else {
                unclaimed.push_back(touch);
            }
            continue;
        }
        if (claimed == claimedTouches_.end()) {
            unclaimed.push_back(touch);
            continue;
        }
        if (e.kind == InputEvent::Ended) claimedTouches_.erase(claimed);
        // The owner may have been hidden since; it still hears the rest of its touch.
        for (Menu* menu : menusOf(scene, false)) {
            if (!menu->ownsTouch(touch.id)) continue;
            if (e.kind == InputEvent::Moved)
                menu->touchMoved(touch.id, point);
            else
                menu->touchEnded(touch.id, point);
            break;
        }
    }

    const TouchPhase phase = e.kind == InputEvent::Began   ? TouchPhase::Began
                             : e.kind == InputEvent::Moved ? TouchPhase::Moved
                                                           : TouchPhase::Ended;
    for (Layer* layer : layersOf(scene)) {
        // A handler before this one may have removed the layer.
        if (layer->parent() != scene) continue;
        for (int id : claimedNow) layer->touchClaimedElsewhere(id);
        if (unclaimed.empty()) continue;
        std::vector<Touch> heard = layer->touchesHeard(phase, unclaimed);
        if (heard.empty()) continue;
        hearing_ = layer;
        // A gesture that held nothing ends before the touch that took its place begins.
        if (std::optional<Touch> released = layer->takeReleasedGesture()) {
            layer->onTouchesEnded({*released});
            if (layer->parent() != scene) {
                hearing_ = nullptr;
                continue;
            }
        }
        switch (phase) {
            case TouchPhase::Began: layer->onTouchesBegan(heard); break;
            case TouchPhase::Moved: layer->onTouchesMoved(heard); break;
            case TouchPhase::Ended: layer->onTouchesEnded(heard); break;
        }
        hearing_ = nullptr;
    }
}

void Director::deliverToOverlay(const InputEvent& e) {
    // Touches that begin now belong to the overlay for good: claimed, with no menu to own
    // them, their later phases never reach the scene.
    for (const Touch& touch : e.touches) {
        auto claimed = std::find(claimedTouches_.begin(), claimedTouches_.end(), touch.id);
        if (e.kind == InputEvent::Began && claimed == claimedTouches_.end()) claimedTouches_.push_back(touch.id);
        if (e.kind == InputEvent::Ended && claimed != claimedTouches_.end()) claimedTouches_.erase(claimed);
    }
    // The overlay closed earlier in this tick: the rest of the tick's input is dropped.
    Layer* overlay = overlay_.get();
    if (!overlay) return;
    switch (e.kind) {
        case InputEvent::Began:
            if (overlay->isTouchEnabled()) overlay->onTouchesBegan(e.touches);
            break;
        case InputEvent::Moved:
            if (overlay->isTouchEnabled()) overlay->onTouchesMoved(e.touches);
            break;
        case InputEvent::Ended:
            if (overlay->isTouchEnabled()) overlay->onTouchesEnded(e.touches);
            break;
        case InputEvent::Back:
            if (overlay->isKeypadEnabled()) overlay->onBackKey();
            break;
        case InputEvent::CancelGestures: break;
    }
}

// --- overlay ---------------------------------------------------------------------------

void Director::showOverlay(std::unique_ptr<Layer> overlay) {
    if (!overlay) return;
    removeOverlay();
    overlay_ = std::move(overlay);
    overlay_->onEnter();
}

void Director::removeOverlay() {
    if (!overlay_) return;
    overlay_->onExit();
    releaseLater(std::move(overlay_));
}

// --- services --------------------------------------------------------------------------

void Director::setAudio(std::unique_ptr<Audio> audio) {
    if (!audio) audio = std::make_unique<RecordingAudio>();
    if (audio_) {
        audio->takeOverEffectIds(*audio_);
        audio->takeOverSwitches(*audio_);
    }
    audio_ = std::move(audio);
}

void Director::addEmitter(ParticleSystem* p) {
    if (p && std::find(emitters_.begin(), emitters_.end(), p) == emitters_.end()) emitters_.push_back(p);
}

void Director::removeEmitter(ParticleSystem* p) { std::erase(emitters_, p); }

void Director::releaseLater(std::unique_ptr<Node> node) {
    if (node) graveyard_.push_back(std::move(node));
}

void Director::reset() {
    queue_.clear();
    claimedTouches_.clear();
    hasPending_ = false;
    pending_.reset();
    outgoing_.reset();
    if (overlay_) overlay_->onExit();
    overlay_.reset();
    if (running_) running_->onExit();
    running_.reset();
    graveyard_.clear();
    emitters_.clear();
    steppedEmitters_.clear();
    actions_.clear();
    transition_ = {};
    transitionElapsed_ = 0;
    pendingTransition_ = {};
    settling_ = false;
    settledHandler_ = nullptr;
    tickHandler_ = nullptr;

    // Effect ids stay unique for the life of the process, across resets too.
    auto freshAudio = std::make_unique<RecordingAudio>();
    freshAudio->takeOverEffectIds(*audio_);
    audio_ = std::move(freshAudio);
    random_.seed(1);
    notifications_ = NotificationCenter();
    renderer_.reset();
    // Frames and particle definitions point at textures: all three go together.
    particleDefinitions().clear();
    spriteFrameCache().clear();
    textureCache().clear();

    hasView_ = false;
    frameSize_ = {};
    design_ = {640, 960};
    displayStats_ = true;
    projection2D_ = false;
    interval_ = 1.0 / 60;
    loopRunning_ = true;
    rendersEachTick_ = true;
    time_ = 0;
    ticks_ = 0;
}

}  // namespace kite
