// The bath's creation and layout, its story table, the touch tests every task shares, and
// the pieces the tasks use: the hand guide, the star burst, the faces, the loops, the foam.
#include "scenes/newborn/BabySpaScene.h"

#include <string>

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

// The burst keeps the definition's own particle life and emission time.
constexpr CelebrationStyle kTaskBurst{"star.plist", 2, 100, -1, -1, "taskBurst"};

constexpr const char* kSprayPicture = "particles/droplet.png";
constexpr float kSprayScale = 0.6f;
constexpr float kSprayStartSize = 3, kSprayEndSize = 50;
constexpr float kSprayRate = 600;
constexpr kite::Vec2 kSprayGravity{0, -700};
constexpr float kSprayRadialAcceleration = 500;
constexpr float kSprayTurn = -60;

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

kite::ActionPtr firstGuideCycle() { return dragMime(inWindow(kGuideAtShampoo), inWindow(kGuideToHead), kGuideCycle); }

// A tool let go anywhere takes longer the further up and right it was.
double tripFromLetGo(kite::Vec2 at) { return double(at.x + at.y) / 3300; }

}  // namespace

// --- the story ------------------------------------------------------------------------------

// One task of the bath. It opens with the burst where it begins (at creation for the
// first) and the hand's mime; its tool comes from its button (none: the finger rubs);
// each move with the tool (or finger) on its target does the task's own move, which says
// when the task is done (none: reaching the target is); then its end runs, and the end's
// last call-back opens the next task.
struct BabySpaScene::Task {
    SpaTask task;
    kite::Sprite* S::*burstAt;
    // The hand mimes carrying the tool from `from` to `to`, or rubs between them.
    bool handRubs;
    WindowFraction from, to;
    DragTool S::*tool;
    kite::Sprite* S::*target;
    bool (S::*move)(kite::Vec2);
    void (S::*end)(SpaTask done);
    LetGo letGo;
    // Written each time the task is armed.
    const char* armedLine;
    SpaTask next;
};

std::span<const BabySpaScene::Task> BabySpaScene::story() {
    using T = SpaTask;
    // An early release: the tool goes home quietly or not, with or without a log line,
    // the hand coming back or not.
    constexpr LetGo kHome{false, nullptr, true}, kQuietHome{true, nullptr, true},
        kRubbingToolHome{true, "dfshfgldsagfbas", true};
    static const Task tasks[] = {
        // task, opens with the burst at, the hand: rubs?, from, to
        //   tool, target, each move, end, let go early, armed line, next
        {T::Shampoo, nullptr, false, kGuideAtShampoo, kGuideToHead,
         &S::bottleTool, &S::headZone, nullptr, &S::pourShampoo, kHome, nullptr, T::RubShampoo},
        {T::RubShampoo, &S::shampooDrop, true, kGuideRubFrom, kGuideRubTo,
         nullptr, &S::headZone, &S::rubInShampoo, &S::shampooRubbedIn, kQuietHome, nullptr, T::RinseShampoo},
        {T::RinseShampoo, &S::showerButton, false, kGuideAtShower, kGuideToShampooFoam,
         &S::showerTool, nullptr, &S::spray, &S::rinsed, kQuietHome, nullptr, T::Soap},
        {T::Soap, &S::soapButton, false, kGuideAtSoap, kGuideToBody,
         &S::soapTool, &S::bodyZone, &S::soapBody, &S::soaped, kRubbingToolHome, "avhlvaksfsajga", T::RinseSoap},
        {T::RinseSoap, &S::showerButton, false, kGuideAtShower, kGuideToBody,
         &S::showerTool, nullptr, &S::spray, &S::rinsed, kQuietHome, nullptr, T::Towel},
        {T::Towel, &S::towelButton, false, kGuideAtTowel, kGuideToDrops,
         &S::towelTool, &S::waterDrops, &S::dryDrops, &S::dried, kRubbingToolHome, nullptr, T::Toy},
        {T::Toy, &S::toyButton, false, kGuideAtToy, kGuideToToyTarget,
         &S::toyTool, &S::toyTarget, nullptr, &S::toyInBath, kHome, nullptr, T::None},
    };
    return tasks;
}

