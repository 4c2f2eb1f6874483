// The surgery's creation: the routing values, the layout of each visit, the story table of
// both visits, the touch tests every step shares, the route out of the hub and the frame
// animation both visits use.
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
    openStep(Step::Marker);
}

void NimboSurgery::trayComesUp() {
    markerButton->runAction(kite::moveTo(kTraySeconds, at(kMarkerButtonOnTray)));
    playEffect(sounds::kToolsComingGoing);
    tray->runAction(kite::moveTo(kTraySeconds, at(kTrayUp)));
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
    openStep(Step::Closing);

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

// --- the story ------------------------------------------------------------------------------

// One step of the surgery. It opens with `opens` (its tools come in; the first step of each
// visit opens at creation), the child works with its tools on its target as `hold` says,
// `done` is asked at each release, arrival or stitch (null: the step's own sequence ends
// it), then `end` runs: the tools leave, a burst, and the end's last call-back opens `next`.
struct NimboSurgery::StoryStep {
    Step step;
    void (S::*opens)();
    Hold hold;
    std::array<DragTool S::*, 2> tools;
    // What the tools work on, as the scripts name it.
    const char* target;
    // Tap: a touch on the tool in the hand. Drag and Carried: each move, and the release.
    void (S::*use)(DragTool&);
    void (S::*work)(kite::Vec2);
    void (S::*letGo)(kite::Vec2);
    bool (S::*done)() const;
    void (S::*end)();
    Step next;
};

std::span<const NimboSurgery::StoryStep> NimboSurgery::story() {
    using H = Hold;
    static const StoryStep steps[] = {
        // step, opens with, held, tools, target
        //   a touch in the hand, each move, release, done when, ends with, next
        // --- first visit ---
        {Step::Marker, &S::trayComesUp, H::Tap, {&S::markerTool}, "markerLine",
         &S::startStroke, nullptr, nullptr, nullptr, &S::markerFun, Step::Disinfecting},
        {Step::Disinfecting, &S::disinfectingToolsComeIn, H::Drag, {&S::tongsTool}, "liquidSpread",
         nullptr, &S::dragTongs, &S::releaseTongs, &S::patchComplete, &S::tongsLeave, Step::Incisions},
        {Step::Incisions, &S::cutterComesIn, H::Drag, {&S::cutterTool}, "cutLines",
         nullptr, &S::dragCutter, &S::releaseCutter, &S::everyLineCut, &S::cutterLeaves, Step::BloodRemoval},
        {Step::BloodRemoval, &S::removerShows, H::Drag, {&S::removerTool}, "bloodDrops",
         nullptr, &S::dragRemover, &S::releaseRemover, &S::everyDropGone, &S::removerLeaves, Step::Pickers},
        // The zoom, the belly opening, the second tray and the fade follow the pickers' end.
        {Step::Pickers, &S::changescene, H::Tap, {&S::lowerPickerTool, &S::upperPickerTool}, "bellyClosed",
         &S::setPickerOnSpot, nullptr, nullptr, &S::bothPickersSet, &S::zoomIn, Step::None},
        // --- second visit ---
        {Step::Closing, nullptr, H::None, {}, "bellyOpening",
         nullptr, nullptr, nullptr, &S::bothPickersOnBelly, &S::closeBelly, Step::Stitching},
        // The machine's departure and the page turn follow the last stitch.
        {Step::Stitching, &S::stich, H::Carried, {&S::machineTool}, "stitchFrames",
         nullptr, &S::stitchingStep, nullptr, &S::lastStitchMade, &S::machineLeaves, Step::None},
    };
    return steps;
}

const NimboSurgery::StoryStep& NimboSurgery::rowOf(Step s) {
    for (const StoryStep& row : story())
        if (row.step == s) return row;
    return story().front();
}

const NimboSurgery::StoryStep* NimboSurgery::openRow() const { return step == Step::None ? nullptr : &rowOf(step); }

void NimboSurgery::openStep(Step s) {
    step = s;
    if (const StoryStep* row = openRow(); row && row->opens) (this->*row->opens)();
}

void NimboSurgery::openAfter(Step done) { openStep(rowOf(done).next); }

bool NimboSurgery::endIfDone() {
    const StoryStep* row = openRow();
    if (!row || !row->done || !(this->*row->done)()) return false;
    step = Step::None;
    (this->*row->end)();
    return true;
}

// --- the touch tests: the same for every step, on the open step's tools ------------------------

TouchPhases<NimboSurgery> NimboSurgery::touchPhases() {
    // A button comes before the tool in the hand, so one touch where a tool comes out
    // under the finger also uses it.
    static const TouchRule<S> began[] = {
        {"button", &S::onStepButton, &S::takeOutOfButton},
        {"tool in the hand", &S::onToolInHand, &S::useToolInHand},
        {"tool to pick up", &S::onToolToPickUp, &S::pickUpStepTool},
    };
    static const TouchRule<S> moved[] = {{"tool that follows", &S::toolFollows, &S::workWithTool}};
    static const TouchRule<S> ended[] = {{"tool let go", &S::holdingTool, &S::letGoOfTool}};
    return {began, moved, ended};
}

bool NimboSurgery::onStepButton(kite::Vec2 p) const {
    const StoryStep* row = openRow();
    if (!row || row->hold != Hold::Tap) return false;
    for (DragTool S::*t : row->tools)
        if (t && !(this->*t).isOut() && (this->*t).onButton(p)) return true;
    return false;
}

void NimboSurgery::takeOutOfButton(kite::Vec2 p) {
    for (DragTool S::*t : openRow()->tools) {
        if (!t || (this->*t).isOut() || !(this->*t).onButton(p)) continue;
        (this->*t).takeOut();
        (this->*t).pickUp();
    }
}

bool NimboSurgery::onToolInHand(kite::Vec2 p) const {
    const StoryStep* row = openRow();
    if (!row || row->hold != Hold::Tap) return false;
    for (DragTool S::*t : row->tools)
        if (t && (this->*t).isHeld() && (this->*t).under(p)) return true;
    return false;
}

void NimboSurgery::useToolInHand(kite::Vec2 p) {
    const StoryStep* row = openRow();
    for (DragTool S::*t : row->tools)
        if (t && (this->*t).isHeld() && (this->*t).under(p)) (this->*row->use)(this->*t);
}

bool NimboSurgery::onToolToPickUp(kite::Vec2 p) const {
    // Only once it has faded in completely.
    const StoryStep* row = openRow();
    if (!row || row->hold != Hold::Drag) return false;
    const DragTool& tool = this->*row->tools[0];
    return tool.tool->opacity() == 255 && tool.under(p);
}

void NimboSurgery::pickUpStepTool(kite::Vec2) {
    (this->*openRow()->tools[0]).pickUp();
    if (step == Step::BloodRemoval) removerDragging = true;
}

bool NimboSurgery::toolFollows(kite::Vec2) const {
    const StoryStep* row = openRow();
    return row && row->work && ((this->*row->tools[0]).isHeld() || removerDragging);
}

void NimboSurgery::workWithTool(kite::Vec2 p) { (this->*openRow()->work)(p); }

bool NimboSurgery::holdingTool(kite::Vec2) const {
    const StoryStep* row = openRow();
    return row && row->letGo && (this->*row->tools[0]).isHeld();
}

void NimboSurgery::letGoOfTool(kite::Vec2 p) { (this->*openRow()->letGo)(p); }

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
