// The surgery's creation: the routing values, the layout of each visit, the order of the
// touch tests, the route out of the hub and the frame animation both visits use.
#include "scenes/surgery/NimboSurgery.h"

#include <span>
#include <string>

#include "app/FrameAnimation.h"
#include "app/Layout.h"
#include "app/SceneFlow.h"
#include "app/SceneServices.h"
#include "app/SceneSounds.h"
#include "app/Touch.h"
#include "app/TouchRules.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "scenes/surgery/NimboSurgeryPlaces.h"

using namespace surgery;

namespace {

using S = NimboSurgery;

// The incision lines, in the order of their tags 1 to 4, from the right.
constexpr WindowFraction kCutPoints[4] = {
    {0.773438, 0.301042}, {0.642187, 0.301042}, {0.489063, 0.303125}, {0.340625, 0.301042}};
// The blood drops; the last four are mirrored and slide the other way.
constexpr WindowFraction kDropPoints[8] = {
    {0.711874, 0.287084}, {0.595313, 0.280834}, {0.467188, 0.279792}, {0.316562, 0.280835},
    {0.271874, 0.315418}, {0.679999, 0.313751}, {0.560938, 0.317501}, {0.425, 0.317084}};
constexpr int kFirstMirroredDrop = 4;

// The wound's ten stitch points, in points along x; the last two are the same point.
constexpr float kStitchXs[10] = {394.4782f, 380.4782f, 370.4782f, 358.4782f, 348.4782f,
                                 330.4782f, 316.4782f, 296.47818f, 270.47818f, 270.47818f};
constexpr double kStitchHeight = 0.28958;

constexpr WindowFraction kMarkerButtonOnTray{0.462292, 0.11466};

// The tongs' and the cutter's working loops.
constexpr const char* kRubSound = "sounds/towelrub.wav";
constexpr const char* kCutSound = "sounds/cutsound.mp3";
constexpr double kTraySeconds = 1;

// The incision lines' pictures, by their tags 1 to 4, and the blood drops'.
std::string cutLinePicture(int tag) { return "bodycutscene/cut/" + std::to_string(tag) + ".png"; }
constexpr const char* kBloodDropPicture = "bodycutscene/1.png";

kite::ActionPtr pulse() { return scaleLoop(0.8f, 1.0, 1.0f, 1.0).action(); }

}  // namespace

bool NimboSurgery::init() {
    if (!kite::Layer::init()) return false;
    operation = 1;
    winSize = kite::director().winSize();
    winSize2 = kite::director().winSize();
    kite::audio().stopAllEffects();
    // NimboBabyScene::screen: the cord care of this round is done.
    if (routing::babyScreen == 1) {
        game = 1;
        placeSecondVisit();
    } else {
        placeFirstVisit();
    }
    babyImage->setTag(1);
    bellyClosed->setTag(1);
    showParticle1();
    placeLayout<S>(*this, winSize, handRows());
    startIdleHint();
    setTouchEnabled(true);
    return true;
}

std::span<const LayoutRow<NimboSurgery>> NimboSurgery::handRows() {
    // Above everything, hidden until the child has been idle a while.
    static const LayoutRow<S> hand[] = {
        {&S::handGuide, "handGuide", imageFile("handGuid.png"), frac(0.5, 0.5), 100, {.visible = false}},
    };
    return hand;
}

std::span<const LayoutRow<NimboSurgery>> NimboSurgery::bellyRows() {
    static const LayoutRow<S> belly[] = {
        {&S::background, "background", imageFile("surgery scene/bg-0.png"), frac(0.521133, 0.276168)},
        {&S::babyImage, "babyImage", imageFile("surgery scene/baby.png"), frac(0.490417, 0.61466)},
        {&S::bellyClosed, "bellyClosed", imageFile("surgery scene/cuts/0.png"), frac(0.506042, 0.272993)},
        {&S::bellyOpening, "bellyOpening", sheetFrame("1.png"), frac(0.501041, 0.276042)},
        // The body is placed by its own size, whatever the window's.
        {nullptr, "body", imageFile("surgery scene/body.png"), cornerAtOrigin()},
        {&S::markerLine, "markerLine", imageFile("surgery scene/tools/marker-line.png"), frac(0.512292, 0.306326), 2,
         {.opacity = 0}},
    };
    return belly;
}