// --- creation ---------------------------------------------------------------------------------

std::vector<std::string> BabySpaScene::pictures() {
    // The shower, its spray and the foam come later, with the rinse and the rubbing.
    std::vector<std::string> all{kFoamPicture, kSprayPicture};
    for (auto rows : {bathRows(), overBathRows(), showerRows()}) addPictures(all, rows);
    return all;
}

std::span<const LayoutRow<BabySpaScene>> BabySpaScene::bathRows() {
    // The bath, the baby, the buttons and the tools waiting hidden on them.
    static const LayoutRow<S> bath[] = {
        {&S::background, "background", imageFile("spa scene/bg.png"), frac(.5, .5)},
        {&S::bathWater1, "bathWater1", imageFile("spa scene/water-1.png"), frac(kWater1Place), 0,
         {.loop = water1Bobbing}},
        {&S::bathWater2, "bathWater2", imageFile("spa scene/water-2.png"), frac(kWater2Place), 0,
         {.loop = water2Bobbing}},
        {&S::babyBody, "babyBody", imageFile("spa scene/character/body.png"), frac(kBodyPlace)},
        {&S::eyesClosed, "eyesClosed", imageFile("spa scene/character/eye-close.png"),
         in(&S::babyBody, frac(kEyesPlace)), 0, {.opacity = 0, .loop = blinking}},
        {&S::faceSmile2, "faceSmile2", imageFile("spa scene/character/smile-2.png"), in(&S::babyBody, frac(kFacePlace))},
        {&S::faceSmile1, "faceSmile1", imageFile("spa scene/character/smile-1.png"), in(&S::babyBody, frac(kFacePlace)),
         0, {.opacity = 0}},
        {&S::faceSad, "faceSad", imageFile("spa scene/character/sad.png"), in(&S::babyBody, frac(kFacePlace)), 0,
         {.opacity = 0}},
        {&S::shampooButton, "shampooButton", imageFile("spa scene/btn/1.png"), frac(kShampooButtonPlace)},
        {&S::soapButton, "soapButton", imageFile("spa scene/btn/2.png"), frac(kSoapButtonPlace)},
        {&S::showerButton, "showerButton", imageFile("spa scene/btn/3.png"), frac(kShowerButtonPlace)},
        {&S::towelButton, "towelButton", imageFile("spa scene/btn/4.png"), frac(kTowelButtonPlace)},
        {&S::toyButton, "toyButton", imageFile("spa scene/btn/5.png"), frac(kToyButtonPlace)},
        {&S::shampooBottle, "shampooBottle", imageFile("spa scene/shampooo.png"), frac(kBottleHome), 0,
         {.visible = false}},
        {&S::soap, "soap", imageFile("spa scene/soap.png"), frac(kSoapHome), 0, {.visible = false}},
        {&S::towel, "towel", imageFile("spa scene/towel-2.png"), frac(kTowelHome), 0, {.visible = false, .tag = 0}},
        {&S::toy, "toy", imageFile("spa scene/toys.png"), frac(kToyHome), 0, {.visible = false}},
        {&S::shampooDrop, "shampooDrop", imageFile("spa scene/shampooDrop.png"), frac(kDropStart), 0,
         {.visible = false}},
    };
    return bath;
}

std::span<const LayoutRow<BabySpaScene>> BabySpaScene::overBathRows() {
    // The zones, the toy's target, the hand, the drops and the next button.
    static const LayoutRow<S> overBath[] = {
        {&S::headZone, "headZone", noImage({kHeadZoneWidth, kHeadZoneHeight}), frac(kHeadZonePlace), 13,
         {.visible = false}},
        {&S::bodyZone, "bodyZone", noImage({kBodyZoneSide, kBodyZoneSide}), frac(kBodyZonePlace), 13,
         {.visible = false}},
        {&S::toyTarget, "toyTarget", imageFile("circle.png"), frac(kToyTargetPlace), 100, {.opacity = 0}},
        {&S::handGuide, "handGuide", imageFile("handGuid.png"), frac(kGuideAtShampoo), 100, {.loop = firstGuideCycle}},
        {&S::waterDrops, "waterDrops", imageFile("spa scene/waterDrops.png"), frac(.562135, .623653), 2,
         {.opacity = 0}},
        {&S::nextButton, "nextButton", imageFile("checkup scene/next.png"), frac(.914095, .835962), 100,
         {.visible = false}},
    };
    return overBath;
}

