// Layout tables: a scene's sprites as data rows, placed in table order by one helper.
//
//   static const LayoutRow<CheckUpScene> rows[] = {
//       {&S::background, "background", imageFile("checkup scene/bg.png"), cornerAtOrigin()},
//       {&S::faceSmile, "faceSmile", imageFile("mommycare/body/smile.png"),
//        in(&S::motherBody, frac(kFacePlace)), 0, {.visible = false}},
//       {&S::pointMarker, "pointMarker", imageFile("checkup scene/point.png"), frac(kMarkerPlace), 0,
//        {.visible = false, .scale = 0.6f, .loop = scaleLoop(0.4f, 0.5, 0.6f, 0.5)}},
//   };
//   placeLayout(*this, winSize, rows);
//
// A row names the member it fills (null: the sprite is not kept), the node name (the
// member's name), the picture, its place, the z-order and its initial state. Rows are
// created in table order; a row whose parent is not placed yet waits and is created,
// still in table order, right after its parent. Equal z-orders draw in creation order.
//
// A place used again later (a tool's home, a call-back's target) is one named constant,
// a WindowFraction or a point, given both to the row and to the call-back.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

// A point given as fractions of the window size; fractions outside 0..1 are off-screen.
struct WindowFraction {
    double fx = 0, fy = 0;
};

// The point (fx * width, fy * height) of the window.
inline kite::Vec2 windowPoint(kite::Size win, WindowFraction f) {
    return {float(f.fx * win.width), float(f.fy * win.height)};
}

// Where a row's picture comes from: a file path, a frame of the sprite-frame cache, or
// no image at all (an invisible zone of the given size).
struct ImageSource {
    enum Kind { File, Frame, None } kind = File;
    const char* name = "";
    kite::Size size{};  // for None
};
constexpr ImageSource imageFile(const char* path) { return {ImageSource::File, path, {}}; }
constexpr ImageSource sheetFrame(const char* name) { return {ImageSource::Frame, name, {}}; }
constexpr ImageSource noImage(kite::Size size = {1, 1}) { return {ImageSource::None, "", size}; }

// How a place is measured. Positions are always in the parent's own space; a child's
// window fractions are still fractions of the window size.
enum class Units {
    Window,          // fractions of the window size
    Points,          // design points
    CornerAtOrigin,  // the sprite's bottom-left corner at the parent's origin
    ParentSize,      // fractions of the parent's own (unscaled) content size
};

struct Place {
    Units units = Units::Window;
    double x = 0, y = 0;
};
constexpr Place frac(double fx, double fy) { return {Units::Window, fx, fy}; }
constexpr Place frac(WindowFraction f) { return {Units::Window, f.fx, f.fy}; }
constexpr Place points(double x, double y) { return {Units::Points, x, y}; }
constexpr Place points(kite::Vec2 p) { return {Units::Points, p.x, p.y}; }
constexpr Place cornerAtOrigin() { return {Units::CornerAtOrigin, 0, 0}; }
constexpr Place ofParentSize(double fx, double fy) { return {Units::ParentSize, fx, fy}; }

// A place, and the member whose sprite is the parent (null: the layer itself).
template <class S>
struct RowPlace {
    constexpr RowPlace(Place p) : place(p) {}  // NOLINT: rows read best without a wrapper
    constexpr RowPlace(kite::Sprite* S::*parentMember, Place p) : parent(parentMember), place(p) {}
    kite::Sprite* S::*parent = nullptr;
    Place place;
};

// A child of another row's sprite, placed in that sprite's own space.
template <class S>
constexpr RowPlace<S> in(kite::Sprite* S::*parent, Place place) {
    return {parent, place};
}

// An endless animation a row's sprite runs from its creation on: a pulse between two
// scales (scaleLoop), or any other made by a function (a spin, a bob).
struct RowLoop {
    constexpr RowLoop() = default;
    constexpr RowLoop(kite::ActionPtr (*makeAction)()) : make(makeAction) {}  // NOLINT: rows read best so
    constexpr RowLoop(float a, double secondsA, float b, double secondsB)
        : scaleA(a), secondsA(secondsA), scaleB(b), secondsB(secondsB), pulses(true) {}
    // The action itself; null when the row has no loop.
    kite::ActionPtr action() const;
    explicit operator bool() const { return make || pulses; }

