// What the bath's stage files work on: the sprites of the bath, the baby's faces, the
// foam, the loops, and the pieces every task uses (the star burst, the loops, the foam,
// the water drops). The scene holds one; each stage file gives the story table its
// task's own move and end as free functions over it, declared at the bottom.
#pragma once

#include <functional>
#include <vector>

#include "app/DragTool.h"
#include "app/FaceSwitch.h"
#include "app/Layout.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

struct SpaBath {
    // The scene's layer: parent of everything below but the children of the baby and the
    // shower.
    kite::Node* layer = nullptr;
    // The director's visible size at creation; every window fraction is of it.
    kite::Size winSize{};

    kite::Sprite* background = nullptr;
    kite::Sprite* bathWater1 = nullptr;
    kite::Sprite* bathWater2 = nullptr;
    // Parent of the closed eyes and the three faces.
    kite::Sprite* babyBody = nullptr;
    kite::Sprite* eyesClosed = nullptr;
    // The face is set by opacities: resting (gentle smile), crying, or laughing.
    kite::Sprite* faceSmile1 = nullptr;
    kite::Sprite* faceSmile2 = nullptr;
    kite::Sprite* faceSad = nullptr;
    FaceSwitch faces;
    kite::Sprite* shampooDrop = nullptr;
    // Invisible zones of fixed size: 210 x 90 over the head, 160 x 160 over the body.
    kite::Sprite* headZone = nullptr;
    kite::Sprite* bodyZone = nullptr;
    // Transparent; its box is where the toy must be dropped.
    kite::Sprite* toyTarget = nullptr;
    kite::Sprite* handGuide = nullptr;
    kite::Sprite* waterDrops = nullptr;
    kite::Sprite* nextButton = nullptr;
    kite::ParticleSystem* taskBurst = nullptr;
    // Made with the shower, its children: the box the spray rinses (hidden) and the spray.
    kite::Sprite* sprayZone = nullptr;
    kite::ParticleSystem* showerSpray = nullptr;

    // Foam not yet rinsed away; the sprites are children of the layer.
    std::vector<kite::Sprite*> shampooFoam;
    std::vector<kite::Sprite*> soapFoam;
    // The scrub or shower loop and the crying of the current touch are playing.
    bool loopsPlaying = false;
    unsigned loopSoundId = 0;
    // The drops' fade-ins take turns between two action tags, so only the newest and the
    // one before it ever run (see gatherDrops).
    int dropsFadeTag = 0;

    // Opens the task after the one whose end is running; the end's last call-back calls it.
    std::function<void()> openNext;

    kite::Vec2 at(WindowFraction f) const;
    // The star burst moves to `place`, restarts, and the sparkle sounds.
    void celebrateAt(kite::Vec2 place);
    // The scrub (or shower) loop and the crying start with the first step of each touch.
    void startLoops(const char* loop);
    // Every effect stops, the loops with them.
    void quiet();
    // The loop of the touch stops, then every effect: a task's work is done.
    void quietAfterWork();
    // One foam sprite at the touch point, appended to `list`.
    void addFoam(std::vector<kite::Sprite*>& list, const char* listName, int z, kite::Vec2 p);
    // Every spray hit during the soap rinse gathers the water drops again from nothing.
    void gatherDrops();
};

// --- each task's own move and end, one stage file each ----------------------------------------
// A move runs on every move of the touch with the tool (or finger) on the task's target and
// says whether the task is done; the end then runs once and its last call-back opens the
// next task (SpaBath::openNext). `tool` is the task's tool, null for the finger.
namespace spa {

using Move = bool (*)(SpaBath& bath, DragTool* tool, kite::Vec2 p);
using End = void (*)(SpaBath& bath, DragTool* tool);

// BabySpaShampoo.cpp
void pourShampoo(SpaBath& bath, DragTool* bottle);
bool rubInShampoo(SpaBath& bath, DragTool*, kite::Vec2 p);
void shampooRubbedIn(SpaBath& bath, DragTool*);
// BabySpaRinse.cpp: the shower is fitted out with its spray when it is made.
void fitOutShower(SpaBath& bath, kite::Sprite* shower);
bool sprayShampooOff(SpaBath& bath, DragTool* shower, kite::Vec2 p);
bool spraySoapOff(SpaBath& bath, DragTool* shower, kite::Vec2 p);
void rinsed(SpaBath& bath, DragTool* shower);
// BabySpaSoap.cpp
bool soapBody(SpaBath& bath, DragTool* soap, kite::Vec2 p);
void soaped(SpaBath& bath, DragTool* soap);
// BabySpaTowelAndToy.cpp
bool dryDrops(SpaBath& bath, DragTool* towel, kite::Vec2 p);
void dried(SpaBath& bath, DragTool* towel);
void toyInBath(SpaBath& bath, DragTool* toy);

}  // namespace spa
