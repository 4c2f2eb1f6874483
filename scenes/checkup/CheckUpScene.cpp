// The check-up's creation (the layout tables, the tray's arrival, the celebration burst),
// the order of its touch tests, the two controls that leave it, and the small steps the
// treatments share (sounds, faces, the hand).
#include "scenes/checkup/CheckUpScene.h"

#include <utility>
#include <vector>

#include "app/HandGuide.h"
#include "app/SceneFlow.h"
#include "app/SceneServices.h"
#include "app/SceneSounds.h"
#include "app/Touch.h"
#include "engine/actions/Action.h"
#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "scenes/checkup/CheckUpPlaces.h"

using namespace checkup;

namespace {

using S = CheckUpScene;

constexpr SyringePictures kSyringePictures{"checkup scene/injection/1.png", "checkup scene/injection/3.png",
                                           "checkup scene/injection/2.png", "checkup scene/injection/4.png",
                                           "checkup scene/injection/5.png"};

constexpr CelebrationStyle kCelebration{"checkup scene/rainbow magicals.plist", 0.7f, 100, 0, 0.5f};

constexpr double kTrayDelay = 1.1, kThermoButtonDelay = 1.4, kStethoButtonDelay = 1.7;

kite::ActionPtr bladesTurn() { return kite::repeatForever(kite::rotateBy(0.1, 90)); }

// A tray button's slide onto the tray: a pause, the arrival sound, the slide.
std::vector<kite::ActionPtr> arrivalSteps(CheckUpScene* scene, double delaySeconds, kite::Vec2 place) {
    std::vector<kite::ActionPtr> steps;
    steps.push_back(kite::delay(delaySeconds));
    steps.push_back(kite::callFunc([scene] { scene->toolComingSound(); }));
    steps.push_back(kite::moveTo(kArrivalSeconds, place));
    return steps;
}

}  // namespace

// --- creation ------------------------------------------------------------------------------

bool CheckUpScene::init() {
    if (!kite::Layer::init()) return false;
    winSize = kite::director().winSize();
    setKeypadEnabled(true);
    placeBodyAndTray();
    startArrivals();
    placeTools();
    makeDragTools();
    dripLevel = 1.0f;
    showParticle1();
    setTouchEnabled(true);
    buttonsEnabled = true;
    placeHandGuide();
    startIdleHint();
    return true;
}

std::span<const LayoutRow<CheckUpScene>> CheckUpScene::bodyAndTrayRows() {
    // The tray and its buttons wait off-screen to the left until their turn.
    static const LayoutRow<S> rows[] = {
        {&S::background, "background", imageFile("checkup scene/bg.png"), cornerAtOrigin()},
        {&S::motherBody, "motherBody", imageFile("mommycare/body/body.png"), frac(.56901, .412539)},
        {&S::motherHair, "motherHair", imageFile("mommycare/body/hair.png"), in(&S::motherBody, frac(.29847, .767213))},
        {&S::faceSmile, "faceSmile", imageFile("mommycare/body/smile.png"), in(&S::motherBody, frac(.277069, .793179)),
         0, {.visible = false}},
        {&S::faceSimple, "faceSimple", imageFile("mommycare/body/simple.png"),
         in(&S::motherBody, frac(.277069, .793179))},
        // The drop is there from the start but flat (vertical scale 0) until the oxygen is done.
        {&S::tearDrop, "tearDrop", imageFile("checkup scene/tools/eye-drop-2.png"), frac(.49375, .73125), 0,
         {.scaleY = 0.0f, .anchor = {0.5f, 0.9f}}},
        {&S::wound, "wound", imageFile("checkup scene/wounds/3.png"), frac(.726042, .593815), 0,
         {.anchor = {0.2f, 0.5f}}},
        {&S::bottomGrid, "bottomGrid", imageFile("checkup scene/grid.png"), frac(.5, -.089583), 4},
        {&S::tray, "tray", imageFile("checkup scene/tools/tray.png"), frac(-.270052, .54694)},
        {&S::oxygenButton, "oxygenButton", imageFile("checkup scene/buttons/oxygen.png"), frac(-1.08597, .635312)},
        {&S::injectionButton, "injectionButton", imageFile("checkup scene/buttons/injection.png"),
         frac(-1.08597, .466366)},
        {&S::stethoButton, "stethoButton", imageFile("checkup scene/buttons/stethoscope.png"),
         frac(-1.08597, .466366)},
        {&S::thermoButton, "thermoButton", imageFile("checkup scene/buttons/thermometer.png"),
         frac(-1.08597, .635312)},
        {&S::tissueBoxButton, "tissueBoxButton", imageFile("checkup scene/buttons/tissue-box.png"),
         frac(-1.08597, .635312)},
    };
    return rows;
}

