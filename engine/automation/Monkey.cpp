// The monkey: random gestures on the running scene's visible nodes, each touch phase
// and key followed by one tick.
#include "engine/automation/Monkey.h"

#include <algorithm>
#include <cmath>

#include "engine/director/Director.h"
#include "engine/scene/Layer.h"

namespace kite {

namespace {

constexpr double kTickSeconds = 1.0 / 60;
// Touch ids a device hands out: small numbers, reused once a finger is up.
constexpr int kMostFingerId = 10;
constexpr size_t kMostFingersDown = 5;
// holdOne() stops adding fingers at this number, but a gesture cut short by the budget adds its
// own without looking at it, so held_ can grow larger.
constexpr size_t kMostHeld = 3;
// About one touch in eight lands anywhere rather than on a node.
constexpr double kAnywhereShare = 0.125;
constexpr int kMostDragSteps = 40;
constexpr float kPointsPerStep = 8;
constexpr int kLongestPauseTicks = 120;
constexpr int kLongestBackgroundTicks = 90;
// The box rubbed around a point that is no node's.
constexpr float kRubSide = 40;

struct Weighted {
    int weight;
    void (Monkey::*play)();
};

Vec2 clampToWindow(Vec2 p, Size window) {
    return {std::clamp(p.x, 0.0f, window.width), std::clamp(p.y, 0.0f, window.height)};
}

// Walks the tree depth first, parents before children. An invisible node ends the walk for its
// whole subtree, while a node with no size or outside the window still has its children looked at.
void collectTargets(const Node& node, const Rect& window, std::vector<Rect>& out) {
    if (!node.isVisible()) return;
    Size size = node.contentSize();
    // Layers and scenes are the whole window: a touch anywhere covers them.
    if (size.width > 0 && size.height > 0 && !dynamic_cast<const Layer*>(&node) &&
        !dynamic_cast<const Scene*>(&node)) {
        Rect box = node.nodeToWorldTransform().applyToRect(Rect({0, 0}, size));
        float x0 = std::max(box.minX(), window.minX()), x1 = std::min(box.maxX(), window.maxX());
        float y0 = std::max(box.minY(), window.minY()), y1 = std::min(box.maxY(), window.maxY());
        // NaN boxes (a node scaled by NaN) fail these comparisons and are left out.
        if (x1 > x0 && y1 > y0) out.push_back(Rect{x0, y0, x1 - x0, y1 - y0});
    }
    for (const auto& child : node.children()) collectTargets(*child, window, out);
}

}  // namespace

// The same seed gives the same series of random numbers, so a run repeats if the game and the
// play() calls do too. Each hook may be left empty.
Monkey::Monkey(uint64_t seed, MonkeyHooks hooks) : random_(seed ^ 0x6d6f6e6b6579ull), hooks_(std::move(hooks)) {}

std::vector<Rect> Monkey::targetsOf(const Node& root, Size window) {
    std::vector<Rect> targets;
    collectTargets(root, Rect{0, 0, window.width, window.height}, targets);
    return targets;
}

// Gives 0 to n - 1. The remainder is taken unsigned, before the cast to int, so it cannot be
// negative. For n of 1 or less no random number is drawn.
int Monkey::below(int n) { return n <= 1 ? 0 : int(random_.nextU64() % uint64_t(n)); }

void Monkey::play(long events) {
    // A visit to the background that the last budget cut short ends first.
    if (inBackground_) {
        if (hooks_.foreground) hooks_.foreground();
        inBackground_ = false;
    }
    // A negative count plays nothing. The budget counts events, not ticks, and a gesture may spend
    // none, as pause() does. Held fingers stay down when the loop ends, for a later call or
    // settle().
    budget_ = std::max(0L, events);
    while (budget_ > 0) {
        gesture();
        if (hooks_.afterGesture) hooks_.afterGesture();
    }
}

void Monkey::gesture() {
    static constexpr Weighted kGestures[] = {
        {26, &Monkey::tap},         {24, &Monkey::drag},     {12, &Monkey::rub},
        {10, &Monkey::fingerSet},   {6, &Monkey::holdOne},   {5, &Monkey::strayEnds},
        {5, &Monkey::backKey},      {2, &Monkey::visitBackground}, {1, &Monkey::loseSurface},
        {9, &Monkey::pause},
    };
    int total = 0;
    for (const Weighted& w : kGestures) total += w.weight;
    // The weights add up to 100, so each is a percentage. A pick of 30 is past tap's 26, leaves 4,
    // and 4 is under drag's 24, so drag is played.
    int pick = below(total);
    for (const Weighted& w : kGestures) {
        if (pick < w.weight) {
            (this->*w.play)();
            return;
        }
        pick -= w.weight;
    }
}

bool Monkey::spend() {
    if (budget_ <= 0) return false;
    --budget_;
    ++played_;
    return true;
}

void Monkey::tick() {
    director().tick(kTickSeconds);
    ++ticks_;
}

// Sends all the fingers as one event, then ticks once. Points are clamped to the window only on
// the way out; the Finger keeps the position its gesture computed, which may lie outside.
void Monkey::touch(Phase phase, const std::vector<Finger>& fingers) {
    std::vector<Touch> touches;
    Size window = director().winSize();
    for (const Finger& f : fingers) touches.push_back({f.id, director().convertToView(clampToWindow(f.at, window))});
    switch (phase) {
        case Phase::Began: director().touchesBegan(std::move(touches)); break;
        case Phase::Moved: director().touchesMoved(std::move(touches)); break;
        case Phase::Ended: director().touchesEnded(std::move(touches)); break;
    }
    tick();
}

Vec2 Monkey::pointIn(const Rect& box) {
    return {box.minX() + float(random_.nextDouble()) * box.size.width,
            box.minY() + float(random_.nextDouble()) * box.size.height};
}

// The targets are gathered anew for each point, since a tick may have changed the scene. With no
// running scene or no targets, the whole window is used.
Vec2 Monkey::somewhere() {
    Size window = director().winSize();
    std::vector<Rect> targets;
    if (const Scene* scene = director().runningScene()) targets = targetsOf(*scene, window);
    if (targets.empty() || random_.nextDouble() < kAnywhereShare) return pointIn(Rect{0, 0, window.width, window.height});
    return pointIn(targets[size_t(below(int(targets.size())))]);
}

// Picks at random among the ids 1 to 10 that are not in held_; 0 means all ten are taken.
int Monkey::freeId() {
    std::vector<int> free;
    for (int id = 1; id <= kMostFingerId; ++id)
        if (std::none_of(held_.begin(), held_.end(), [id](const Finger& f) { return f.id == id; })) free.push_back(id);
    return free.empty() ? 0 : free[size_t(below(int(free.size())))];
}

void Monkey::releaseHeld(size_t count) {
    while (count-- > 0 && !held_.empty()) {
        size_t i = size_t(below(int(held_.size())));
        Finger f = held_[i];
        // Asked before the erase, so a finger whose lift the budget does not cover stays in held_.
        if (!spend()) return;
        held_.erase(held_.begin() + long(i));
        touch(Phase::Ended, {f});
    }
}

// --- gestures ------------------------------------------------------------------------
// Each begins with spend() before every event; a finger that is down when the budget
// runs out joins the held ones.

void Monkey::tap() {
    Finger f{freeId(), somewhere()};
    if (f.id == 0) return releaseHeld(1);
    if (!spend()) return;
    touch(Phase::Began, {f});
    if (!spend()) return held_.push_back(f);
    touch(Phase::Ended, {f});
}

void Monkey::drag() {
    Finger f{freeId(), somewhere()};
    if (f.id == 0) return releaseHeld(1);
    const Vec2 from = f.at, to = somewhere();
    // One step per 8 points: 100 points give 12.5, rounded up to 13. Beyond 320 points the limit
    // of 40 holds and the steps get longer; equal points still give one move.
    int steps = std::clamp(int(std::ceil((to - from).length() / kPointsPerStep)), 1, kMostDragSteps);
    // A quick flick sometimes, in a few big steps.
    if (below(4) == 0) steps = 1 + below(3);
    if (!spend()) return;
    touch(Phase::Began, {f});
    for (int i = 1; i <= steps; ++i) {
        if (!spend()) return held_.push_back(f);
        f.at = from + (to - from) * (float(i) / float(steps));
        touch(Phase::Moved, {f});
    }
    if (!spend()) return held_.push_back(f);
    touch(Phase::Ended, {f});
}

void Monkey::rub() {
    Size window = director().winSize();
    std::vector<Rect> targets;
    if (const Scene* scene = director().runningScene()) targets = targetsOf(*scene, window);
    Rect box;
    if (targets.empty() || random_.nextDouble() < kAnywhereShare) {
        Vec2 c = pointIn(Rect{0, 0, window.width, window.height});
        box = Rect{c.x - kRubSide / 2, c.y - kRubSide / 2, kRubSide, kRubSide};
    } else {
        box = targets[size_t(below(int(targets.size())))];
    }
    Finger f{freeId(), box.center()};
    if (f.id == 0) return releaseHeld(1);
    const float w = box.size.width, h = box.size.height;
    // Opposite ends of a slanted stroke, a sixth of the box in from its sides. A 60 by 60 box at
    // the origin gives (10, 40) and (50, 20); 4 to 30 moves alternate between them, left first.
    const Vec2 left{box.minX() + w / 6, box.midY() + h / 6};
    const Vec2 right{box.maxX() - w / 6, box.midY() - h / 6};
    const int count = 4 + below(27);
    if (!spend()) return;
    touch(Phase::Began, {f});
    for (int i = 0; i < count; ++i) {
        if (!spend()) return held_.push_back(f);
        f.at = i % 2 == 0 ? left : right;
        touch(Phase::Moved, {f});
    }
    if (!spend()) return held_.push_back(f);
    touch(Phase::Ended, {f});
}

void Monkey::fingerSet() {
    // Compared before subtracting, because size_t would wrap with more than five held. With three
    // held, room is 2 and two fingers go down; with four or more, up to two held ones are lifted
    // instead.
    size_t room = kMostFingersDown > held_.size() ? kMostFingersDown - held_.size() : 0;
    if (room < 2) return releaseHeld(2);
    const size_t n = std::min(room, size_t(2 + below(4)));
    std::vector<Finger> fingers;
    for (size_t i = 0; i < n; ++i) {
        Finger f{freeId(), somewhere()};
        if (f.id == 0) break;
        held_.push_back(f);  // reserves the id while the others are picked
        fingers.push_back(f);
    }
    // Takes back the reservations, which are the last entries of held_. From here on `down` lists
    // the fingers whose Began was sent, and cutShort() hands just those to held_.
    held_.resize(held_.size() - fingers.size());
    std::vector<Finger> down;
    auto cutShort = [&] { held_.insert(held_.end(), down.begin(), down.end()); };

    if (below(2) == 0) {
        if (!spend()) return;
        down = fingers;
        touch(Phase::Began, fingers);
    } else {
        for (const Finger& f : fingers) {
            if (!spend()) return cutShort();
            down.push_back(f);
            touch(Phase::Began, {f});
        }
    }
    const int moves = below(9);
    for (int m = 0; m < moves; ++m) {
        if (!spend()) return cutShort();
        for (Finger& f : down) f.at = f.at + Vec2{float(below(121) - 60), float(below(121) - 60)};
        touch(Phase::Moved, down);
    }
    if (below(2) == 0) {
        if (!spend()) return cutShort();
        touch(Phase::Ended, down);
        return;
    }
    while (!down.empty()) {
        if (!spend()) return cutShort();
        size_t i = size_t(below(int(down.size())));
        Finger f = down[i];
        down.erase(down.begin() + long(i));
        touch(Phase::Ended, {f});
    }
}

// Below the limit, about half the calls put a finger down and leave it there while other gestures
// play. The rest lift a held one, or do nothing if there is none.
void Monkey::holdOne() {
    if (held_.size() >= kMostHeld || below(2) == 0) return releaseHeld(1);
    Finger f{freeId(), somewhere()};
    if (f.id == 0 || !spend()) return;
    held_.push_back(f);
    touch(Phase::Began, {f});
}

void Monkey::strayEnds() {
    // A finger id nobody put down, as a confused device might report.
    Finger f{freeId(), somewhere()};
    if (f.id == 0) return;
    // About half the time a Moved goes first. No Began is sent for this id, and freeId() makes
    // sure it is not one of the held fingers.
    if (below(2) == 0) {
        if (!spend()) return;
        touch(Phase::Moved, {f});
    }
    if (!spend()) return;
    touch(Phase::Ended, {f});
}

void Monkey::backKey() {
    if (!spend()) return;
    director().backKey();
    tick();
}

void Monkey::visitBackground() {
    // The hosts cancel every touch when the app leaves the screen.
    if (!held_.empty()) {
        if (!spend()) return;
        std::vector<Finger> cancelled = std::move(held_);
        held_.clear();
        std::vector<Touch> touches;
        for (const Finger& f : cancelled) touches.push_back({f.id, director().convertToView(f.at)});
        director().touchesCancelled(std::move(touches));
        tick();
    }
    if (!spend()) return;
    if (hooks_.background) hooks_.background();
    inBackground_ = true;
    const int away = below(kLongestBackgroundTicks + 1);
    for (int i = 0; i < away; ++i) tick();
    // The ticks spent away cost no budget. If it ends here, inBackground_ stays set and the next
    // play() or settle() brings the app back, so no gesture starts while it is away.
    if (!spend()) return;
    if (hooks_.foreground) hooks_.foreground();
    inBackground_ = false;
}

// The event is spent whether or not a hook is set, and no tick follows.
void Monkey::loseSurface() {
    if (!spend()) return;
    if (hooks_.surfaceLost) hooks_.surfaceLost();
}

// Lets 1 to 120 ticks pass, up to two seconds, without spending an event. Held fingers stay down
// meanwhile.
void Monkey::pause() {
    const int ticks = 1 + below(kLongestPauseTicks);
    for (int i = 0; i < ticks; ++i) tick();
}

// Brings the app to the foreground first, then lifts all held fingers in one event. It does not
// ask spend(), so it works once the budget has run out, and a second call in a row finds nothing
// to do.
void Monkey::settle() {
    if (inBackground_) {
        if (hooks_.foreground) hooks_.foreground();
        inBackground_ = false;
    }
    if (held_.empty()) return;
    std::vector<Finger> lifted = std::move(held_);
    held_.clear();
    touch(Phase::Ended, lifted);
}

}  // namespace kite
