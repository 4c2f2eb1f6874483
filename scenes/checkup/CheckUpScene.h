// The mother's check-up: a tool tray slides in from the left and seven treatments follow
// in a fixed order (thermometer, stethoscope, oxygen, fan, tissue, injection, drip). The
// child drags each tool from its tray button onto the mother, or taps the fan and drip
// buttons; a pointing hand mimes what to do next. When the drip has run out the next
// control leads on to the surgery; the home control goes back to the title at any time.
//
// Files: CheckUpScene.cpp (creation, the layout tables, the story's table and the order
// of the touch tests), CheckUpTrayTools.cpp (the table of the three tools that come out
// of a tray button and go back onto it, and their touch tests), then one file per
// treatment with its own gates, effects and call-backs in story order:
// CheckUpThermometer.cpp, CheckUpStethoscope.cpp, CheckUpOxygen.cpp, CheckUpFan.cpp,
// CheckUpTissue.cpp, CheckUpInjection.cpp, CheckUpDrip.cpp.
//
// Every step is driven by touches and by call-backs at the ends of action sequences; the
// scene has no per-frame update of its own, except the drip, which lowers its level once a
// tick through a zero-length repeat-forever.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "app/DragTool.h"
#include "app/FaceSwitch.h"
#include "app/IdleHint.h"
#include "app/Layout.h"
#include "app/SceneSkeleton.h"
#include "app/TouchRules.h"
#include "app/WipeProgress.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "scenes/common/SyringeAndVial.h"

// The treatment that is the current one; only its controls and tool may be used. The
// story's seven flags (thermoStage, stethoStage, oxygenStage, fanStage, tissueStage,
// injectionStage, dripStage) are never set two at a time, so one value holds them.
enum class CheckUpStage { None, Thermometer, Stethoscope, Oxygen, Fan, Tissue, Injection, Drip };

class CheckUpScene : public TouchRuleLayer<CheckUpScene>, public SceneSkeleton<CheckUpScene> {
public:
    static constexpr const char* className = "CheckUpScene";

    // Builds the layout, starts the tray's arrival and reports success.
    bool init() override;
    // The pictures building the scene loads (its layout rows and what it loads beside
    // them), for decoding them ahead while the scene before it plays.
    static std::vector<std::string> pictures();

    // Asks the host for its exit dialog; the check-up keeps running.
    void onBackKey() override;

    // --- call-backs, in the order the story runs them ---------------------------------
    // The tray's arrival sound.
    void toolComingSound();
    // The thermometer button has landed: the thermometer stage opens.
    void click();
    // Thermometer on the face: the reading panels slide in and change.
    void drip1();
    void temp1Fun();
    void temp2Fun();
    void temp3Fun();
    // The reading is done: the thermometer flies off.
    void thermoEnd();
    // The thermometer is back or gone: opens the stethoscope, or shows its button again.
    void thermoVisible();
    // The heartbeat has been heard: the monitor slides through, the stethoscope flies off.
    void stethoEnd();
    // The stethoscope is back or gone: opens the oxygen, or shows its button again.
    void stethoVisible();
    // The on-button was tapped: the pump runs and the mist gathers in front of the face.
    void oxygen();
    // The oxygen is done: the mask leaves and a tear drop grows on the face.
    void oxygenEnd();
    // The mask is back or gone: opens the fan, or shows its button again.
    void oxywireVisible();
    // The mist has been blown away.
    void fanstop();
    // The fan is done: opens the tissue.
    void fanmove();
    // The tear has been wiped away: opens the injection.
    void activeInjection();
    // Syringe steps: first run arms the fill tap, second run arms the pick-up, later ones
    // do nothing.
    void injectionFill();
    // The used syringe has left: opens the drip.
    void wound2Action();
    // Starts lowering the drip level, once a tick.
    void dripfluidaction();
    // One step of the drip level; the last step ends the drip.
    void dripscaledown();
    // The drip is done: the stand leaves.
    void dripmove();
    // The stand has left: the check-up is complete and the next control shows.
    void dripfluidvisible();
    // Neutral face.
    void simpleexpression();
    // Smiling face.
    void smileexpression();
    // Creates the celebration burst, stopped, so nothing shows until the first success.
    void showParticle1();

private:
    // The touch tests of each phase, in order (TouchRules).
    friend class TouchRuleLayer<CheckUpScene>;
    static TouchPhases<CheckUpScene> touchPhases();

    // The layout groups, in the order they are placed.
    static std::span<const LayoutRow<CheckUpScene>> bodyAndTrayRows();
    static std::span<const LayoutRow<CheckUpScene>> toolRows();
    static std::span<const LayoutRow<CheckUpScene>> overSyringeRows();
    static std::span<const LayoutRow<CheckUpScene>> handRows();