std::vector<std::string> CheckUpScene::pictures() {
    std::vector<std::string> all;
    for (auto rows : {bodyAndTrayRows(), toolRows(), overSyringeRows(), handRows()}) addPictures(all, rows);
    SyringeAndVial::addPictures(all, kSyringePictures);
    return all;
}

void CheckUpScene::placeBodyAndTray() {
    placeLayout<S>(*this, winSize, bodyAndTrayRows());
}

void CheckUpScene::startArrivals() {
    tray->runAction(kite::sequence(arrivalSteps(this, kTrayDelay, at(kTrayPlace))));
    // The thermometer stage opens when its button has landed.
    auto thermoSteps = arrivalSteps(this, kThermoButtonDelay, at(kUpperTrayPlace));
    thermoSteps.push_back(kite::callFunc([this] { click(); }));
    thermoButton->runAction(kite::sequence(std::move(thermoSteps)));
    stethoButton->runAction(kite::sequence(arrivalSteps(this, kStethoButtonDelay, at(kLowerTrayPlace))));
}

std::span<const LayoutRow<CheckUpScene>> CheckUpScene::toolRows() {
    static const LayoutRow<S> rows[] = {
        {&S::oxygenMask, "oxygenMask", imageFile("checkup scene/tools/oxygen.png"), frac(.2, .635312), 5,
         {.visible = false, .anchor = {0.7f, 0.9f}}},
        {&S::stethoscope, "stethoscope", imageFile("checkup scene/tools/stethoscope.png"), frac(kLowerTrayPlace), 0,
         {.visible = false, .anchor = {0.9f, 0.2f}}},
        {&S::thermometer, "thermometer", imageFile("checkup scene/tools/thermometer.png"), frac(kUpperTrayPlace), 0,
         {.visible = false}},
        {&S::tissue, "tissue", imageFile("checkup scene/tools/tissue.png"), frac(.575, .279167), 0,
         {.visible = false}},
        {&S::faceZone, "faceZone", imageFile("checkup scene/wounds/3.png"), frac(.563314, .740389), 0,
         {.visible = false}},
        {&S::pointMarker, "pointMarker", imageFile("checkup scene/point.png"), frac(kInjectionSite), 0,
         {.visible = false, .scale = 0.6f, .loop = scaleLoop(0.4f, 0.5, 0.6f, 0.5)}},
        {&S::oxygenCylinder, "oxygenCylinder", imageFile("checkup scene/tools/oxygen-2.png"),
         frac(-1.856685, .229692), 3},
        {&S::heartbeatMonitor, "heartbeatMonitor", imageFile("checkup scene/heartbeet.png"), frac(1.856685, .729692),
         103},
        {&S::oxygenOnButton, "oxygenOnButton", imageFile("checkup scene/tools/onbtn.png"),
         in(&S::oxygenCylinder, frac(.299305, .367128)), 3, {.loop = scaleLoop(0.8f, 0.5, 1.0f, 0.5)}},
        {&S::maskSteam, "maskSteam", imageFile("checkup scene/tools/steam.png"), frac(.557638, .735695), 2,
         {.opacity = 0, .scale = 1.5f}},
    };
    return rows;
}

