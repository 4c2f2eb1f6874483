// The bath's story table, its creation and layout (the buttons and tools made from the
// table's rows), opening and arming the tasks, and the touch tests every task shares.
#include "scenes/newborn/BabySpaScene.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app/DragTool.h"
#include "app/HandGuide.h"
#include "app/SceneFlow.h"
#include "app/SceneServices.h"
#include "app/SceneSounds.h"
#include "app/Touch.h"
#include "app/TouchRules.h"
#include "engine/actions/Action.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "scenes/newborn/BabySpaPlaces.h"

using namespace spa;

namespace {

using S = BabySpaScene;
using B = SpaBath;

// The two waves bob up and down, 2 s each way, for the whole bath.
constexpr WindowFraction kWater1Place{.390489, .379669};
constexpr WindowFraction kWater1Low{.390489, .354018};
constexpr WindowFraction kWater2Place{.624719, .484526};
constexpr WindowFraction kWater2Low{.624719, .458771};
constexpr double kWaterLegSeconds = 2;

// A blink of 0.25 s every 3.45 s.
constexpr double kEyesOpenBeforeSeconds = 1;
constexpr double kEyesClosedSeconds = 0.25;
constexpr double kEyesOpenAfterSeconds = 2.2;

// The hand tilts, waits, carries the tool to the baby in 1 s, waits and jumps back: 1.8 s.
constexpr DragMime kGuideCycle{.tilt = -15, .tiltSeconds = 0.3, .pauseBefore = 0.2, .glideSeconds = 1,
                               .pauseAfter = 0.3};
// The rubbing wiggle: there and back, 0.25 s each way.
constexpr double kGuideRubLegSeconds = 0.25;

// The burst keeps the definition's own particle life and emission time.
constexpr CelebrationStyle kTaskBurst{"star.plist", 2, 100, -1, -1, "taskBurst"};

constexpr const char* kSprayPicture = "particles/droplet.png";

// The loops a layout row starts are made during creation, when the director's visible
// size is the scene's window size.
kite::Vec2 inWindow(WindowFraction f) { return windowPoint(kite::director().visibleSize(), f); }

kite::ActionPtr bobbing(WindowFraction first, WindowFraction second) {
    return kite::repeatForever(
        kite::sequence(kite::moveTo(kWaterLegSeconds, inWindow(first)), kite::moveTo(kWaterLegSeconds, inWindow(second))));
}
kite::ActionPtr water1Bobbing() { return bobbing(kWater1Place, kWater1Low); }
kite::ActionPtr water2Bobbing() { return bobbing(kWater2Low, kWater2Place); }

kite::ActionPtr blinking() {
    return kite::repeatForever(kite::sequence(kite::delay(kEyesOpenBeforeSeconds), kite::fadeIn(0),
                                              kite::delay(kEyesClosedSeconds), kite::fadeOut(0),
                                              kite::delay(kEyesOpenAfterSeconds)));
}

// A tool let go anywhere takes longer the further up and right it was.
double tripFromLetGo(kite::Vec2 at) { return double(at.x + at.y) / 3300; }

// The buttons stand left to right along the bottom, whatever order their tasks come in:
// the rows' indices in that order.
template <class Row>
std::vector<size_t> leftToRight(const std::vector<const Row*>& rows) {
    std::vector<size_t> order(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&rows](size_t a, size_t b) { return rows[a]->button.place.fx < rows[b]->button.place.fx; });
    return order;
}

}  // namespace

// --- the story ------------------------------------------------------------------------------

namespace spa {

// A task's button along the bottom: its node name, picture and place.
struct SpaButton {
    const char* name = nullptr;
    const char* picture = nullptr;
    WindowFraction place{};
};

// A task's tool: its node name, picture, where it rests on its button (and goes back to),
// and how it is made and held. Rows naming the same tool share one tool and button.
struct SpaTool {
    const char* name = nullptr;
    const char* picture = nullptr;
    WindowFraction home{};
    // Hidden until its button is touched; the tag is its held state (DragTool).
    RowState state = {.visible = false};
    // Picked up from its button, it jumps under the finger (else it shows where it lies).
    bool toFinger = false;
    const char* pickUpSound = sounds::kClick;
    // Null: made with the scene. Else made when its first task opens, then this adds what
    // comes with it.
    void (*madeLater)(SpaBath&, kite::Sprite* tool) = nullptr;
    // An effect of the tool's: restarted at each pick-up, stopped when it is let go early.
    kite::ParticleSystem* SpaBath::*whileHeld = nullptr;
};

// How the hand mimes a task: carrying the tool from `from` to `to`, or rubbing between them.
struct HandMime {
    bool rubs = false;
    WindowFraction from{}, to{};
};
constexpr HandMime carrying(WindowFraction from, WindowFraction to) { return {false, from, to}; }
constexpr HandMime rubbing(WindowFraction from, WindowFraction to) { return {true, from, to}; }

// How a tool let go early goes: the loops and the crying stop or not, with or without a
// log line; the hand always shows again, miming the task afresh.
struct LetGo {
    bool quiet = false;
    const char* line = nullptr;
};

}  // namespace spa