std::span<const LayoutRow<NimboSurgery>> NimboSurgery::firstVisitToolRows() {
    static const LayoutRow<S> tools[] = {
        {&S::lowerPicker, "lowerPicker", imageFile("surgery scene/tools/picker.png"), frac(0.331042, 0.224923), 0,
         {.visible = false, .scale = 0.5f, .rotation = 180}},
        {&S::upperPicker, "upperPicker", imageFile("surgery scene/tools/picker.png"), frac(0.781042, 0.57716), 0,
         {.visible = false, .scale = 0.5f, .flipY = true, .rotation = 180}},
        {&S::tray, "tray", imageFile("surgery scene/tray.png"), frac(kTrayDown)},
        {&S::markerButton, "markerButton", imageFile("surgery scene/tools/marker.png"), frac(0.462292, -1.11466)},
        {&S::marker, "marker", imageFile("surgery scene/tools/marker.png"), frac(0.331042, 0.147993), 2,
         {.visible = false, .scale = 0.7f, .rotation = 90}},
        {&S::lowerPickerButton, "lowerPickerButton", imageFile("surgery scene/tools/picker-2--btn.png"),
         frac(0.321667, -1.11466)},
        {&S::upperPickerButton, "upperPickerButton", imageFile("surgery scene/tools/picker-2--btn.png"),
         frac(0.624792, -1.11466)},
        {&S::liquidSpread, "liquidSpread", imageFile("bodycutscene/liquidspread.png"), frac(0.503124, 0.319791), 2,
         {.opacity = 0, .rotation = 90}},
        {&S::bowl, "bowl", imageFile("bodycutscene/bowl.png"), frac(0.384375, -1.066667), 2},
        {&S::disinfectant, "disinfectant", imageFile("bodycutscene/dissinfectent-liquid.png"), frac(0.3, -1.090626),
         2},
        {&S::trayTwo, "trayTwo", imageFile("surgery scene/tray 2.png"), frac(0.496875, -1.057293), 14},
        {&S::tongs, "tongs", imageFile("bodycutscene/tongs.png"), frac(0.726562, -1.211459), 2, {.loop = pulse}},
        {&S::trayCotton, "trayCotton", imageFile("bodycutscene/cotton-ball-clean.png"), frac(0.642187, -1.072917), 2,
         {.loop = pulse}},
        // Both cotton balls sit between the tongs' tips.
        {&S::tongsCotton, "tongsCotton", imageFile("bodycutscene/cotton-ball-clean.png"),
         in(&S::tongs, ofParentSize(0.4, 0.9)), -1, {.visible = false}},
        {&S::bloodRemover, "bloodRemover", imageFile("surgery scene/tools/blood-remover.png"), frac(kRemoverPlace), 4,
         {.visible = false, .anchor = {0.2f, 0.4f}}},
        {&S::suctionTip, "suctionTip", imageFile("surgery scene/tools/sad.png"),
         in(&S::bloodRemover, frac(0.01875, -0.002083)), 2, {.visible = false}},
        {&S::cutter, "cutter", imageFile("bodycutscene/cutter.png"), frac(0.5, -1.5), 4,
         {.opacity = 0, .scale = 0.6f, .flipX = true, .rotation = -45, .anchor = {0.8f, 0.8f}}},
        {&S::dippedCotton, "dippedCotton", imageFile("bodycutscene/cotton-ball-dipped.png"),
         in(&S::tongs, ofParentSize(0.4, 0.9)), -1, {.visible = false}},
    };
    return tools;
}

std::vector<std::string> NimboSurgery::pictures() {
    // Both visits: the rows, the incision lines and blood drops placed beside them, and
    // the pictures of the two frame sheets.
    std::vector<std::string> all{kCutSheetPicture, kStitchSheetPicture, kBloodDropPicture};
    for (int line = 1; line <= int(std::size(kCutPoints)); ++line) all.push_back(cutLinePicture(line));
    for (auto rows : {bellyRows(), firstVisitToolRows(), openBellyRows(), machineRows(), handRows()}) addPictures(all, rows);
    return all;
}