std::span<const LayoutRow<CheckUpScene>> CheckUpScene::overSyringeRows() {
    static const LayoutRow<S> overSyringe[] = {
        {&S::injectionTarget, "injectionTarget", imageFile("checkup scene/injection/2.png"), frac(.830815, .413025), 3,
         {.visible = false, .scale = 1}},
        {&S::pointerHint, "pointerHint", imageFile("checkup scene/chracter.png"), frac(.871926, .326756), 12,
         {.visible = false}},
        {&S::thermoReading1, "thermoReading1", imageFile("checkup scene/terma.png"), frac(kReadingOffRight)},
        {&S::thermoReading2, "thermoReading2", imageFile("checkup scene/terma2.png"), frac(kReadingShown), 0,
         {.visible = false}},
        {&S::thermoReading3, "thermoReading3", imageFile("checkup scene/terma3.png"), frac(kReadingShown), 0,
         {.visible = false}},
        {&S::nextButton, "nextButton", imageFile("checkup scene/next.png"), frac(.914095, .835962), 0,
         {.visible = false}},
        {&S::homeButton, "homeButton", imageFile("checkup scene/home.png"), frac(.915345, .063046), 0,
         {.scale = 1.5f}},
        {&S::thinkingBubble, "thinkingBubble", imageFile("checkup scene/thinking/0.png"), frac(.728679, .616573), 0,
         {.visible = false}},
        {&S::thinkingHeart, "thinkingHeart", imageFile("checkup scene/thinking/heart.png"),
         in(&S::thinkingBubble, frac(.125554, .10199)), 0, {.loop = scaleLoop(0.8f, 0.2, 1.0f, 0.2)}},
        {&S::thinkingTray, "thinkingTray", imageFile("checkup scene/thinking/tray.png"), frac(.5, -1.122823)},
        {&S::thinkingTissueBox, "thinkingTissueBox", imageFile("checkup scene/thinking/tissu-box.png"),
         in(&S::thinkingTray, frac(.428679, .17074))},
        {&S::thinkingTissue, "thinkingTissue", imageFile("checkup scene/thinking/tissu.png"),
         in(&S::thinkingTissueBox, frac(.159929, .143657))},
        {&S::fan, "fan", imageFile("checkup scene/tools/fan/1.png"), frac(.493954, .719723), 0, {.visible = false}},
        {&S::fanBlades, "fanBlades", imageFile("checkup scene/tools/fan/2.png"), in(&S::fan, frac(.085336, .093266)),
         0, {.anchor = {0.5f, 0.6f}, .loop = bladesTurn}},
        {&S::fanCover, "fanCover", imageFile("checkup scene/tools/fan/3.png"), in(&S::fan, frac(.085336, .093266))},
        {&S::fanButton, "fanButton", imageFile("checkup scene/tools/fan-btn.png"), frac(-1.089242, .635312)},
        {&S::oxySteam, "oxySteam", imageFile("checkup scene/oxysteam.png"), frac(.56788, .764053), 0,
         {.opacity = 0, .scale = 0.9f, .scaleY = 0.8f}},
        {&S::dripStand, "dripStand", imageFile("checkup scene/tools/drip-1.png"), frac(kDripStandAway)},
        // The fluid sinks towards the bag's bottom edge, its anchor.
        {&S::dripBag, "dripBag", imageFile("checkup scene/tools/drip-2.png"), in(&S::dripStand, frac(.522044, .38382)),
         0, {.anchor = {0.5f, 0.0f}}},
        {&S::dripButton, "dripButton", imageFile("checkup scene/tools/6.png"), frac(-1.5, .507329)},
    };
    return overSyringe;
}

void CheckUpScene::placeTools() {
    placeLayout<S>(*this, winSize, toolRows());
    // The syringe and the vial come between the mist and the injection target.
    injection.place(*this, winSize, kSyringePictures, {.136916, .126572});
    placeLayout<S>(*this, winSize, overSyringeRows());
}

