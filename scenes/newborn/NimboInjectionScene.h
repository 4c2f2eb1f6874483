// The newborn's injection and cleaning. The baby lies in the middle of the screen, crying;
// a tray slides up with a pulsing injection button. Tapping it brings a syringe up beside
// a medicine vial; a bobbing pointer shows the syringe, a tap fills it, the pointer moves
// to the baby's arm, a tap picks the syringe up and a drag onto the arm gives the
// injection. The used syringe leaves, the tray dips and comes back with a cotton pad, and
// rubbing the dirt on the baby's body with the pad wipes it away, one step per move.
// When it is gone the baby laughs, the soiled pad slides away and the spa fades in.
//
// A second, hidden place takes the injection too: the needle's tip poked into the marker
// beside the vial. That syringe leaves the other way, and the cleaning follows just the
// same, so a child who finds it is never left without a way on.
//
// The steps are one story table in story order (NimboInjectionScene.cpp): what the child
// touches in each (a control tapped, a tool taken and dragged), the tool's target, and
// the step after it; the call-backs that end the waiting steps are named beside them.
// The touch tests are the same for every step and ask the table about the armed one.
//
// Files: NimboInjectionScene.cpp (creation, the layout tables, the story table and the
// touch tests), NimboInjectionSyringe.cpp (button, fill, pick-up, drag and the injections, with
// their call-backs), NimboInjectionCleaning.cpp (the cotton, the rubbing and the way on).
//
// Everything timed runs through action sequences that end in call-backs; there is no
// per-frame update and no back-key handling.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "app/DragTool.h"
#include "app/IdleHint.h"
#include "app/Layout.h"
#include "app/SceneSkeleton.h"
#include "app/TouchRules.h"
#include "app/WipeProgress.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "scenes/common/NewbornOnTable.h"
#include "scenes/common/SyringeAndVial.h"

class NimboInjectionScene : public TouchRuleLayer<NimboInjectionScene>, public SceneSkeleton<NimboInjectionScene> {
public:
    static constexpr const char* className = "NimboInjectionScene";

    // The step the story is at; the one armed takes the touches that begin on its
    // control or tool.
    enum class InjectionStep {
        Button,         // a tap on the injection button, once it is on the tray
        SyringeRising,  // the syringe rises beside the vial; then the pointer shows it
        Fill,           // a tap on the syringe fills it
        Filling,
        Inject,         // a tap picks the syringe up; the needle on the arm gives the injection
        Injecting,      // the used syringe leaves
        Clean,          // the cotton, once the tray brings it, rubs the dirt away
        Leaving,        // the soiled pad slides off, then the spa
        None,
    };

    // Changes the music, builds the layout, starts the tray's arrival and the cotton's
    // pulse, and reports success.
    bool init() override;
    // The pictures building the scene loads (its layout rows and what it loads beside
    // them), for decoding them ahead while the scene before it plays.
    static std::vector<std::string> pictures();


    // Creates the celebration burst, stopped, so nothing shows until the first success.
    void showParticle1();

    // --- call-backs, in the order the story runs them ---------------------------------
    // First run (the pointer shows the syringe): the fill tap opens. Second run (the
    // fill is done): the pick-up opens and the pointer moves to the arm. Later: nothing.
    void injectionFill();
    // After the injection at the second place: the vial goes and the syringe floats off
    // to the top left, then the cleaning follows as after the injection on the arm.
    void injectionOffScreen();
    // The used syringe has left: the crying stops, the tray dips and brings the cotton.
    void wound2Action();
    // The dirt is gone and the soiled pad has left: on to the spa.
    void next();

private:
    // The touch tests of each phase, in order (TouchRules).
    friend class TouchRuleLayer<NimboInjectionScene>;
    static TouchPhases<NimboInjectionScene> touchPhases();