void NimboSurgery::placeFirstVisit() {
    for (size_t i = 0; i < cutPoints.size(); ++i) cutPoints[i] = windowPoint(winSize, kCutPoints[i]);
    for (size_t i = 0; i < dropPoints.size(); ++i) dropPoints[i] = windowPoint(winSize, kDropPoints[i]);

    kite::spriteFrameCache().addSpriteFramesWithFile(kCutSheet);

    placeLayout<S>(*this, winSize, bellyRows());

    for (size_t i = 0; i < cutLines.size(); ++i) {
        const std::string image = cutLinePicture(int(i) + 1);
        cutLines[i] = placeSprite(*this, winSize, "cutLines[" + std::to_string(i) + "]", imageFile(image.c_str()),
                                  frac(kCutPoints[i]), 2, {.opacity = 0, .rotation = 90, .tag = int(i) + 1});
    }

    placeLayout<S>(*this, winSize, firstVisitToolRows());

    for (size_t i = 0; i < bloodDrops.size(); ++i) {
        const bool mirrored = i >= kFirstMirroredDrop;
        bloodDrops[i] = placeSprite(*this, winSize, "bloodDrops[" + std::to_string(i) + "]",
                                    imageFile(kBloodDropPicture), frac(kDropPoints[i]), 3,
                                    {.scale = 0, .flipX = mirrored, .flipY = mirrored});
    }
    patch = WipeProgress::fadingIn(liquidSpread, 3);
    makeFirstVisitTools();

    // The tray comes up with the marker on it.
    markerButton->runAction(kite::moveTo(kTraySeconds, at(kMarkerButtonOnTray)));
    playEffect(sounds::kToolsComingGoing);
    tray->runAction(kite::moveTo(kTraySeconds, at(kTrayUp)));
    stage = Stage::MarkerOnTray;
}

void NimboSurgery::makeFirstVisitTools() {
    markerTool = {.button = markerButton, .tool = marker, .pickUpSound = sounds::kClick, .marksTag = false};
    tongsTool = {.tool = tongs, .home = at(kTongsOnTray), .homeSeconds = kTongsBackSeconds,
                 .heldRotation = kTongsHeldRotation, .heldScale = 1.0f, .pickUpSound = sounds::kClick,
                 .workLoop = kRubSound, .offScreen = OffScreen::GoHome, .screen = kite::Rect{{0, 0}, winSize2}};
    // Picked up while still sliding in, the cutter stops there and follows the finger at once.
    cutterTool = {.tool = cutter, .heldRotation = kCutterHeldRotation, .heldScale = 1.0f,
                  .pickUpSound = sounds::kClick, .workLoop = kCutSound};
    removerTool = {.tool = bloodRemover,
                   .clamp = Bounds{{float(kRemoverMinX * winSize2.width), float(kRemoverMinY * winSize2.height)},
                                   {float(kRemoverMaxX * winSize2.width), float(kRemoverMaxY * winSize2.height)}},
                   .pickUpSound = sounds::kClick, .stopsActions = false};
    lowerPickerTool = {.button = lowerPickerButton, .tool = lowerPicker, .home = at(kLowerPickerSpot),
                       .homeSeconds = kPickerMoveSeconds, .pickUpSound = sounds::kClick, .marksTag = false};
    upperPickerTool = {.button = upperPickerButton, .tool = upperPicker, .home = at(kUpperPickerSpot),
                       .homeSeconds = kPickerMoveSeconds, .pickUpSound = sounds::kClick, .marksTag = false};
}

std::span<const LayoutRow<NimboSurgery>> NimboSurgery::openBellyRows() {
    static const LayoutRow<S> bellyAndPickers[] = {
        {&S::babyImage, "babyImage", imageFile("surgery scene/baby.png"), frac(0.490417, 0.61466), 0,
         {.visible = false}},
        {&S::background, "background", imageFile("surgery scene/bg-0.png"), frac(0.521133, 0.276168)},
        {&S::bellyClosed, "bellyClosed", imageFile("surgery scene/cuts/0.png"), frac(0.506042, 0.272993), 0,
         {.visible = false}},
        {&S::bellyOpening, "bellyOpening", sheetFrame("5.png"), frac(0.501041, 0.276042)},
        {nullptr, "body", imageFile("surgery scene/body.png"), cornerAtOrigin()},
        {&S::lowerPicker, "lowerPicker", imageFile("surgery scene/tools/picker.png"), frac(0.781042, -0.024923), 5,
         {.scale = 0.5f, .rotation = 180}},
        {&S::upperPicker, "upperPicker", imageFile("surgery scene/tools/picker.png"), frac(0.331042, 0.27716), 5,
         {.scale = 0.5f, .flipY = true, .rotation = 180}},
    };
    return bellyAndPickers;
}

std::span<const LayoutRow<NimboSurgery>> NimboSurgery::machineRows() {
    static const LayoutRow<S> machine[] = {
        {&S::tray, "tray", imageFile("surgery scene/tray.png"), frac(0.5, -1.460493)},
        {&S::stitchFrames, "stitchFrames", sheetFrame("f1.png"), frac(0.528125, 0.289583), 3,
         {.visible = false, .scaleX = 0.4f, .scaleY = 0.35f, .rotation = 90}},
        {&S::stitchingMachine, "stitchingMachine", imageFile("surgery scene/stiching-machine.png"),
         frac(0.78125, -1.229167), 4, {.visible = false, .scale = 0.7f}},
        // Drawn behind the machine, hanging from its needle bar.
        {&S::needle, "needle", imageFile("surgery scene/nidel.png"), in(&S::stitchingMachine, frac(0.1125, 0.485416)),
         -3, {.visible = false, .anchor = {0.2f, 1.0f}}},
    };
    return machine;
}