bool BabySpaScene::init() {
    if (!kite::Layer::init()) return false;
    winSize = kite::director().visibleSize();

    placeLayout<S>(*this, winSize, bathRows());
    shampooFoam.reserve(kFoamListRoom);
    soapFoam.reserve(kFoamListRoom);
    placeLayout<S>(*this, winSize, overBathRows());
    taskCompletionParticle();
    faces = FaceSwitch(FaceSwitch::By::Opacity, {faceSmile2, faceSad, faceSmile1});
    auto toolOn = [this](kite::Sprite* button, kite::Sprite* tool, WindowFraction home, bool toFinger) {
        return DragTool{.button = button, .tool = tool, .home = at(home), .homeSecondsFrom = tripFromLetGo,
                        .heldZ = kToolInHandZ, .restZ = kToolAtRestZ, .pickUpSound = sounds::kClick,
                        .toFinger = toFinger};
    };
    bottleTool = toolOn(shampooButton, shampooBottle, kBottleHome, false);
    soapTool = toolOn(soapButton, soap, kSoapHome, false);
    towelTool = toolOn(towelButton, towel, kTowelHome, true);
    toyTool = toolOn(toyButton, toy, kToyHome, false);

    // The hand mimes the first task from its row on.
    armedTask = SpaTask::Shampoo;
    static const HintStep<BabySpaScene> steps[] = {
        {"nextButton", HintKind::Tap, [](const BabySpaScene& s) { return s.nextButton->isVisible(); },
         [](const BabySpaScene& s) { return worldPoint(s.nextButton); }},
    };
    idleHint.start(*this, handGuide, [this](bool places) { return nextHintStep<BabySpaScene>(*this, steps, places); });
    setTouchEnabled(true);
    return true;
}

void BabySpaScene::taskCompletionParticle() { taskBurst = createCelebration(*this, kTaskBurst); }

void BabySpaScene::showParticle() {
    std::unique_ptr<kite::ParticleSystem> spray = kite::ParticleSystem::create("showerParticle.plist");
    spray->setName("showerSpray");
    spray->setPosition(at(kSprayPlace));
    spray->setScale(kSprayScale);
    spray->setStartSize(kSprayStartSize);
    spray->setEndSize(kSprayEndSize);
    spray->setEmissionRate(kSprayRate);
    spray->setGravity(kSprayGravity);
    spray->setRadialAccel(kSprayRadialAcceleration);
    spray->setRotation(kSprayTurn);
    showerSpray = shower->addChild(std::move(spray), 0);
    showerSpray->stop();
}

// --- opening and arming tasks -------------------------------------------------------------------

const BabySpaScene::Task* BabySpaScene::taskOf(SpaTask task) {
    for (const Task& t : story())
        if (t.task == task) return &t;
    return nullptr;
}

void BabySpaScene::openTask(SpaTask task) {
    const Task& t = *taskOf(task);
    if (t.burstAt) celebrateAt((this->*t.burstAt)->position());
    showMime(t);
    arm(task);
}

void BabySpaScene::showMime(const Task& t) {
    handGuide->setRotation(0);
    if (t.handRubs)
        showTapMime(handGuide, at(t.from), at(t.to), at(t.from), {.tilt = 0, .legSeconds = kGuideRubLegSeconds});
    else
        showDragMime(handGuide, at(t.from), at(t.to), kGuideCycle);
}

void BabySpaScene::openAfter(SpaTask done) {
    const SpaTask next = taskOf(done)->next;
    if (next != SpaTask::None) {
        openTask(next);
        return;
    }
    // All done: the burst in the middle, and the next button.
    celebrateAt(at(kWindowCentre));
    nextButton->setVisible(true);
}