    // Creation steps: the three layout groups (placed in this order around the arrivals).
    void placeBodyAndTray();
    void startArrivals();
    void placeTools();
    void placeHandGuide();
    void makeDragTools();

    // The treatments in story order (CheckUpScene.cpp); a treatment opens with its
    // stage and the hand's mime.
    struct Treatment;
    static std::span<const Treatment> story();
    void openStage(CheckUpStage stage);
    void openAfter(CheckUpStage done);

    // The tools that come out of a tray button and go back onto it (CheckUpTrayTools.cpp).
    struct TrayTool;
    static std::span<const TrayTool> trayTools();
    // The row of a treatment's tool; null for a treatment without one.
    static const TrayTool* trayToolOf(CheckUpStage s);
    // A tray tool is back on the tray or gone (its "...Visible" call-back): true when its
    // treatment is finished, the tool and its button then hidden; otherwise it is put away
    // and the child may try again.
    bool trayToolBack(CheckUpStage s);
    // What each tray tool does of its own (its row names them; in its treatment's file):
    // the thermometer taken out hides the last reading, and on the face starts the
    // reading; the stethoscope picked up shows where to listen, sent back hides it, on
    // the heart starts the heartbeat; the mask on the face brings the cylinder.
    void hideLastReading();
    void thermometerOnFace();
    void showListenPlace();
    void hideListenPlace();
    void stethoscopeOnHeart();
    void maskOnFace();

    // The idle hint (CheckUpHints.cpp) for the steps the scene's own guide leaves out:
    // the oxygen's on-button, the tissue on the tear and next.
    static std::span<const HintStep<CheckUpScene>> hintSteps();
    void startIdleHint();

    // Shared steps of the touches and the call-backs.
    kite::Vec2 at(WindowFraction f) const { return windowPoint(winSize, f); }
    void playClick();
    void dismissHand();
    void squashFace();
    // Picking a tool up: a click, the neutral face squashes, the tool follows the finger.
    void pickUpTool(DragTool& tool);
    void trayArrival(kite::Sprite* button, double delaySeconds, kite::Vec2 place);
    bool isStage(CheckUpStage s) const { return stage == s; }

    // --- touch tests: a gate (no side effects) and its effect, in the order of the
    // tables in CheckUpScene.cpp (touchPhases) ---------------------------------------------
    bool onHome(kite::Vec2 p) const;
    void goHome(kite::Vec2 p);
    bool onNext(kite::Vec2 p) const;
    void goNext(kite::Vec2 p);
    // The tray tools: the thermometer, the stethoscope and the oxygen mask, one row
    // each (CheckUpTrayTools.cpp); these serve all three.
    bool onTrayButton(kite::Vec2 p) const;
    void takeTrayTool(kite::Vec2 p);
    bool onTrayTool(kite::Vec2 p) const;
    void pickUpTrayTool(kite::Vec2 p);
    bool holdingTrayTool(kite::Vec2 p) const;
    void moveTrayTool(kite::Vec2 p);
    bool trayToolOut(kite::Vec2 p) const;
    void sendTrayToolBack(kite::Vec2 p);
    // Oxygen.
    bool onOxygenOnButton(kite::Vec2 p) const;
    void startOxygen(kite::Vec2 p);
    // Fan.
    bool onFanButton(kite::Vec2 p) const;
    void startFan(kite::Vec2 p);
    // Tissue.
    bool onTissueBoxButton(kite::Vec2 p) const;
    void takeTissue(kite::Vec2 p);
    bool onTissue(kite::Vec2 p) const;
    void pickUpTissue(kite::Vec2 p);
    bool holdingTissue(kite::Vec2 p) const;
    void wipeTear(kite::Vec2 p);
    // Injection.
    bool onInjectionButton(kite::Vec2 p) const;
    void bringSyringe(kite::Vec2 p);
    bool onSyringeToFill(kite::Vec2 p) const;
    void fillSyringe(kite::Vec2 p);
    bool onFilledSyringe(kite::Vec2 p) const;
    void pickUpSyringe(kite::Vec2 p);
    bool holdingSyringe(kite::Vec2 p) const;
    void moveSyringe(kite::Vec2 p);
    // The touch that carried the syringe ends: it stays picked up where it is.
    bool carryingSyringe(kite::Vec2 p) const;
    void letGoOfSyringe(kite::Vec2 p);
    void giveInjection();
    // Drip.
    bool onDripButton(kite::Vec2 p) const;
    void startDrip(kite::Vec2 p);