// One task of the bath. It opens with the burst where it begins (at creation for the
// first) and the hand's mime; its tool comes from its button (none: the finger rubs);
// each move with the tool (or finger) on its target does the task's own move, which says
// when the task is done (none: reaching the target is); then its end runs, and the end's
// last call-back opens the task of the next row.
struct BabySpaScene::Task {
    HandMime hand;
    // The burst opening the task is at this sprite, null: at the task's button.
    kite::Sprite* SpaBath::*burstAt = nullptr;
    SpaButton button{};
    SpaTool tool{};
    // Null: wherever the tool is (the shower's move finds what its spray covers).
    kite::Sprite* SpaBath::*target = nullptr;
    spa::Move move = nullptr;
    spa::End end = nullptr;
    LetGo letGo{};
    // Written each time the task is armed.
    const char* armedLine = nullptr;
};

std::span<const BabySpaScene::Task> BabySpaScene::story() {
    constexpr double kButtonRow = .066219;
    // The shower serves both rinses, from the middle button. Held near its top-right
    // corner, its spray zone hangs under the finger; it waits as it will after every trip
    // home, let go (tag 0).
    static const SpaButton showerButton{"showerButton", "spa scene/btn/3.png", {.488614, kButtonRow}};
    static const SpaTool shower{.name = "shower", .picture = "spa scene/shawer-2.png", .home = {.516927, .095703},
                                .state = {.visible = false, .anchor = {0.9f, 0.95f}, .tag = 0}, .toFinger = true,
                                .pickUpSound = kShowerSound, .madeLater = fitOutShower, .whileHeld = &B::showerSpray};
    // An early release: the tool goes home quietly or not, with or without a log line.
    constexpr LetGo kHome{}, kQuietHome{.quiet = true}, kRubbingToolHome{.quiet = true, .line = "dfshfgldsagfbas"};
    static const Task tasks[] = {
        // 1. Pour shampoo: the bottle is carried onto the head.
        {.hand = carrying({.178208, .122474}, {.558416, .746498}),
         .button = {"shampooButton", "spa scene/btn/1.png", {.109646, kButtonRow}},
         .tool = {"shampooBottle", "spa scene/shampooo.png", {.11225, .090633}},
         .target = &B::headZone, .end = pourShampoo, .letGo = kHome},
        // 2. Rub it in with a finger on the head.
        {.hand = rubbing({.546875, .75}, {.5859375, .765625}), .burstAt = &B::shampooDrop,
         .target = &B::headZone, .move = rubInShampoo, .end = shampooRubbedIn, .letGo = kQuietHome},
        // 3. Rinse the shampoo off with the shower.
        {.hand = carrying({.52326, .085365}, {.596176, .789467}), .button = showerButton, .tool = shower,
         .move = sprayShampooOff, .end = rinsed, .letGo = kQuietHome},
        // 4. Soap the body.
        {.hand = carrying({.34227, .111732}, {.588364, .464271}),
         .button = {"soapButton", "spa scene/btn/2.png", {.299843, kButtonRow}},
         .tool = {"soap", "spa scene/soap.png", {.299843, .066219}},
         .target = &B::bodyZone, .move = soapBody, .end = soaped, .letGo = kRubbingToolHome,
         .armedLine = "avhlvaksfsajga"},
        // 5. Rinse the soap off with the shower.
        {.hand = carrying({.52326, .085365}, {.588364, .464271}), .button = showerButton, .tool = shower,
         .move = spraySoapOff, .end = rinsed, .letGo = kQuietHome},
        // 6. Dry the water drops with the towel.
        {.hand = carrying({.725083, .091224}, {.620916, .492592}),
         .button = {"towelButton", "spa scene/btn/4.png", {.67977, kButtonRow}},
         .tool = {.name = "towel", .picture = "spa scene/towel-2.png", .home = {.696697, .033992},
                  .state = {.visible = false, .tag = 0}, .toFinger = true},
         .target = &B::waterDrops, .move = dryDrops, .end = dried, .letGo = kRubbingToolHome},
        // 7. Put the toy in the bath.
        {.hand = carrying({.903468, .085365}, {.282374, .514076}),
         .button = {"toyButton", "spa scene/btn/5.png", {.871458, kButtonRow}},
         .tool = {"toy", "spa scene/toys.png", {.871458, .082821}},
         .target = &B::toyTarget, .end = toyInBath, .letGo = kHome},
    };
    return tasks;
}

