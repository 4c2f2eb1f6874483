// The newborn's bath. The baby sits in the tub with the water bobbing around it; five
// task buttons along the bottom hold the shampoo, the soap, the shower, the towel and a
// rubber duck. Seven tasks come in a fixed order, each unlocked by the one before:
// pour shampoo on the head, rub it in, rinse it off, soap the body, rinse that off, dry
// the water drops, put the toy in the bath. A hand mimes each task; every finished task
// restarts a star burst. Then a next button turns the page to the closing scene.
//
// Files: BabySpaScene.cpp (creation, layout, the order of the touch tests and the pieces
// the tasks share), BabySpaShampoo.cpp (tasks 1 and 2), BabySpaRinse.cpp (the shower,
// tasks 3 and 5), BabySpaSoap.cpp (task 4), BabySpaTowelAndToy.cpp (tasks 6 and 7, next).
//
// Everything timed runs through action sequences that end in call-backs; the scene has
// no per-frame update and no back-key handling.
#pragma once

#include <vector>

#include "app/Layout.h"
#include "app/SceneSkeleton.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

class BabySpaScene : public kite::Layer, public SceneSkeleton<BabySpaScene> {
public:
    static constexpr const char* className = "BabySpaScene";

    // The task that may be worked on now. At most one is: none while a tool travels back
    // to its button, none for task 2 from a release until the next action update, none
    // after the toy.
    enum class SpaTask {
        None,
        Shampoo,       // shampooArmed: the shampoo button picks up the bottle
        RubShampoo,    // rubShampooArmed: rubbing the head makes shampoo foam
        RinseShampoo,  // rinseShampooArmed: the shower button picks up the shower
        Soap,          // soapArmed: the soap button picks up the soap
        RinseSoap,     // rinseSoapArmed: the shower button picks up the shower
        Towel,         // towelArmed: the towel button picks up the towel
        Toy,           // toyArmed: the toy button picks up the duck
    };

    // Builds the layout, the star burst and arms the shampoo.
    bool init() override;

    void onTouchesBegan(const std::vector<kite::Touch>& touches) override;
    void onTouchesMoved(const std::vector<kite::Touch>& touches) override;
    void onTouchesEnded(const std::vector<kite::Touch>& touches) override;

    // Builds the star burst, stopped; once, at creation.
    void taskCompletionParticle();
    // Builds the spray on the shower, stopped; once, when the rinse is first unlocked.
    void showParticle();

    // --- task unlockers, in story order: burst, sparkle, the hand's new mime, re-arm ---
    void activateSpongeShampoo();
    void activateShowerShampoo();
    void activateSoapIcon();
    void activateShowerSoap();
    void activateTowel();
    void activateDuck();
    // After the laugh: the burst in the middle and the next button.
    void activateBall();

    // --- re-arming: a tool is back on its button (or its task has just been unlocked) ---
    void IconShampooTrue();
    void spongeShampooTrue();
    void showerShampooFlagTrue();
    void soapIconFlagTrue();
    void showerSoapFlagTrue();
    void towelTrue();
    void toyDuckFlagTrue();

    // --- a rinsed foam sprite has faded: it leaves its list (and stays, invisible) -------
    void removeShampoo(kite::Node* foam);
    void removeSoap(kite::Node* foam);

private:
    // What tells the two rinses apart: their foam, their call-backs, the water drops.
    struct Rinse;
    static const Rinse& rinseOf(SpaTask rinseTask);

    // --- touch sections, in the order the phases run them -----------------------------
    void beginNext(kite::Vec2 p);
    void beginShampooBottle(kite::Vec2 p);
    void beginShower(kite::Vec2 p, SpaTask rinseTask);
    void beginSoap(kite::Vec2 p);
    void beginTowel(kite::Vec2 p);
    void beginToy(kite::Vec2 p);
    void moveShampooBottle(kite::Vec2 p);
    void rubShampoo(kite::Vec2 p);
    void moveShower(kite::Vec2 p, SpaTask rinseTask);
    void moveSoap(kite::Vec2 p);
    void moveToy(kite::Vec2 p);
    void moveTowel(kite::Vec2 p);
    void endShampooBottle();
    void endRubShampoo();
    void endShower(SpaTask rinseTask);
    void endSoap();
    void endToy();
    void endTowel();

