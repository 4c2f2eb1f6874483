// The check-up's creation: the layout tables, the tray's arrival, the celebration burst,
// and the small steps that the touches and the call-backs share (sounds, faces, the hand).
#include "scenes/checkup/CheckUpScene.h"

#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "app/Placement.h"
#include "app/SceneServices.h"
#include "engine/actions/Action.h"
#include "engine/audio/Audio.h"
#include "engine/director/Director.h"

using checkup::WindowFraction;

namespace {

using S = CheckUpScene;
using SpriteMember = kite::Sprite* CheckUpScene::*;

constexpr const char* kCelebrationFile = "checkup scene/rainbow magicals.plist";
constexpr float kCelebrationScale = 0.7f;
constexpr int kCelebrationZ = 100;
constexpr float kCelebrationLife = 0;
constexpr float kCelebrationSeconds = 0.5f;

constexpr WindowFraction kTrayPlace{.1375, .54694};
constexpr double kTrayDelay = 1.1, kThermoButtonDelay = 1.4, kStethoButtonDelay = 1.7;

// How a row's position is read: window fractions, design points, or "the bottom-left
// corner at the origin" (the background, whatever its size).
enum class Units { Window, Points, CornerAtOrigin };

struct Spot {
    // Null: a child of the layer itself.
    SpriteMember parent = nullptr;
    Units units = Units::Window;
    double x = 0, y = 0;
};

constexpr Spot frac(double fx, double fy) { return {nullptr, Units::Window, fx, fy}; }
constexpr Spot points(double x, double y) { return {nullptr, Units::Points, x, y}; }
constexpr Spot cornerAtOrigin() { return {nullptr, Units::CornerAtOrigin, 0, 0}; }
// A position in the parent's own space, computed the same way.
constexpr Spot in(SpriteMember parent, Spot spot) {
    spot.parent = parent;
    return spot;
}

// What a row sets beyond the shared initial state.
struct Extra {
    kite::Vec2 anchor{0.5f, 0.5f};
    // Set when the vertical scale differs from the uniform one.
    std::optional<float> scaleY = std::nullopt;
    bool flipY = false;
    // An endless animation the sprite runs from creation on.
    kite::ActionPtr (*loop)() = nullptr;
};

struct LayoutRow {
    SpriteMember member;
    const char* name;
    ImageSource image;
    Spot spot;
    int z = 0;
    InitialState state = {};
    Extra extra = {};
};

kite::ActionPtr markerPulse() {
    return kite::repeatForever(kite::sequence(kite::scaleTo(0.5, 0.4f), kite::scaleTo(0.5, 0.6f)));
}

kite::ActionPtr onButtonPulse() {
    return kite::repeatForever(kite::sequence(kite::scaleTo(0.5, 0.8f), kite::scaleTo(0.5, 1.0f)));
}

kite::ActionPtr heartPulse() {
    return kite::repeatForever(kite::sequence(kite::scaleTo(0.2, 0.8f), kite::scaleTo(0.2, 1.0f)));
}

kite::ActionPtr bladesTurn() { return kite::repeatForever(kite::rotateBy(0.1, 90)); }

// Places the rows in order, each into its parent (already placed by an earlier row).
void placeLayout(CheckUpScene& scene, kite::Size win, std::span<const LayoutRow> rows) {
    for (const LayoutRow& row : rows) {
        kite::Node& parent = row.spot.parent ? static_cast<kite::Node&>(*(scene.*(row.spot.parent)))
                                             : static_cast<kite::Node&>(scene);
        kite::Vec2 position = row.spot.units == Units::Points ? kite::Vec2(float(row.spot.x), float(row.spot.y))
                            : row.spot.units == Units::Window ? windowPoint(win, row.spot.x, row.spot.y)
                                                              : kite::Vec2();
        kite::Sprite* sprite = placeSprite(parent, row.name, row.image, position, row.z, row.state);
        if (row.spot.units == Units::CornerAtOrigin) {
            kite::Size size = sprite->contentSize();
            sprite->setPosition(size.width / 2, size.height / 2);
        }
        sprite->setAnchorPoint(row.extra.anchor);
        if (row.extra.scaleY) sprite->setScaleY(*row.extra.scaleY);
        sprite->setFlippedY(row.extra.flipY);
        if (row.extra.loop) sprite->runAction(row.extra.loop());
        scene.*(row.member) = sprite;
    }
}

// A tray button's slide onto the tray: a pause, the arrival sound, the slide.
std::vector<kite::ActionPtr> arrivalSteps(CheckUpScene* scene, double delaySeconds, kite::Vec2 place) {
    std::vector<kite::ActionPtr> steps;
    steps.push_back(kite::delay(delaySeconds));
    steps.push_back(kite::callFunc([scene] { scene->toolComingSound(); }));
    steps.push_back(kite::moveTo(checkup::kArrivalSeconds, place));
    return steps;
}

}  // namespace