    // The layout: everything but the cotton pads, then the pads.
    static std::span<const LayoutRow<NimboInjectionScene>> buttonRows();
    static std::span<const LayoutRow<NimboInjectionScene>> overSyringeRows();
    static std::span<const LayoutRow<NimboInjectionScene>> cottonRows();
    void placeScene();
    void placeCotton();

    // One step of the story table (NimboInjectionScene.cpp), and the armed one.
    struct Step;
    static std::span<const Step> story();
    const Step* armedStep() const;
    // The armed step is done: the one after it is armed.
    void stepDone(InjectionStep done);

    // --- the touch tests, the same for every step (TouchRules) --------------------------
    bool onArmedControl(kite::Vec2 point) const;
    void touchArmedControl(kite::Vec2 point);
    bool armedToolFollows(kite::Vec2 point) const;
    void moveArmedTool(kite::Vec2 point);
    bool armedToolCanBeLifted(kite::Vec2 point) const;
    void liftArmedTool(kite::Vec2 point);
    // The armed step's tool on its target.
    bool toolOnTarget() const;

    // --- each step's own touches, in their files ----------------------------------------
    void bringSyringe(kite::Vec2 point);
    void fillSyringe(kite::Vec2 point);
    void pickUpSyringe(kite::Vec2 point);
    // The picked-up syringe follows the touch that carries it, and any touch that comes
    // onto it; the needle on the arm or in the marker gives the injection.
    bool syringeFollows(kite::Vec2 point) const;
    void moveSyringe(kite::Vec2 point);
    // The touch that carried the syringe ends: it stays picked up where it is.
    void letGoOfSyringe(kite::Vec2 point);
    void injectInArm();
    bool needleInMarker() const;
    void injectAtMarker();
    void grabCotton(kite::Vec2 point);
    bool holdingCotton(kite::Vec2 point) const;
    // Both pads follow; over the dirt, one step of the wiping.
    void moveCotton(kite::Vec2 point);
    void letGoOfCotton(kite::Vec2 point);
    void rubDirt();
    void cleaningDone();

    // The idle hint (NimboInjectionHints.cpp): the button and the dirt; from the fill to
    // the injection the bobbing pointer alone shows the way.
    static std::span<const HintStep<NimboInjectionScene>> hintSteps();
    void startIdleHint();

    // --- shared steps ---
    kite::Vec2 at(WindowFraction f) const;
    void stopPointer();

    // Members in the order of the scene's description; all sprites belong to the layer
    // (the plunger, the syringe liquid and the needle tip to the syringe).
    // The room, the newborn (its opacity-told faces: crying, rubbing, laughing), the tray.
    NewbornOnTable newborn;
    // Fades out with use; a dragged tool whose tag stays the engine's.
    kite::Sprite* cotton = nullptr;
    DragTool cottonTool;
    // Follows the clean pad and fades in with use.
    kite::Sprite* usedCotton = nullptr;
    kite::ParticleSystem* celebration = nullptr;
    // Window size in design points, taken at creation.
    kite::Size winSize{};
    // Hidden; its box is where the injection is given.
    kite::Sprite* injectionTarget = nullptr;
    kite::Sprite* pointerHint = nullptr;
    // Null once tapped (it is removed from the layer).
    kite::Sprite* injectionButton = nullptr;
    // The syringe (parent of the needle tip) and the vial; the vial's sprites are null
    // once removed after an injection at the second place.
    SyringeAndVial injection;
    InjectionStep armed = InjectionStep::Button;
    // The second injection place: a hidden marker beside the vial, and a hidden marker at
    // the needle's tip (a child of the syringe) that must come over it.
    kite::Sprite* ledMarker = nullptr;
    kite::Sprite* needleTip = nullptr;
    // Counts the rubbing on the dirt's opacity and reports the last step once.
    WipeProgress dirtWiping;
    // Hidden until the child has been idle a while; then it mimes the next step.
    kite::Sprite* handGuide = nullptr;
    IdleHint idleHint;
};