    kite::Sprite* oxygenButton = nullptr;
    kite::Sprite* injectionButton = nullptr;
    kite::Sprite* stethoButton = nullptr;
    kite::Sprite* thermoButton = nullptr;
    kite::Sprite* tissueBoxButton = nullptr;
    // Parent of motherHair, faceSmile and faceSimple.
    kite::Sprite* motherBody = nullptr;
    // The neutral face; it also squashes when a tool is picked up. One of the two shows.
    FaceSwitch faces;
    kite::Sprite* faceSimple = nullptr;
    kite::Sprite* faceSmile = nullptr;
    kite::Sprite* motherHair = nullptr;
    // Tools whose tag is their state: 1 picked up (follows the finger), 0 idle.
    kite::Sprite* oxygenMask = nullptr;
    kite::Sprite* stethoscope = nullptr;
    kite::Sprite* thermometer = nullptr;
    kite::Sprite* tissue = nullptr;
    kite::Sprite* wound = nullptr;
    // Hidden; its box is where the thermometer and the mask must go.
    kite::Sprite* faceZone = nullptr;
    // Pulsing marker for the stethoscope's place and later the injection site.
    kite::Sprite* pointMarker = nullptr;
    // Parent of oxygenOnButton.
    kite::Sprite* oxygenCylinder = nullptr;
    kite::Sprite* oxygenOnButton = nullptr;
    kite::Sprite* maskSteam = nullptr;
    // Window size in design points, taken at creation.
    kite::Size winSize{};
    kite::Sprite* pointerHint = nullptr;
    kite::Sprite* bottomGrid = nullptr;
    // Hidden; its position is the injection point.
    kite::Sprite* injectionTarget = nullptr;
    // The syringe (tag -1 waiting, 1 picked up, 2 used) and the vial.
    SyringeAndVial injection;
    // A busy tool has reached its target or is on its way back: it can be neither picked
    // up nor sent back.
    bool thermoBusy = false;
    bool stethoBusy = false;
    bool oxygenBusy = false;
    // The mask is on the face: a touch on the on-button starts the oxygen.
    bool oxygenReady = false;
    int injectionButtonUses = 0;
    // Far below the bottom edge; parent of thinkingTissueBox.
    kite::Sprite* thinkingTray = nullptr;
    kite::Sprite* thinkingTissueBox = nullptr;
    kite::Sprite* thinkingTissue = nullptr;
    kite::Sprite* thinkingHeart = nullptr;
    // Shown while the heartbeat is heard; parent of thinkingHeart.
    kite::Sprite* thinkingBubble = nullptr;
    kite::Sprite* thermoReading1 = nullptr;
    kite::Sprite* thermoReading2 = nullptr;
    kite::Sprite* thermoReading3 = nullptr;
    kite::Sprite* nextButton = nullptr;
    kite::Sprite* homeButton = nullptr;
    kite::Sprite* fanButton = nullptr;
    kite::Sprite* heartbeatMonitor = nullptr;
    // Parent of fanBlades and fanCover.
    kite::Sprite* fan = nullptr;
    kite::Sprite* fanCover = nullptr;
    kite::Sprite* fanBlades = nullptr;
    // The fan or the drip runs: both buttons are blocked.
    bool machineBusy = false;
    // Mist in front of the face after the oxygen; the fan button waits until it is opaque.
    kite::Sprite* oxySteam = nullptr;
    // Parent of dripBag.
    kite::Sprite* dripStand = nullptr;
    // Its vertical scale is the fluid level.
    kite::Sprite* dripBag = nullptr;
    bool dripUsed = false;
    // 1.0 is full.
    float dripLevel = 0;
    kite::Sprite* background = nullptr;
    kite::ParticleSystem* celebration = nullptr;
    // Its opacity is the wiping progress.
    kite::Sprite* tearDrop = nullptr;
    bool tissueBoxReady = false;
    // A tray button that turns into a dragged tool may be used: no such tool is out.
    bool buttonsEnabled = false;
    kite::Sprite* dripButton = nullptr;
    kite::Sprite* handGuide = nullptr;
    kite::Sprite* tray = nullptr;
    // The current treatment (the story's seven stage flags).
    CheckUpStage stage = CheckUpStage::None;
    // Last finished treatment with a dragged tool: 0 none, 1 thermometer, 2 stethoscope,
    // 3 oxygen. A tool's "...Visible" call-back opens the next treatment only when it sees
    // the value its own treatment's end wrote; otherwise the try failed.
    int progress = 0;

    // The dragged tools' moving parts (their sprites are the members above).
    DragTool thermoTool;
    DragTool stethoTool;
    DragTool maskTool;
    DragTool tissueTool;
    // The tear drop's opacity, wiped 3 a move.
    WipeProgress tearWipe;
    // Drives handGuide at the steps above only, after a while without progress.
    IdleHint idleHint;
};