const std::vector<const BabySpaScene::Task*>& BabySpaScene::toolRows() {
    static const std::vector<const Task*> rows = [] {
        std::vector<const Task*> first;
        for (const Task& t : story()) {
            if (!t.tool.name) continue;
            auto same = [&t](const Task* u) { return std::strcmp(u->tool.name, t.tool.name) == 0; };
            if (std::none_of(first.begin(), first.end(), same)) first.push_back(&t);
        }
        return first;
    }();
    return rows;
}

DragTool* BabySpaScene::toolOf(const Task& t) {
    return const_cast<DragTool*>(std::as_const(*this).toolOf(t));
}

const DragTool* BabySpaScene::toolOf(const Task& t) const {
    if (!t.tool.name) return nullptr;
    const std::vector<const Task*>& rows = toolRows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (std::strcmp(rows[i]->tool.name, t.tool.name) == 0) return &tools[i];
    return nullptr;
}

// --- creation ---------------------------------------------------------------------------------

std::vector<std::string> BabySpaScene::pictures() {
    // The foam and the spray come later, with the rubbing and the rinse.
    std::vector<std::string> all{kFoamPicture, kSprayPicture};
    addPictures(all, bathRows());
    for (size_t i : leftToRight(toolRows())) all.emplace_back(toolRows()[i]->button.picture);
    for (const Task* t : toolRows())
        if (!t->tool.madeLater) all.emplace_back(t->tool.picture);
    addPictures(all, overBathRows());
    for (const Task* t : toolRows())
        if (t->tool.madeLater) all.emplace_back(t->tool.picture);
    // The shower's spray zone comes with it.
    all.emplace_back(kSprayZonePicture);
    return all;
}

std::span<const LayoutRow<SpaBath>> BabySpaScene::bathRows() {
    // The bath and the baby, under the buttons and the tools.
    static const LayoutRow<B> bath[] = {
        {&B::background, "background", imageFile("spa scene/bg.png"), frac(.5, .5)},
        {&B::bathWater1, "bathWater1", imageFile("spa scene/water-1.png"), frac(kWater1Place), 0,
         {.loop = water1Bobbing}},
        {&B::bathWater2, "bathWater2", imageFile("spa scene/water-2.png"), frac(kWater2Place), 0,
         {.loop = water2Bobbing}},
        {&B::babyBody, "babyBody", imageFile("spa scene/character/body.png"), frac(kBodyPlace)},
        {&B::eyesClosed, "eyesClosed", imageFile("spa scene/character/eye-close.png"),
         in(&B::babyBody, frac(kEyesPlace)), 0, {.opacity = 0, .loop = blinking}},
        {&B::faceSmile2, "faceSmile2", imageFile("spa scene/character/smile-2.png"), in(&B::babyBody, frac(kFacePlace))},
        {&B::faceSmile1, "faceSmile1", imageFile("spa scene/character/smile-1.png"), in(&B::babyBody, frac(kFacePlace)),
         0, {.opacity = 0}},
        {&B::faceSad, "faceSad", imageFile("spa scene/character/sad.png"), in(&B::babyBody, frac(kFacePlace)), 0,
         {.opacity = 0}},
    };
    return bath;
}

