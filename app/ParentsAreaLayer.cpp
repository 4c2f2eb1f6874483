// The parents' area's overlay: its layout, the switches' pictures and what a finger
// going down on each control does.
#include "app/ParentsAreaLayer.h"

#include <string>

#include "app/DrawnShapes.h"
#include "app/FreePlay.h"
#include "engine/director/Director.h"

namespace {

// Design points on the 640 x 960 window, y up.
constexpr kite::Size kPanelSize{600, 920};
// The frame is a box of 612 x 932 laid under the 600 x 920 panel, so only this much of it shows on
// each side.
constexpr float kFrameWidth = 6;
constexpr kite::Vec2 kHeadingAt{270, 890};
constexpr float kHeadingCap = 30;
constexpr kite::Vec2 kCloseAt{566, 886};
constexpr kite::Size kSwitchSize{150, 150};
constexpr float kSwitchRowY = 745;
// With zones 150 wide these centres give spans of 65-215, 245-395 and 425-575, which leaves 30
// points between neighbours, so a finger can't be on two switches at once.
constexpr float kSwitchColumnX[] = {140, 320, 500};
constexpr float kSwitchLabelY = 650;
constexpr float kLabelCap = 22;
constexpr kite::Vec2 kPlayFromAt{320, 600};
constexpr float kPickColumnX[] = {170, 320, 470};
// The highest row comes first because y runs up; pick 0 is therefore at the top left and pick 8 at
// the bottom right.
constexpr float kPickRowY[] = {476, 286, 96};

constexpr Colour kBackdrop{20, 12, 36, 200};
constexpr Colour kFrame{92, 64, 120};
constexpr Colour kPanel{255, 248, 232};
constexpr Colour kInk{70, 46, 96};

constexpr const char* kClosePicture = "parents/close.png";
constexpr const char* kMusicPictures[] = {"parents/music-on.png", "parents/music-off.png"};
constexpr const char* kSoundPictures[] = {"parents/sounds-on.png", "parents/sounds-off.png"};
// The order has to follow kTimeLimitSteps, since show() uses one index for both.
constexpr const char* kTimePictures[] = {"parents/time-off.png", "parents/time-10.png", "parents/time-20.png",
                                         "parents/time-30.png"};

// Keeps strokes in proportion to the letters: a cap of 30 gives 5.1, a cap of 22 gives 3.74.
float weightFor(float cap) { return cap * 0.17f; }

// The point is compared with the node's box without any conversion, which suits the controls
// because they are direct children of the layer. The node must not be null, so build() has to have
// run.
bool on(const kite::Node* node, kite::Vec2 point) { return node->boundingBox().containsPoint(point); }

}  // namespace

// build() must come before show(): show() goes through the state sprites, and those pointers are
// null until build() has made them.
std::unique_ptr<ParentsAreaLayer> ParentsAreaLayer::create(const ParentSettings& shown, Handlers handlers) {
    std::unique_ptr<ParentsAreaLayer> layer(new ParentsAreaLayer(std::move(handlers)));
    layer->build();
    layer->show(shown);
    return layer;
}

ParentsAreaLayer::ParentsAreaLayer(Handlers handlers) : handlers_(std::move(handlers)) {
    setName("parentsArea");
    setTouchEnabled(true);
    setKeypadEnabled(true);
}