bool CheckUpScene::init() {
    if (!kite::Layer::init()) return false;
    winSize = kite::director().winSize();
    setKeypadEnabled(true);
    placeBodyAndTray();
    startArrivals();
    placeTools();
    dripLevel = 1.0f;
    showParticle1();
    setTouchEnabled(true);
    buttonsEnabled = true;
    placeHandGuide();
    return true;
}

void CheckUpScene::placeBodyAndTray() {
    // The tray and its buttons wait off-screen to the left until their turn.
    static const LayoutRow rows[] = {
        {&S::background, "background", imageFile("checkup scene/bg.png"), cornerAtOrigin()},
        {&S::motherBody, "motherBody", imageFile("mommycare/body/body.png"), frac(.56901, .412539)},
        {&S::motherHair, "motherHair", imageFile("mommycare/body/hair.png"), in(&S::motherBody, frac(.29847, .767213))},
        {&S::faceSmile, "faceSmile", imageFile("mommycare/body/smile.png"), in(&S::motherBody, frac(.277069, .793179)),
         0, {.visible = false}},
        {&S::faceSimple, "faceSimple", imageFile("mommycare/body/simple.png"),
         in(&S::motherBody, frac(.277069, .793179))},
        // The drop is there from the start but flat (vertical scale 0) until the oxygen is done.
        {&S::tearDrop, "tearDrop", imageFile("checkup scene/tools/eye-drop-2.png"), frac(.49375, .73125), 0, {},
         {.anchor = {0.5f, 0.9f}, .scaleY = 0.0f}},
        {&S::wound, "wound", imageFile("checkup scene/wounds/3.png"), frac(.726042, .593815), 0, {},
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
    placeLayout(*this, winSize, rows);
}

void CheckUpScene::startArrivals() {
    tray->runAction(kite::sequence(arrivalSteps(this, kTrayDelay, at(kTrayPlace))));
    // The thermometer stage opens when its button has landed.
    auto thermoSteps = arrivalSteps(this, kThermoButtonDelay, at(checkup::kUpperTrayPlace));
    thermoSteps.push_back(kite::callFunc([this] { click(); }));
    thermoButton->runAction(kite::sequence(std::move(thermoSteps)));
    stethoButton->runAction(kite::sequence(arrivalSteps(this, kStethoButtonDelay, at(checkup::kLowerTrayPlace))));
}

void CheckUpScene::placeTools() {
    // The syringe is placed before its plunger and liquid so they have a parent; their
    // order among themselves is kept.
    static const LayoutRow rows[] = {
        {&S::oxygenMask, "oxygenMask", imageFile("checkup scene/tools/oxygen.png"), frac(.2, .635312), 5,
         {.visible = false}, {.anchor = {0.7f, 0.9f}}},
        {&S::stethoscope, "stethoscope", imageFile("checkup scene/tools/stethoscope.png"), frac(.170605, .466366), 0,
         {.visible = false}, {.anchor = {0.9f, 0.2f}}},
        {&S::thermometer, "thermometer", imageFile("checkup scene/tools/thermometer.png"), frac(.168001, .635312), 0,
         {.visible = false}},
        {&S::tissue, "tissue", imageFile("checkup scene/tools/tissue.png"), frac(.575, .279167), 0,
         {.visible = false}},
        {&S::faceZone, "faceZone", imageFile("checkup scene/wounds/3.png"), frac(.563314, .740389), 0,
         {.visible = false}},
        {&S::pointMarker, "pointMarker", imageFile("checkup scene/point.png"), frac(.740137, .593383), 0,
         {.visible = false, .scale = 0.6f}, {.loop = markerPulse}},
        {&S::oxygenCylinder, "oxygenCylinder", imageFile("checkup scene/tools/oxygen-2.png"),
         frac(-1.856685, .229692), 3},
        {&S::heartbeatMonitor, "heartbeatMonitor", imageFile("checkup scene/heartbeet.png"), frac(1.856685, .729692),
         103},
        {&S::oxygenOnButton, "oxygenOnButton", imageFile("checkup scene/tools/onbtn.png"),
         in(&S::oxygenCylinder, frac(.299305, .367128)), 3, {}, {.loop = onButtonPulse}},
        {&S::maskSteam, "maskSteam", imageFile("checkup scene/tools/steam.png"), frac(.557638, .735695), 2,
         {.opacity = 0, .scale = 1.5f}},
        {&S::syringe, "syringe", imageFile("checkup scene/injection/1.png"), frac(.136916, .126572), 3,
         {.visible = false, .scale = 0.8f}, {.flipY = true}},
        {&S::plunger, "plunger", imageFile("checkup scene/injection/3.png"),
         in(&S::syringe, points(34.562668, 65.40677)), -1, {}, {.flipY = true}},
        {&S::syringeLiquid, "syringeLiquid", imageFile("checkup scene/injection/2.png"),
         in(&S::syringe, points(34.12509, 139.72763)), -1, {}, {.anchor = {0.5f, 1.0f}, .scaleY = 0.0f}},
        {&S::vialLiquid, "vialLiquid", imageFile("checkup scene/injection/5.png"), points(607.71875, 676.8118), 3,
         {.opacity = 0, .rotation = 10}, {.anchor = {1.0f, 0.0f}}},
        {&S::vial, "vial", imageFile("checkup scene/injection/4.png"), points(571.72186, 724.5042), 3,
         {.opacity = 0, .rotation = 10}},
        {&S::injectionTarget, "injectionTarget", imageFile("checkup scene/injection/2.png"), frac(.830815, .413025), 3,
         {.visible = false, .scale = 1}},
        {&S::pointerHint, "pointerHint", imageFile("checkup scene/chracter.png"), frac(.871926, .326756), 12,
         {.visible = false}},
        {&S::thermoReading1, "thermoReading1", imageFile("checkup scene/terma.png"), frac(1.849258, .519919)},
        {&S::thermoReading2, "thermoReading2", imageFile("checkup scene/terma2.png"), frac(.849258, .519919), 0,
         {.visible = false}},
        {&S::thermoReading3, "thermoReading3", imageFile("checkup scene/terma3.png"), frac(.849258, .519919), 0,
         {.visible = false}},
        {&S::nextButton, "nextButton", imageFile("checkup scene/next.png"), frac(.914095, .835962), 0,
         {.visible = false}},
        {&S::homeButton, "homeButton", imageFile("checkup scene/home.png"), frac(.915345, .063046), 0,
         {.scale = 1.5f}},
        {&S::thinkingBubble, "thinkingBubble", imageFile("checkup scene/thinking/0.png"), frac(.728679, .616573), 0,
         {.visible = false}},
        {&S::thinkingHeart, "thinkingHeart", imageFile("checkup scene/thinking/heart.png"),
         in(&S::thinkingBubble, frac(.125554, .10199)), 0, {}, {.loop = heartPulse}},
        {&S::thinkingTray, "thinkingTray", imageFile("checkup scene/thinking/tray.png"), frac(.5, -1.122823)},
        {&S::thinkingTissueBox, "thinkingTissueBox", imageFile("checkup scene/thinking/tissu-box.png"),
         in(&S::thinkingTray, frac(.428679, .17074))},
        {&S::thinkingTissue, "thinkingTissue", imageFile("checkup scene/thinking/tissu.png"),
         in(&S::thinkingTissueBox, frac(.159929, .143657))},
        {&S::fan, "fan", imageFile("checkup scene/tools/fan/1.png"), frac(.493954, .719723), 0, {.visible = false}},
        {&S::fanBlades, "fanBlades", imageFile("checkup scene/tools/fan/2.png"), in(&S::fan, frac(.085336, .093266)),
         0, {}, {.anchor = {0.5f, 0.6f}, .loop = bladesTurn}},
        {&S::fanCover, "fanCover", imageFile("checkup scene/tools/fan/3.png"), in(&S::fan, frac(.085336, .093266))},
        {&S::fanButton, "fanButton", imageFile("checkup scene/tools/fan-btn.png"), frac(-1.089242, .635312)},
        {&S::oxySteam, "oxySteam", imageFile("checkup scene/oxysteam.png"), frac(.56788, .764053), 0,
         {.opacity = 0, .scale = 0.9f}, {.scaleY = 0.8f}},
        {&S::dripStand, "dripStand", imageFile("checkup scene/tools/drip-1.png"), frac(1.699312, .376639)},
        // The fluid sinks towards the bag's bottom edge, its anchor.
        {&S::dripBag, "dripBag", imageFile("checkup scene/tools/drip-2.png"), in(&S::dripStand, frac(.522044, .38382)),
         0, {}, {.anchor = {0.5f, 0.0f}}},
        {&S::dripButton, "dripButton", imageFile("checkup scene/tools/6.png"), frac(-1.5, .507329)},
    };
    placeLayout(*this, winSize, rows);
}

void CheckUpScene::showParticle1() {
    celebration = createCelebration(*this, kCelebrationFile, kCelebrationScale, kCelebrationZ, kCelebrationLife,
                                    kCelebrationSeconds);
}

void CheckUpScene::placeHandGuide() {
    static const LayoutRow rows[] = {
        {&S::handGuide, "handGuide", imageFile("handGuid.png"), frac(.217847, .643701), 100, {.visible = false}},
    };
    placeLayout(*this, winSize, rows);
}

kite::Vec2 CheckUpScene::at(WindowFraction f) const { return windowPoint(winSize, f.fx, f.fy); }

void CheckUpScene::playClick() { kite::audio().playEffect(checkup::kClickSound, false); }

void CheckUpScene::playSparkle() { kite::audio().playEffect(checkup::kSparkleSound, false); }

void CheckUpScene::toolComingSound() { kite::audio().playEffect(checkup::kToolSound, false); }

void CheckUpScene::restartCelebration() { celebrate(celebration); }

void CheckUpScene::dismissHand() {
    handGuide->stopAllActions();
    handGuide->setVisible(false);
}

void CheckUpScene::squashFace() {
    std::vector<kite::ActionPtr> squashes;
    for (int i = 0; i < 4; ++i) {
        squashes.push_back(kite::scaleTo(0.1, 1.0f, 0.8f));
        squashes.push_back(kite::scaleTo(0.1, 1.0f, 1.0f));
    }
    faceSimple->runAction(kite::sequence(std::move(squashes)));
}

void CheckUpScene::dragGesture(kite::Vec2 start, kite::Vec2 target) {
    handGuide->stopAllActions();
    handGuide->setPosition(start);
    handGuide->setVisible(true);
    handGuide->runAction(kite::repeatForever(kite::sequence(kite::rotateTo(0.4, -10), kite::delay(0.15),
                                                            kite::moveTo(0.8, target), kite::delay(0.15),
                                                            kite::rotateTo(0, 0), kite::moveTo(0, start))));
}

void CheckUpScene::tapGesture(kite::Vec2 start, kite::Vec2 p, kite::Vec2 q) {
    handGuide->stopAllActions();
    handGuide->setPosition(start);
    handGuide->setVisible(true);
    handGuide->runAction(
        kite::repeatForever(kite::sequence(kite::rotateTo(0, -30), kite::moveTo(0.3, p), kite::moveTo(0.3, q))));
}

void CheckUpScene::trayArrival(kite::Sprite* button, double delaySeconds, kite::Vec2 place) {
    button->runAction(kite::sequence(arrivalSteps(this, delaySeconds, place)));
}

void CheckUpScene::simpleexpression() {
    faceSimple->setVisible(true);
    faceSmile->setVisible(false);
    // Only the drip button's touch sets 10: from then on no earlier tool can be used.
    if (progress == 10) {
        progress = 0;
        dripStage = injectionStage = oxygenStage = tissueStage = fanStage = thermoStage = stethoStage = false;
    }
}

void CheckUpScene::smileexpression() {
    faceSmile->setVisible(true);
    faceSimple->setVisible(false);
}
