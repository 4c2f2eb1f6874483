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
// Files: NimboInjectionScene.cpp (creation, the layout tables and the order of the touch
// tests), NimboInjectionSyringe.cpp (button, fill, pick-up, drag and the injections, with
// their call-backs), NimboInjectionCleaning.cpp (the cotton, the rubbing and the way on).
//
// Everything timed runs through action sequences that end in call-backs; there is no
// per-frame update and no back-key handling.
#pragma once

#include <vector>

#include "app/Layout.h"
#include "app/SceneSkeleton.h"
#include "app/WipeProgress.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

class NimboInjectionScene : public kite::Layer, public SceneSkeleton<NimboInjectionScene> {
public:
    static constexpr const char* className = "NimboInjectionScene";

    // Changes the music, builds the layout, starts the tray's arrival and the cotton's
    // pulse, and reports success.
    bool init() override;

    // The touch tests of each phase run in order, none consuming the touch.
    void onTouchesBegan(const std::vector<kite::Touch>& touches) override;
    void onTouchesMoved(const std::vector<kite::Touch>& touches) override;
    // Lets go of the cotton. A released syringe keeps its tag and stays draggable.
    void onTouchesEnded(const std::vector<kite::Touch>& touches) override;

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
    // The layout: everything but the cotton pads, then the pads.
    void placeScene();
    void placeCotton();

    // --- touch tests: a gate (stage and hit, no side effects), then what it does ---
    bool injectionButtonTouched(kite::Vec2 point) const;
    void bringSyringe();
    bool syringeCanBePickedUp(kite::Vec2 point) const;
    void pickUpSyringe();
    bool syringeCanBeFilled(kite::Vec2 point) const;
    void fillSyringe();
    bool cottonCanBeGrabbed(kite::Vec2 point) const;
    void grabCotton();
    bool syringeFollows(kite::Vec2 point) const;
    void moveSyringe(kite::Vec2 point);
    bool needleInArm() const;
    void injectInArm();
    bool needleInMarker() const;
    void injectAtMarker();
    void moveCotton(kite::Vec2 point);
    bool cottonOnDirt() const;
    void rubDirt();
    void cleaningDone();

    // --- shared steps ---
    kite::Vec2 at(WindowFraction f) const;
    // The face states: crying, rubbing (gentle smile), happy (laughing).
    void showFace(kite::Sprite* face);
    // The used syringe empties: plunger pushed to `plungerIn`, the medicine gone.
    void emptySyringe(kite::Vec2 plungerIn);
    void stopPointer();

    // Members in the order of the scene's description; all sprites belong to the layer
    // (the plunger, the syringe liquid and the needle tip to the syringe).
    kite::Sprite* babyBody = nullptr;
    // Its opacity (255 down to 0) is the cleaning progress.
    kite::Sprite* dirtPatch = nullptr;
    kite::Sprite* eyesClosed = nullptr;
    kite::Sprite* faceSad = nullptr;
    kite::Sprite* faceSmile1 = nullptr;
    kite::Sprite* faceSmile2 = nullptr;
    // Fades out with use.
    kite::Sprite* cotton = nullptr;
    // Follows the clean pad and fades in with use.
    kite::Sprite* usedCotton = nullptr;
    kite::ParticleSystem* celebration = nullptr;
    // Window size in design points, taken at creation.
    kite::Size winSize{};
    kite::Sprite* tray = nullptr;
    // Hidden; its box is where the injection is given.
    kite::Sprite* injectionTarget = nullptr;
    kite::Sprite* pointerHint = nullptr;
    // Null once tapped (it is removed from the layer).
    kite::Sprite* injectionButton = nullptr;
    // Parent of plunger, syringeLiquid and needleTip. Its tag is its state: the engine's
    // default while waiting, 1 picked up (follows the finger), 2 used (never again).
    kite::Sprite* syringe = nullptr;
    kite::Sprite* plunger = nullptr;
    // Null once removed after an injection at the second place.
    kite::Sprite* vial = nullptr;
    kite::Sprite* vialLiquid = nullptr;
    kite::Sprite* syringeLiquid = nullptr;
    // The cotton may be picked up.
    bool cottonArmed = false;
    // The cotton follows the finger.
    bool cottonDragging = false;
    // A tap on the syringe fills it.
    bool fillArmed = false;
    // Completed runs of injectionFill (0, 1, 2, ...).
    int fillStep = 0;
    // A tap on the filled syringe picks it up.
    bool syringeArmed = false;
    // The second injection place: a hidden marker beside the vial, and a hidden marker at
    // the needle's tip (a child of the syringe) that must come over it.
    kite::Sprite* ledMarker = nullptr;
    kite::Sprite* needleTip = nullptr;
    // Counts the rubbing on the dirt's opacity and reports the last step once.
    WipeProgress dirtWiping;
};