void NimboSurgery::placeSecondVisit() {
    kite::spriteFrameCache().addSpriteFramesWithFile(kCutSheet);

    placeLayout<S>(*this, winSize, openBellyRows());
    // Both pickers jump onto the open belly at once; each then asks whether to close it.
    lowerPicker->runAction(kite::sequence(kite::moveTo(0, at(kLowerPickerOnBelly)),
                                          kite::callFunc([this] { picker(); })));
    upperPicker->runAction(kite::sequence(kite::moveTo(0, at(kUpperPickerOnBelly)),
                                          kite::callFunc([this] { picker(); })));

    for (size_t i = 0; i < stitchPoints.size(); ++i)
        stitchPoints[i] = {kStitchXs[i], float(kStitchHeight * winSize.height)};

    kite::spriteFrameCache().addSpriteFramesWithFile(kStitchSheet);

    placeLayout<S>(*this, winSize, machineRows());
    machineTool = {.tool = stitchingMachine, .stopsActions = false, .marksTag = false};
}

void NimboSurgery::showParticle1() {
    celebration = createCelebration(*this, kRainbowCelebration);
}

// --- touches: the tests of each phase, top to bottom ----------------------------------

TouchPhases<NimboSurgery> NimboSurgery::touchPhases() {
    static const TouchRule<S> began[] = {
        {"lower picker button", &S::canTakeLowerPicker, &S::takeLowerPicker},
        {"upper picker button", &S::canTakeUpperPicker, &S::takeUpperPicker},
        {"lower picker", &S::canSetLowerPicker, &S::setLowerPicker},
        {"upper picker", &S::canSetUpperPicker, &S::setUpperPicker},
        {"blood remover", &S::canPickUpRemover, &S::pickUpRemover},
        {"cutter", &S::canPickUpCutter, &S::pickUpCutter},
        {"tongs", &S::canPickUpTongs, &S::pickUpTongs},
        {"marker button", &S::canTakeMarker, &S::takeMarker},
        {"marker", &S::canStartStroke, &S::startStroke},
    };
    static const TouchRule<S> moved[] = {
        {"stitching machine", &S::isStitching, &S::stitchingStep},
        {"blood remover", &S::isDraggingRemover, &S::dragRemover},
        {"tongs", &S::isHoldingTongs, &S::dragTongs},
        {"cutter", &S::isHoldingCutter, &S::dragCutter},
    };
    static const TouchRule<S> ended[] = {
        {"blood remover", &S::isHoldingRemover, &S::releaseRemover},
        {"tongs", &S::isHoldingTongs, &S::releaseTongs},
        {"cutter", &S::isHoldingCutter, &S::releaseCutter},
    };
    return {began, moved, ended};
}

// --- the route out and the frames -------------------------------------------------------

void NimboSurgery::baby() {
    // NimboBabyScene::screen: 1 once the cord care is done, on the second visit.
    if (routing::babyScreen == 1)
        goToScene("NimboInjectionScene", kPageTurnOneSecond);
    else
        goToScene("OperationScene1", kFadeOneSecond);
}

kite::ActionPtr NimboSurgery::Animation(const std::string& pattern, int count, double delay) {
    // NimboBabyScene::screen: the second visit closes the belly, from the open frame down.
    if (routing::babyScreen == 1) return framesNamed(pattern, 5, count, delay);
    kite::log("%s", "ass323123");
    return framesNamed(pattern, 1, count, delay);
}

// --- shared steps -------------------------------------------------------------------------

kite::Vec2 NimboSurgery::at(WindowFraction f) const { return windowPoint(winSize2, f); }

void NimboSurgery::playEffect(const char* path, bool loop) { kite::audio().playEffect(path, loop); }

void NimboSurgery::trayDipsAndReturns() {
    tray->runAction(kite::sequence(kite::moveTo(kTraySeconds, at(kTrayDown)),
                                   kite::moveTo(kTraySeconds, at(kTrayUp))));
}

kite::Vec2 NimboSurgery::positionIn(const kite::Node* space, const kite::Node* sprite) {
    return space->convertToNodeSpace(sprite->parent()->convertToWorldSpace(sprite->position()));
}