    // --- pieces the tasks share ----------------------------------------------------------
    kite::Vec2 at(WindowFraction f) const;
    // A touch began on `button` while `task` is armed: the hand pauses and hides.
    bool pickingUp(SpaTask task, const kite::Sprite* button, kite::Vec2 p);
    bool inHand(const kite::Sprite* tool) const;
    void pauseGuide();
    void resumeGuide();
    // The hand shows at `start` and mimes carrying a tool to `target`, over and over.
    void startGuideCycle(WindowFraction start, WindowFraction target);
    // The star burst moves to `place`, restarts, and the sparkle sounds.
    void celebrateAt(kite::Vec2 place);
    void faceResting();
    void faceCrying();
    // A tool let go: tag 0, back to its button over (x + y) / 3300 s, then `arrived`.
    void sendHome(kite::Sprite* tool, WindowFraction home, void (BabySpaScene::*arrived)());
    // The soap or the towel let go before its task is done: quiet, the hand back, home.
    void letGoOfRubbingTool(kite::Sprite* tool, WindowFraction home, void (BabySpaScene::*backOnButton)());
    // One foam sprite at the touch point, appended to `list`.
    void addFoam(std::vector<kite::Sprite*>& list, const char* listName, int z, kite::Vec2 p);
    // Every spray hit during the soap rinse gathers the water drops again from nothing.
    void gatherDrops();

    kite::Sprite* waterDrops = nullptr;
    SpaTask armedTask = SpaTask::None;
    // The scrub and crying loops of the current shampoo rub are playing.
    bool shampooScrubbing = false;
    // The shower and crying loops of the current rinse are playing.
    bool showerRunning = false;
    // The scrub and crying loops of the current soap rub are playing.
    bool soapScrubbing = false;
    unsigned scrubSoundId = 0;
    unsigned showerSoundId = 0;
    // Invisible zones of fixed size: 210 x 90 over the head, 160 x 160 over the body.
    kite::Sprite* headZone = nullptr;
    kite::Sprite* bodyZone = nullptr;
    // Foam not yet rinsed away; the sprites are children of the layer.
    std::vector<kite::Sprite*> soapFoam;
    std::vector<kite::Sprite*> shampooFoam;
    kite::Sprite* shampooButton = nullptr;
    kite::Sprite* soapButton = nullptr;
    kite::Sprite* showerButton = nullptr;
    kite::Sprite* towelButton = nullptr;
    kite::Sprite* toyButton = nullptr;
    kite::Size winSize{};
    kite::Sprite* background = nullptr;
    // Parent of the closed eyes and the three faces.
    kite::Sprite* babyBody = nullptr;
    kite::Sprite* eyesClosed = nullptr;
    // The face is set by opacities: resting (gentle smile), crying, or laughing.
    kite::Sprite* faceSmile1 = nullptr;
    kite::Sprite* faceSmile2 = nullptr;
    kite::Sprite* faceSad = nullptr;
    // Tools: tag 1 in the hand (follows the finger), anything else not.
    kite::Sprite* shampooBottle = nullptr;
    kite::Sprite* soap = nullptr;
    kite::Sprite* towel = nullptr;
    kite::Sprite* toy = nullptr;
    // Transparent; its box is where the toy must be dropped.
    kite::Sprite* toyTarget = nullptr;
    kite::Sprite* handGuide = nullptr;
    // Made when the first rinse is unlocked; parent of sprayZone and showerSpray.
    kite::Sprite* shower = nullptr;
    // Hidden; its box (in the shower's space) is what the spray rinses.
    kite::Sprite* sprayZone = nullptr;
    kite::ParticleSystem* taskBurst = nullptr;
    kite::Sprite* bathWater1 = nullptr;
    kite::Sprite* bathWater2 = nullptr;
    kite::Sprite* shampooDrop = nullptr;
    kite::ParticleSystem* showerSpray = nullptr;
    kite::Sprite* nextButton = nullptr;
    // The drops' fade-ins take turns between two action tags, so only the newest and the
    // one before it ever run (see gatherDrops).
    int dropsFadeTag = 0;
};