std::span<const LayoutRow<SpaBath>> BabySpaScene::overBathRows() {
    // The shampoo drop, the zones, the toy's target, the hand, the drops and the next button.
    static const LayoutRow<B> overBath[] = {
        {&B::shampooDrop, "shampooDrop", imageFile("spa scene/shampooDrop.png"), frac(kDropStart), 0,
         {.visible = false}},
        {&B::headZone, "headZone", noImage({kHeadZoneWidth, kHeadZoneHeight}), frac(kHeadZonePlace), 13,
         {.visible = false}},
        {&B::bodyZone, "bodyZone", noImage({kBodyZoneSide, kBodyZoneSide}), frac(kBodyZonePlace), 13,
         {.visible = false}},
        {&B::toyTarget, "toyTarget", imageFile("circle.png"), frac(kToyTargetPlace), 100, {.opacity = 0}},
        // The hand mimes the first task from creation on.
        {&B::handGuide, "handGuide", imageFile("handGuid.png"), frac(story().front().hand.from), 100,
         {.loop = +[] {
              const HandMime& first = story().front().hand;
              return dragMime(inWindow(first.from), inWindow(first.to), kGuideCycle);
          }}},
        {&B::waterDrops, "waterDrops", imageFile("spa scene/waterDrops.png"), frac(.562135, .623653), 2,
         {.opacity = 0}},
        {&B::nextButton, "nextButton", imageFile("checkup scene/next.png"), frac(.914095, .835962), 100,
         {.visible = false}},
    };
    return overBath;
}

DragTool BabySpaScene::dragFor(const Task& row, kite::Sprite* button, kite::Sprite* tool) const {
    return DragTool{.button = button, .tool = tool, .home = bath.at(row.tool.home), .homeSecondsFrom = tripFromLetGo,
                    .heldZ = kToolInHandZ, .restZ = kToolAtRestZ, .pickUpSound = row.tool.pickUpSound,
                    .toFinger = row.tool.toFinger};
}

void BabySpaScene::placeButtonsAndTools() {
    const std::vector<const Task*>& rows = toolRows();
    std::vector<kite::Sprite*> buttons(rows.size());
    for (size_t i : leftToRight(rows)) {
        const SpaButton& b = rows[i]->button;
        buttons[i] = placeSprite(*this, bath.winSize, b.name, imageFile(b.picture), frac(b.place), 0);
    }
    // The tools wait hidden on their buttons; one made later has none yet.
    tools.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const SpaTool& t = rows[i]->tool;
        kite::Sprite* tool = t.madeLater ? nullptr
                                         : placeSprite(*this, bath.winSize, t.name, imageFile(t.picture),
                                                       frac(t.home), kToolAtRestZ, t.state);
        tools.push_back(dragFor(*rows[i], buttons[i], tool));
    }
}

bool BabySpaScene::init() {
    if (!kite::Layer::init()) return false;
    bath.layer = this;
    bath.winSize = kite::director().visibleSize();
    bath.openNext = [this] { openAfterFinished(); };

    placeLayoutIn<B>(bath, *this, bath.winSize, bathRows());
    placeButtonsAndTools();
    bath.shampooFoam.reserve(kFoamListRoom);
    bath.soapFoam.reserve(kFoamListRoom);
    placeLayoutIn<B>(bath, *this, bath.winSize, overBathRows());
    taskCompletionParticle();
    bath.faces = FaceSwitch(FaceSwitch::By::Opacity, {bath.faceSmile2, bath.faceSad, bath.faceSmile1});

    // The hand mimes the first task from its row on.
    armedTask = &story().front();
    static const HintStep<BabySpaScene> steps[] = {
        {"nextButton", HintKind::Tap, [](const BabySpaScene& s) { return s.bath.nextButton->isVisible(); },
         [](const BabySpaScene& s) { return worldPoint(s.bath.nextButton); }},
    };
    idleHint.start(*this, bath.handGuide,
                   [this](bool places) { return nextHintStep<BabySpaScene>(*this, steps, places); });
    setTouchEnabled(true);
    return true;
}

void BabySpaScene::taskCompletionParticle() { bath.taskBurst = createCelebration(*this, kTaskBurst); }

// --- opening and arming tasks -------------------------------------------------------------------

void BabySpaScene::openTask(const Task& t) {
    DragTool* tool = toolOf(t);
    if (tool && !tool->tool) {
        // Hidden on its button like the others, from its first task on.
        tool->tool = placeSprite(*this, bath.winSize, t.tool.name, imageFile(t.tool.picture), frac(t.tool.home),
                                 kToolAtRestZ, t.tool.state);
        t.tool.madeLater(bath, tool->tool);
    }
    kite::Sprite* burst = t.burstAt ? bath.*t.burstAt : tool ? tool->button : nullptr;
    if (burst) bath.celebrateAt(burst->position());
    showMime(t);
    arm(t);
}