void BabySpaScene::arm(SpaTask task) {
    const Task& t = *taskOf(task);
    if (t.armedLine) kite::log("%s", t.armedLine);
    armedTask = task;
    if (t.tool) (this->*t.tool).putAway();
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
    const Task* t = armed();
    return t && t->tool && (this->*t->tool).onButton(p);
}

void BabySpaScene::pickUpArmedTool(kite::Vec2 p) {
    DragTool& tool = this->*armed()->tool;
    pauseHand(handGuide);
    tool.pickUpFromButton(p);
    if (&tool == &showerTool) showerSpray->reset();
}

bool BabySpaScene::working(kite::Vec2) const {
    const Task* t = armed();
    return t && (!t->tool || (this->*t->tool).isHeld());
}

void BabySpaScene::workOn(kite::Vec2 p) {
    const Task& t = *armed();
    if (t.tool) (this->*t.tool).follow(p);
    if (t.target) {
        kite::Sprite* target = this->*t.target;
        if (t.tool ? !(this->*t.tool).reached(target) : !hits(target, p)) return;
    }
    if (t.move && !(this->*t.move)(p)) return;
    armedTask = SpaTask::None;
    (this->*t.end)(t.task);
}

void BabySpaScene::letGoEarly(kite::Vec2) {
    const Task& t = *armed();
    if (t.letGo.quiet) quiet();
    if (t.letGo.line) kite::log("%s", t.letGo.line);
    // The hand comes back miming the task from its start: a move on the target may
    // already have stopped it for good, so it is never just resumed.
    if (t.letGo.handBack) showMime(t);
    if (t.tool == &S::showerTool) showerSpray->stop();
    armedTask = SpaTask::None;
    const SpaTask task = t.task;
    if (t.tool)
        (this->*t.tool).sendHome([this, task] { arm(task); });
    else
        // Rubbing may go on from the next action update, with the next touch.
        runAction(kite::sequence(kite::callFunc([this, task] { arm(task); })));
}

// --- shared pieces ----------------------------------------------------------------------------

kite::Vec2 BabySpaScene::at(WindowFraction f) const { return windowPoint(winSize, f); }

void BabySpaScene::celebrateAt(kite::Vec2 place) {
    taskBurst->setPosition(place);
    celebrateWithSparkle(taskBurst);
}

void BabySpaScene::startLoops(const char* loop) {
    if (loopsPlaying) return;
    kite::Audio& audio = kite::audio();
    audio.stopEffect(loopSoundId);
    loopsPlaying = true;
    loopSoundId = audio.playEffect(loop, true);
    audio.playEffect(kCrySound, true);
}

void BabySpaScene::quiet() {
    kite::audio().stopAllEffects();
    loopsPlaying = false;
}

void BabySpaScene::addFoam(std::vector<kite::Sprite*>& list, const char* listName, int z, kite::Vec2 p) {
    std::unique_ptr<kite::Sprite> foam = kite::Sprite::create(kFoamPicture);
    foam->setName(std::string(listName) + "[" + std::to_string(list.size()) + "]");
    foam->setPosition(p);
    list.push_back(addChild(std::move(foam), z));
}

// A fade-in sets the opacity from its own progress and the one started last decides what
// is seen, so every hit starts the drops again from transparent. The older fades have no
// say from the newest one's first step on; only the one just before it still matters
// until then. Taking turns between two tags keeps those two and stops the rest, instead
// of piling up a fade per move for 5 s.
void BabySpaScene::gatherDrops() {
    constexpr int kFadeTags[2] = {1, 2};
    dropsFadeTag = dropsFadeTag == kFadeTags[0] ? kFadeTags[1] : kFadeTags[0];
    waterDrops->stopActionByTag(dropsFadeTag);
    kite::ActionPtr fade = kite::fadeIn(kDropsFadeInSeconds);
    fade->setTag(dropsFadeTag);
    waterDrops->runAction(std::move(fade));
}