void CheckUpScene::makeDragTools() {
    // The thermometer and the stethoscope go back onto their tray places; the mask goes
    // back beside its own; the tissue has no way back.
    thermoTool = {.button = thermoButton, .tool = thermometer, .home = at(kUpperTrayPlace),
                  .homeSeconds = kArrivalSeconds, .pickUpSound = sounds::kClick};
    stethoTool = {.button = stethoButton, .tool = stethoscope, .home = at(kLowerTrayPlace),
                  .homeSeconds = kArrivalSeconds,
                  .clamp = Bounds{at({.126595, .071379}), at({.582845, .596379})}, .pickUpSound = sounds::kClick};
    maskTool = {.button = oxygenButton, .tool = oxygenMask, .home = at({.161595, .635312}),
                .homeSeconds = kArrivalSeconds,
                .clamp = Bounds{at({.095345, .110962}), at({.782845, .831795})}, .pickUpSound = sounds::kClick};
    tissueTool = {.button = tissueBoxButton, .tool = tissue, .pickUpSound = sounds::kClick};
    faces = FaceSwitch(FaceSwitch::By::Visibility, {faceSimple, faceSmile});
    tearWipe = WipeProgress::fadingOut(tearDrop, 3);
}

void CheckUpScene::showParticle1() {
    celebration = createCelebration(*this, kCelebration);
}

std::span<const LayoutRow<CheckUpScene>> CheckUpScene::handRows() {
    static const LayoutRow<S> rows[] = {
        {&S::handGuide, "handGuide", imageFile("handGuid.png"), frac(kHandAtUpperButton), 100, {.visible = false}},
    };
    return rows;
}

void CheckUpScene::placeHandGuide() {
    placeLayout<S>(*this, winSize, handRows());
}

// --- the story ---------------------------------------------------------------------------------

// One treatment of the check-up: what the child uses on what (the gates and effects are
// in the treatment's file), the hand's mime while it waits (a drag from `from` to `to`,
// or taps from `from` between `p` and `q`), and the treatment after it. Each opens when
// the one before has closed (its call-back, named in the comment), with openAfter.
struct CheckUpScene::Treatment {
    CheckUpStage stage;
    bool handTaps;
    WindowFraction from, p, q;
    CheckUpStage next;
};

std::span<const CheckUpScene::Treatment> CheckUpScene::story() {
    using C = CheckUpStage;
    static const Treatment treatments[] = {
        // opened by click, once its button has landed: the thermometer onto the face.
        {C::Thermometer, false, kHandAtUpperButton, kHandToFace, {}, C::Stethoscope},
        // thermoVisible: the stethoscope onto the heart.
        {C::Stethoscope, false, kHandAtLowerButton, kHandToHeart, {}, C::Oxygen},
        // stethoVisible: the mask onto the face, then a tap on the cylinder's on-button.
        {C::Oxygen, false, kHandAtUpperButton, kHandToFace, {}, C::Fan},
        // oxywireVisible: a tap on the fan button blows the mist away.
        {C::Fan, true, kHandAtLowerButton, kHandTapLower, kHandAtLowerButton, C::Tissue},
        // fanmove: a tissue from the box wipes the tear away.
        {C::Tissue, true, kHandAtLowerButton, kHandTapUpper, kHandAtUpperTap, C::Injection},
        // activeInjection: the button brings the syringe; fill, pick up, inject.
        {C::Injection, true, kHandAtLowerButton, kHandTapLower, kHandAtLowerButton, C::Drip},
        // wound2Action: a tap on the drip button; dripfluidvisible shows next.
        {C::Drip, true, kHandAtLowerButton, kHandTapLower, kHandAtLowerButton, C::None},
    };
    return treatments;
}

