// The bath's creation and layout, the order of its touch tests, and the pieces every task
// shares: the hand guide, the star burst, the faces, the tools' trip home and the foam.
#include "scenes/newborn/BabySpaScene.h"

#include <string>

#include "app/DragTool.h"
#include "app/HandGuide.h"
#include "app/Touch.h"
#include "engine/actions/Action.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "scenes/newborn/BabySpaPlaces.h"

using namespace spa;

namespace {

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

constexpr const char* kTaskBurst = "star.plist";
constexpr float kTaskBurstScale = 2;
constexpr int kTaskBurstZ = 100;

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

bool BabySpaScene::init() {
    if (!kite::Layer::init()) return false;
    winSize = kite::director().visibleSize();

    using S = BabySpaScene;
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
        {&S::towel, "towel", imageFile("spa scene/towel-2.png"), frac(kTowelHome), 0, {.visible = false}},
        {&S::toy, "toy", imageFile("spa scene/toys.png"), frac(kToyHome), 0, {.visible = false}},
        {&S::shampooDrop, "shampooDrop", imageFile("spa scene/shampooDrop.png"), frac(kDropStart), 0,
         {.visible = false}},
    };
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

    placeLayout<S>(*this, winSize, bath);
    shampooFoam.reserve(kFoamListRoom);
    soapFoam.reserve(kFoamListRoom);
    placeLayout<S>(*this, winSize, overBath);
    taskCompletionParticle();

    armedTask = SpaTask::Shampoo;
    setTouchEnabled(true);
    return true;
}

void BabySpaScene::taskCompletionParticle() {
    std::unique_ptr<kite::ParticleSystem> burst = kite::ParticleSystem::create(kTaskBurst);
    burst->setName("taskBurst");
    burst->setPosition(at(kWindowCentre));
    taskBurst = addChild(std::move(burst), kTaskBurstZ);
    taskBurst->setScale(kTaskBurstScale);
    taskBurst->stop();
}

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

// --- the touch tests, in the order each phase runs them -----------------------------------
// Every test runs on its own in the same event; none consumes the touch.

void BabySpaScene::onTouchesBegan(const std::vector<kite::Touch>& touches) {
    const kite::Vec2 p = touchPoint(touches);
    beginNext(p);
    beginShampooBottle(p);
    beginShower(p, SpaTask::RinseShampoo);
    beginSoap(p);
    beginShower(p, SpaTask::RinseSoap);
    beginTowel(p);
    beginToy(p);
}

void BabySpaScene::onTouchesMoved(const std::vector<kite::Touch>& touches) {
    const kite::Vec2 p = touchPoint(touches);
    moveShampooBottle(p);
    rubShampoo(p);
    moveShower(p, SpaTask::RinseShampoo);
    moveShower(p, SpaTask::RinseSoap);
    moveSoap(p);
    moveToy(p);
    moveTowel(p);
}

void BabySpaScene::onTouchesEnded(const std::vector<kite::Touch>&) {
    endShampooBottle();
    endRubShampoo();
    endShower(SpaTask::RinseShampoo);
    endShower(SpaTask::RinseSoap);
    endSoap();
    endToy();
    endTowel();
}

// --- shared pieces ----------------------------------------------------------------------------

kite::Vec2 BabySpaScene::at(WindowFraction f) const { return windowPoint(winSize, f); }

bool BabySpaScene::pickingUp(SpaTask task, const kite::Sprite* button, kite::Vec2 p) {
    if (armedTask != task || !hits(button, p)) return false;
    pauseGuide();
    return true;
}

bool BabySpaScene::inHand(const kite::Sprite* tool) const { return tool && tool->tag() == 1; }

void BabySpaScene::pauseGuide() {
    handGuide->pauseActions();
    handGuide->setVisible(false);
}

void BabySpaScene::resumeGuide() {
    handGuide->resumeActions();
    handGuide->setVisible(true);
}

void BabySpaScene::startGuideCycle(WindowFraction start, WindowFraction target) {
    handGuide->setRotation(0);
    showDragMime(handGuide, at(start), at(target), kGuideCycle);
}

void BabySpaScene::celebrateAt(kite::Vec2 place) {
    taskBurst->setPosition(place);
    taskBurst->reset();
    kite::audio().playEffect(kSparkleSound, false);
}

void BabySpaScene::faceResting() {
    faceSmile2->setOpacity(255);
    faceSad->setOpacity(0);
}

void BabySpaScene::faceCrying() {
    faceSmile2->setOpacity(0);
    faceSad->setOpacity(255);
}

void BabySpaScene::sendHome(kite::Sprite* tool, WindowFraction home, void (BabySpaScene::*arrived)()) {
    const DragTool drag{.tool = tool, .home = at(home), .homeSecondsFrom = tripFromLetGo};
    drag.sendHome([this, arrived] { (this->*arrived)(); });
}

void BabySpaScene::letGoOfRubbingTool(kite::Sprite* tool, WindowFraction home,
                                      void (BabySpaScene::*backOnButton)()) {
    kite::audio().stopAllEffects();
    soapScrubbing = false;
    kite::log("%s", "dfshfgldsagfbas");
    resumeGuide();
    armedTask = SpaTask::None;
    sendHome(tool, home, backOnButton);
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