void BabySpaScene::showMime(const Task& t) {
    kite::Sprite* hand = bath.handGuide;
    hand->setRotation(0);
    if (t.hand.rubs)
        showTapMime(hand, bath.at(t.hand.from), bath.at(t.hand.to), bath.at(t.hand.from),
                    {.tilt = 0, .legSeconds = kGuideRubLegSeconds});
    else
        showDragMime(hand, bath.at(t.hand.from), bath.at(t.hand.to), kGuideCycle);
}

void BabySpaScene::openAfterFinished() {
    const Task* next = finishing + 1;
    finishing = nullptr;
    if (next != story().data() + story().size()) {
        openTask(*next);
        return;
    }
    // All done: the burst in the middle, and the next button.
    bath.celebrateAt(bath.at(kWindowCentre));
    bath.nextButton->setVisible(true);
}

void BabySpaScene::arm(const Task& t) {
    if (t.armedLine) kite::log("%s", t.armedLine);
    armedTask = &t;
    if (DragTool* tool = toolOf(t)) tool->putAway();
}

// --- the touch tests, the same for every task ---------------------------------------------------
// Every test runs on its own in the same event; none consumes the touch. Only one task is
// armed at a time, and only its tool can be in the hand.

TouchPhases<BabySpaScene> BabySpaScene::touchPhases() {
    static const TouchRule<S> began[] = {
        {"next", &S::onNext, &S::goNext},
        {"armed task's button", &S::onArmedButton, &S::pickUpArmedTool},
    };
    static const TouchRule<S> moved[] = {{"armed task", &S::working, &S::workOn}};
    static const TouchRule<S> ended[] = {{"armed task", &S::working, &S::letGoEarly}};
    return {began, moved, ended};
}

bool BabySpaScene::onArmedButton(kite::Vec2 p) const {
    const DragTool* tool = armedTask ? toolOf(*armedTask) : nullptr;
    return tool && tool->onButton(p);
}

void BabySpaScene::pickUpArmedTool(kite::Vec2 p) {
    const Task& t = *armedTask;
    pauseHand(bath.handGuide);
    toolOf(t)->pickUpFromButton(p);
    if (t.tool.whileHeld) (bath.*t.tool.whileHeld)->reset();
}

bool BabySpaScene::working(kite::Vec2) const {
    if (!armedTask) return false;
    const DragTool* tool = toolOf(*armedTask);
    return !tool || tool->isHeld();
}

void BabySpaScene::workOn(kite::Vec2 p) {
    const Task& t = *armedTask;
    DragTool* tool = toolOf(t);
    if (tool) tool->follow(p);
    if (t.target) {
        kite::Sprite* target = bath.*t.target;
        if (tool ? !tool->reached(target) : !hits(target, p)) return;
    }
    if (t.move && !t.move(bath, tool, p)) return;
    armedTask = nullptr;
    finishing = &t;
    t.end(bath, tool);
}

void BabySpaScene::letGoEarly(kite::Vec2) {
    const Task& t = *armedTask;
    if (t.letGo.quiet) bath.quiet();
    if (t.letGo.line) kite::log("%s", t.letGo.line);
    // The hand comes back miming the task from its start: a move on the target may
    // already have stopped it for good, so it is never just resumed.
    showMime(t);
    if (t.tool.whileHeld) (bath.*t.tool.whileHeld)->stop();
    armedTask = nullptr;
    if (DragTool* tool = toolOf(t))
        tool->sendHome([this, &t] { arm(t); });
    else
        // Rubbing may go on from the next action update, with the next touch.
        runAction(kite::sequence(kite::callFunc([this, &t] { arm(t); })));
}

// --- the way out ----------------------------------------------------------------------------

bool BabySpaScene::onNext(kite::Vec2 p) const { return bath.nextButton->isVisible() && hits(bath.nextButton, p); }

void BabySpaScene::goNext(kite::Vec2) {
    kite::audio().playEffect(sounds::kClick, false);
    goToScene("LastScene", kPageTurnOneSecond);
}
