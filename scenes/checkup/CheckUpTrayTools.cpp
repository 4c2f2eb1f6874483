// The three tools that come out of a tray button and go back onto it: the thermometer,
// the stethoscope and the oxygen mask. Each is a row of one table; the touch tests and
// the trip back serve all three, on the tool of the treatment that is open, and each
// tool's own file keeps what it does at its target and after.
#include "app/Touch.h"
#include "scenes/checkup/CheckUpScene.h"

namespace {

using S = CheckUpScene;

}  // namespace

// One tray tool: its treatment, its button and its moving parts, its busy flag (reached
// its target or on its way back: it can be neither picked up nor sent back), what it must
// reach, the value its treatment's end writes into `progress`, and its own steps.
struct CheckUpScene::TrayTool {
    CheckUpStage stage;
    kite::Sprite* S::*button;
    DragTool S::*drag;
    bool S::*busy;
    kite::Sprite* S::*target;
    int finished;
    // Its own steps: taken out of its button, picked up, at its target, sent back early.
    void (S::*taken)();
    void (S::*pickedUp)();
    void (S::*atTarget)();
    void (S::*sentBack)();
    // Its call-back once back on the tray or gone (thermoVisible, ...).
    void (S::*back)();
};

std::span<const CheckUpScene::TrayTool> CheckUpScene::trayTools() {
    using C = CheckUpStage;
    static const TrayTool tools[] = {
        {C::Thermometer, &S::thermoButton, &S::thermoTool, &S::thermoBusy, &S::faceZone, 1, &S::hideLastReading,
         nullptr, &S::thermometerOnFace, nullptr, &S::thermoVisible},
        {C::Stethoscope, &S::stethoButton, &S::stethoTool, &S::stethoBusy, &S::pointMarker, 2, nullptr,
         &S::showListenPlace, &S::stethoscopeOnHeart, &S::hideListenPlace, &S::stethoVisible},
        {C::Oxygen, &S::oxygenButton, &S::maskTool, &S::oxygenBusy, &S::faceZone, 3, nullptr, nullptr,
         &S::maskOnFace, nullptr, &S::oxywireVisible},
    };
    return tools;
}

const CheckUpScene::TrayTool* CheckUpScene::trayToolOf(CheckUpStage s) {
    for (const TrayTool& t : trayTools())
        if (t.stage == s) return &t;
    return nullptr;
}

bool CheckUpScene::onTrayButton(kite::Vec2 p) const {
    const TrayTool* t = trayToolOf(stage);
    return t && buttonsEnabled && hits(this->*t->button, p);
}

void CheckUpScene::takeTrayTool(kite::Vec2) {
    const TrayTool& t = *trayToolOf(stage);
    buttonsEnabled = false;
    playClick();
    if (t.taken) (this->*t.taken)();
    (this->*t.drag).takeOut();
}

bool CheckUpScene::onTrayTool(kite::Vec2 p) const {
    const TrayTool* t = trayToolOf(stage);
    if (!t) return false;
    const DragTool& drag = this->*t->drag;
    return drag.isOut() && !(this->*t->busy) && drag.under(p);
}

void CheckUpScene::pickUpTrayTool(kite::Vec2) {
    const TrayTool& t = *trayToolOf(stage);
    pickUpTool(this->*t.drag);
    if (t.pickedUp) (this->*t.pickedUp)();
}

bool CheckUpScene::holdingTrayTool(kite::Vec2) const {
    for (const TrayTool& t : trayTools())
        if ((this->*t.drag).isHeld()) return true;
    return false;
}

void CheckUpScene::moveTrayTool(kite::Vec2 p) {
    for (const TrayTool& t : trayTools()) {
        DragTool& drag = this->*t.drag;
        if (!drag.isHeld()) continue;
        drag.follow(p);
        if (!drag.reached(this->*t.target)) continue;
        dismissHand();
        this->*t.busy = true;
        drag.letGo();
        (this->*t.atTarget)();
    }
}

bool CheckUpScene::trayToolOut(kite::Vec2) const {
    for (const TrayTool& t : trayTools())
        if ((this->*t.drag).isOut() && !(this->*t.busy)) return true;
    return false;
}

void CheckUpScene::sendTrayToolBack(kite::Vec2) {
    // A tool that is out but not at its target goes back to its button.
    for (const TrayTool& t : trayTools()) {
        DragTool& drag = this->*t.drag;
        if (!drag.isOut() || this->*t.busy) continue;
        this->*t.busy = true;
        if (t.sentBack) (this->*t.sentBack)();
        toolComingSound();
        drag.sendHome([this, back = t.back] { (this->*back)(); });
    }
}

bool CheckUpScene::trayToolBack(CheckUpStage s) {
    const TrayTool& t = *trayToolOf(s);
    DragTool& drag = this->*t.drag;
    buttonsEnabled = true;
    this->*t.busy = false;
    if (progress != t.finished) {
        // Back without finishing: the child may try again.
        drag.putAway();
        return false;
    }
    drag.tool->setVisible(false);
    (this->*t.button)->setVisible(false);
    return true;
}