    kite::ActionPtr (*make)() = nullptr;
    float scaleA = 1;
    double secondsA = 0;
    float scaleB = 1;
    double secondsB = 0;
    bool pulses = false;
};

// A repeat-forever of (scale-to A over SecondsA, scale-to B over SecondsB): the pulses.
constexpr RowLoop scaleLoop(float a, double secondsA, float b, double secondsB) {
    return RowLoop(a, secondsA, b, secondsB);
}

// Everything a row may set beyond its place. Unset per-axis scales follow `scale`.
struct RowState {
    bool visible = true;
    int opacity = 255;
    float scale = 1;
    std::optional<float> scaleX = std::nullopt;
    std::optional<float> scaleY = std::nullopt;
    bool flipX = false;
    bool flipY = false;
    float rotation = 0;
    kite::Vec2 anchor{0.5f, 0.5f};
    int tag = -1;
    RowLoop loop = {};
};

template <class S>
struct LayoutRow {
    kite::Sprite* S::*member;
    const char* name;
    ImageSource image;
    RowPlace<S> place;
    int z = 0;
    RowState state = {};
};

// Makes one sprite from its picture, named `name`, added to `parent` at `place` with
// z-order `z` and the row's initial state (its loop started last).
kite::Sprite* placeSprite(kite::Node& parent, kite::Size win, const std::string& name, const ImageSource& image,
                          Place place, int z, const RowState& state = {});

// One error line for a row whose parent row never came (a fault in the table).
void reportMissingParent(const std::string& name);

// Places the rows as described above under `root`, filling the members of `members`: the
// scene itself, or a piece several scenes share (the syringe and vial, the newborn on
// the table), whose rows are typed on that piece.
template <class S>
void placeLayoutIn(S& members, kite::Node& root, kite::Size win, std::span<const LayoutRow<S>> rows) {
    auto parentOf = [&members, &root](const LayoutRow<S>& row) -> kite::Node* {
        if (!row.place.parent) return &root;
        return members.*(row.place.parent);
    };
    auto place = [&](const LayoutRow<S>& row, kite::Node& parent) {
        kite::Sprite* sprite = placeSprite(parent, win, row.name, row.image, row.place.place, row.z, row.state);
        if (row.member) members.*(row.member) = sprite;
    };
    std::vector<const LayoutRow<S>*> waiting;
    for (const LayoutRow<S>& row : rows) {
        kite::Node* parent = parentOf(row);
        if (!parent) {
            waiting.push_back(&row);
            continue;
        }
        place(row, *parent);
        // Children that waited for this row come right after it, in table order.
        for (auto w = waiting.begin(); w != waiting.end();) {
            if (kite::Node* p = parentOf(**w)) {
                place(**w, *p);
                waiting.erase(w);
                w = waiting.begin();
            } else {
                ++w;
            }
        }
    }
    // Never a null member: a child whose parent is missing goes to the root itself.
    for (const LayoutRow<S>* w : waiting) {
        reportMissingParent(w->name);
        place(*w, root);
    }
}

// Places the rows as described above, filling the scene's members.
template <class S>
void placeLayout(S& scene, kite::Size win, std::span<const LayoutRow<S>> rows) {
    placeLayoutIn<S>(scene, scene, win, rows);
}

// The picture files of the rows (frames and zones have none), for the scene's list of
// what its creation loads.
template <class S>
void addPictures(std::vector<std::string>& into, std::span<const LayoutRow<S>> rows) {
    for (const LayoutRow<S>& row : rows)
        if (row.image.kind == ImageSource::File) into.emplace_back(row.image.name);
}

// The picture files of the rows alone.
template <class S>
std::vector<std::string> picturesOf(std::span<const LayoutRow<S>> rows) {
    std::vector<std::string> all;
    addPictures(all, rows);
    return all;
}