void CheckUpScene::openStage(CheckUpStage s) {
    for (const Treatment& t : story()) {
        if (t.stage != s) continue;
        stage = s;
        if (t.handTaps)
            showTapMime(handGuide, at(t.from), at(t.p), at(t.q));
        else
            showDragMime(handGuide, at(t.from), at(t.p));
    }
}

void CheckUpScene::openAfter(CheckUpStage done) {
    for (const Treatment& t : story())
        if (t.stage == done) openStage(t.next);
}

// --- the order of the touch tests ------------------------------------------------------------

TouchPhases<CheckUpScene> CheckUpScene::touchPhases() {
    // The tray buttons come before the tools, so one touch on a button brings its tool
    // and, where the tool shows under the finger, picks it up at once.
    static const TouchRule<S> began[] = {
        {"home", &S::onHome, &S::goHome},
        {"next", &S::onNext, &S::goNext},
        {"fan button", &S::onFanButton, &S::startFan},
        {"drip button", &S::onDripButton, &S::startDrip},
        {"syringe pick-up", &S::onFilledSyringe, &S::pickUpSyringe},
        {"syringe fill", &S::onSyringeToFill, &S::fillSyringe},
        {"oxygen on-button", &S::onOxygenOnButton, &S::startOxygen},
        {"tray tool's button", &S::onTrayButton, &S::takeTrayTool},
        {"tissue-box button", &S::onTissueBoxButton, &S::takeTissue},
        {"injection button", &S::onInjectionButton, &S::bringSyringe},
        {"tray tool pick-up", &S::onTrayTool, &S::pickUpTrayTool},
        {"tissue pick-up", &S::onTissue, &S::pickUpTissue},
    };
    static const TouchRule<S> moved[] = {
        {"syringe", &S::holdingSyringe, &S::moveSyringe},
        {"tray tool", &S::holdingTrayTool, &S::moveTrayTool},
        {"tissue", &S::holdingTissue, &S::wipeTear},
    };
    // A tray tool that is out but not at its target goes back to its button.
    static const TouchRule<S> ended[] = {
        {"tray tool", &S::trayToolOut, &S::sendTrayToolBack},
        {"syringe", &S::carryingSyringe, &S::letGoOfSyringe},
    };
    return {began, moved, ended};
}

void CheckUpScene::onBackKey() { showExitDialog(); }

// --- leaving ---------------------------------------------------------------------------------

bool CheckUpScene::onHome(kite::Vec2 p) const { return homeButton->isVisible() && hits(homeButton, p); }

void CheckUpScene::goHome(kite::Vec2) {
    playClick();
    goToScene("MainScene");
}

bool CheckUpScene::onNext(kite::Vec2 p) const { return nextButton->isVisible() && hits(nextButton, p); }

void CheckUpScene::goNext(kite::Vec2) {
    playClick();
    goToScene("NimboSurgery");
}

// --- shared steps ----------------------------------------------------------------------------

void CheckUpScene::playClick() { kite::audio().playEffect(sounds::kClick, false); }

void CheckUpScene::toolComingSound() { kite::audio().playEffect(sounds::kToolsComingGoing, false); }

void CheckUpScene::dismissHand() { ::dismissHand(handGuide); }

void CheckUpScene::squashFace() {
    std::vector<kite::ActionPtr> squashes;
    for (int i = 0; i < 4; ++i) {
        squashes.push_back(kite::scaleTo(0.1, 1.0f, 0.8f));
        squashes.push_back(kite::scaleTo(0.1, 1.0f, 1.0f));
    }
    faceSimple->runAction(kite::sequence(std::move(squashes)));
}

void CheckUpScene::pickUpTool(DragTool& tool) {
    tool.pickUp();
    simpleexpression();
    squashFace();
}

void CheckUpScene::trayArrival(kite::Sprite* button, double delaySeconds, kite::Vec2 place) {
    button->runAction(kite::sequence(arrivalSteps(this, delaySeconds, place)));
}

void CheckUpScene::simpleexpression() { faces.show(faceSimple); }

void CheckUpScene::smileexpression() { faces.show(faceSmile); }