void ParentsAreaLayer::build() {
    const kite::Size win = contentSize();
    const kite::Vec2 centre{win.width / 2, win.height / 2};
    auto box = [&](const std::string& name, kite::Size size, Colour colour) {
        auto b = FilledBox::create(size, colour);
        b->setName(name);
        b->setPosition(centre);
        addChild(std::move(b));
    };
    // The three boxes share one centre, so they are added from back to front.
    box("parentsBackdrop", win, kBackdrop);
    box("parentsFrame", {kPanelSize.width + 2 * kFrameWidth, kPanelSize.height + 2 * kFrameWidth}, kFrame);
    box("parentsPanel", kPanelSize, kPanel);

    auto text = [&](const std::string& name, const std::string& words, float cap, kite::Vec2 at) {
        auto label = StrokeText::create(words, cap, weightFor(cap), kInk);
        label->setName(name);
        label->setPosition(at);
        addChild(std::move(label));
    };
    text("parentsHeading", "FOR GROWN-UPS", kHeadingCap, kHeadingAt);

    auto picture = [&](const std::string& name, const char* path, kite::Vec2 at) {
        auto sprite = kite::Sprite::create(path);
        sprite->setName(name);
        sprite->setPosition(at);
        // The layer takes over the sprite; the pointer handed back is a plain reference to a child
        // the layer now owns.
        return addChild(std::move(sprite));
    };
    close_ = picture("parentsClose", kClosePicture, kCloseAt);

    // A switch is a box of its own, so its name stays on the control whatever picture of
    // its states shows inside.
    auto control = [&](const std::string& name, int column, const char* label) {
        auto zone = kite::Sprite::createWithRect(kSwitchSize);
        zone->setName(name);
        zone->setPosition(kSwitchColumnX[column], kSwitchRowY);
        // The label is a child of the layer, not of the zone, and sits under the zone's lower edge
        // (745 - 75 = 670), so the zone's own box is all that act() tests.
        text(name + "Label", label, kLabelCap, {kSwitchColumnX[column], kSwitchLabelY});
        return addChild(std::move(zone));
    };
    // Makes a sprite for every state up front, so a later change only switches visibility. `paths`
    // must have at least as many entries as `into`, as its length is not checked.
    auto states = [](kite::Sprite* zone, const char* const* paths, auto& into) {
        for (size_t i = 0; i < into.size(); ++i) {
            auto state = kite::Sprite::create(paths[i]);
            state->setName(zone->name() + "State[" + std::to_string(i) + "]");
            // Half the zone's size, (75, 75), because the state is placed in the zone's space and
            // not the layer's.
            state->setPosition(kSwitchSize.width / 2, kSwitchSize.height / 2);
            into[i] = zone->addChild(std::move(state));
        }
    };
    music_ = control("musicSwitch", 0, "MUSIC");
    states(music_, kMusicPictures, musicStates_);
    sounds_ = control("soundSwitch", 1, "SOUNDS");
    states(sounds_, kSoundPictures, soundStates_);
    timeLimit_ = control("timeLimit", 2, "TIME");
    states(timeLimit_, kTimePictures, timeStates_);

    text("parentsPlayFrom", "PLAY FROM", kLabelCap, kPlayFromAt);
    const auto& steps = freePlaySteps();
    // The index fills the grid row by row: step 5 goes to column 5 % 3 = 2 and row 5 / 3 = 1, at
    // (470, 286). The grid and picks_ hold nine, and act() tests every entry of picks_, so the
    // chain must have exactly nine steps.
    for (size_t i = 0; i < steps.size(); ++i)
        picks_[i] = picture("pick[" + std::to_string(i) + "]", steps[i].picture,
                            {kPickColumnX[i % 3], kPickRowY[i / 3]});
}

void ParentsAreaLayer::show(const ParentSettings& settings) {
    musicStates_[0]->setVisible(settings.music);
    musicStates_[1]->setVisible(!settings.music);
    soundStates_[0]->setVisible(settings.sounds);
    soundStates_[1]->setVisible(!settings.sounds);
    // At most one clock picture matches if the steps differ. A limit that is not among
    // kTimeLimitSteps hides all four and leaves the switch blank.
    for (size_t i = 0; i < timeStates_.size(); ++i)
        timeStates_[i]->setVisible(kTimeLimitSteps[i] == settings.timeLimitMinutes);
}

bool ParentsAreaLayer::act(kite::Vec2 point) {
    // Calling an empty std::function throws, so a handler that was not given is skipped.
    auto run = [](const std::function<void()>& handler) {
        if (handler) handler();
    };
    if (on(close_, point)) {
        // Set before the handler runs, so a touch or back key that arrives during or after it is
        // ignored.
        closing_ = true;
        run(handlers_.close);
        return false;
    }
    // A switch leaves closing_ alone and the set goes on. Its picture does not change here; that
    // waits for a call of show().
    if (on(music_, point)) {
        run(handlers_.music);
    } else if (on(sounds_, point)) {
        run(handlers_.sounds);
    } else if (on(timeLimit_, point)) {
        run(handlers_.timeLimit);
    } else {
        for (size_t i = 0; i < picks_.size(); ++i) {
            if (!on(picks_[i], point)) continue;
            closing_ = true;
            // The handler gets the index into freePlaySteps(), counted from 0.
            if (handlers_.pick) handlers_.pick(int(i));
            return false;
        }
    }
    return true;
}

void ParentsAreaLayer::onTouchesBegan(const std::vector<kite::Touch>& touches) {
    for (const kite::Touch& touch : touches) {
        // Turns away later sets once the area is closing. Within one set act()'s result does it:
        // with fingers on music, close and sounds, in that order, the first two act and the third
        // is dropped.
        if (closing_) return;
        if (!act(kite::director().convertToGL(touch.location))) return;
    }
}

void ParentsAreaLayer::onBackKey() {
    // Shares the flag with act(), so the back key after a pick or the close control does not run
    // the close handler a second time.
    if (closing_) return;
    closing_ = true;
    if (handlers_.close) handlers_.close();
}
