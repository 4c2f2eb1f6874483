// The newborn's bath. The baby sits in the tub with the water bobbing around it; five
// task buttons along the bottom hold the shampoo, the soap, the shower, the towel and a
// rubber duck. Seven tasks come in a fixed order, each unlocked by the one before:
// pour shampoo on the head, rub it in, rinse it off, soap the body, rinse that off, dry
// the water drops, put the toy in the bath. A hand mimes each task; every finished task
// restarts a star burst. Then a next button turns the page to the closing scene.
//
// The tasks are one table in story order (BabySpaScene.cpp): what opens each, its tool
// and target, its own move, how it ends and what comes next. The touch tests are the same
// for every task and ask the table about the armed one.
//
// Files: BabySpaScene.cpp (creation, layout, the story table, the touch tests and the
// pieces the tasks share), BabySpaShampoo.cpp (tasks 1 and 2), BabySpaRinse.cpp (the
// shower, tasks 3 and 5), BabySpaSoap.cpp (task 4), BabySpaTowelAndToy.cpp (tasks 6 and
// 7, next).
//
// Everything timed runs through action sequences that end in call-backs; the scene has
// no per-frame update and no back-key handling.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "app/DragTool.h"
#include "app/FaceSwitch.h"
#include "app/Layout.h"
#include "app/IdleHint.h"
#include "app/SceneSkeleton.h"
#include "app/TouchRules.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

class BabySpaScene : public TouchRuleLayer<BabySpaScene>, public SceneSkeleton<BabySpaScene> {
public:
    static constexpr const char* className = "BabySpaScene";

    // The task that may be worked on now. At most one is: none while a tool travels back
    // to its button, none for task 2 from a release until the next action update, none
    // after the toy.
    enum class SpaTask {
        None,
        Shampoo,       // the shampoo button picks up the bottle
        RubShampoo,    // rubbing the head makes shampoo foam
        RinseShampoo,  // the shower button picks up the shower
        Soap,          // the soap button picks up the soap
        RinseSoap,     // the shower button picks up the shower
        Towel,         // the towel button picks up the towel
        Toy,           // the toy button picks up the duck
    };

    // Builds the layout, the star burst and arms the shampoo.
    bool init() override;
    // The pictures building the scene loads (its layout rows and what it loads beside
    // them), for decoding them ahead while the scene before it plays.
    static std::vector<std::string> pictures();


    // Builds the star burst, stopped; once, at creation.
    void taskCompletionParticle();
    // Builds the spray on the shower, stopped; once, when the rinse is first unlocked.
    void showParticle();

    // --- a rinsed foam sprite has faded: it leaves its list (and stays, invisible) -------
    void removeShampoo(kite::Node* foam);
    void removeSoap(kite::Node* foam);

private:
    // The touch tests of each phase, in order (TouchRules).
    friend class TouchRuleLayer<BabySpaScene>;
    static TouchPhases<BabySpaScene> touchPhases();

    // The layout: the bath, what lies over it, and the shower made for the first rinse.
    static std::span<const LayoutRow<BabySpaScene>> bathRows();
    static std::span<const LayoutRow<BabySpaScene>> overBathRows();
    static std::span<const LayoutRow<BabySpaScene>> showerRows();

    // One task of the story table (BabySpaScene.cpp), and how a tool let go early goes.
    struct Task;
    struct LetGo {
        bool quiet;        // the loops and the crying stop
        const char* line;  // a log line, or null
        bool handBack;     // the hand shows again, miming the task afresh
    };
    static std::span<const Task> story();
    static const Task* taskOf(SpaTask task);
    const Task* armed() const { return taskOf(armedTask); }
    // The task opens: the burst where it begins, the hand's new mime, and it is armed.
    void openTask(SpaTask task);
    // The hand's mime of a task, from its start.
    void showMime(const Task& t);
    // The task after `done` opens; after the last one, the burst in the middle and next.
    void openAfter(SpaTask done);
    // It may be worked on: its tool waits, hidden, on its button.
    void arm(SpaTask task);

    // --- the touch tests, the same for every task (TouchRules) ------------------------
    bool onNext(kite::Vec2 p) const;
    void goNext(kite::Vec2 p);
    bool onArmedButton(kite::Vec2 p) const;
    void pickUpArmedTool(kite::Vec2 p);
    // The armed task's tool is in the hand, or the armed task is rubbing with the finger.
    bool working(kite::Vec2 p) const;
    void workOn(kite::Vec2 p);
    void letGoEarly(kite::Vec2 p);

    // What tells the two rinses apart (BabySpaRinse.cpp).
    struct Rinse;
    const Rinse& rinseNow() const;

    // --- each task's own move (true once it is done) and its end, in their files --------
    void pourShampoo(SpaTask done);
    bool rubInShampoo(kite::Vec2 p);
    void shampooRubbedIn(SpaTask done);
    // The shower and its spray are made when the first rinse opens.
    void placeShower();
    bool spray(kite::Vec2 p);
    void rinsed(SpaTask done);
    bool soapBody(kite::Vec2 p);
    void soaped(SpaTask done);
    bool dryDrops(kite::Vec2 p);
    void dried(SpaTask done);
    void toyInBath(SpaTask done);

    // --- pieces the tasks share ----------------------------------------------------------
    kite::Vec2 at(WindowFraction f) const;
    // The star burst moves to `place`, restarts, and the sparkle sounds.
    void celebrateAt(kite::Vec2 place);
    // The scrub (or shower) loop and the crying start with the first step of each touch.
    void startLoops(const char* loop);
    // Every effect stops, the loops with them.
    void quiet();
    // One foam sprite at the touch point, appended to `list`.
    void addFoam(std::vector<kite::Sprite*>& list, const char* listName, int z, kite::Vec2 p);
    // Every spray hit during the soap rinse gathers the water drops again from nothing.
    void gatherDrops();

    kite::Sprite* waterDrops = nullptr;
    SpaTask armedTask = SpaTask::None;
    // The scrub or shower loop and the crying of the current touch are playing.
    bool loopsPlaying = false;
    unsigned loopSoundId = 0;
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
    FaceSwitch faces;
    // Tools: tag 1 in the hand (follows the finger), anything else not; each picked up
    // straight from its button, drawn above the bath while held, sent home when let go.
    kite::Sprite* shampooBottle = nullptr;
    kite::Sprite* soap = nullptr;
    kite::Sprite* towel = nullptr;
    kite::Sprite* toy = nullptr;
    DragTool bottleTool;
    DragTool showerTool;
    DragTool soapTool;
    DragTool towelTool;
    DragTool toyTool;
    // Transparent; its box is where the toy must be dropped.
    kite::Sprite* toyTarget = nullptr;
    kite::Sprite* handGuide = nullptr;
    // Once everything is done, the hand taps next after a while without a touch.
    IdleHint idleHint;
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
