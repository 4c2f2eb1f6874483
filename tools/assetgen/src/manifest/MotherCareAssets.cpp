// Rows for the mother-care scene ("mommycare/") and its four eating sheets.
//
// Layout (640 x 960, y up): the feeding target is the neutral face at (318, 752), 150 x 170,
// so x 243..393, y 667..837. The tray items sit far left of it (x < 150): none touches the
// face at creation. Eating sprites play at the mouth (at (309, 741), just left of the face's
// middle; the eyes sit above y 767): apple (293, 731) at scale 0.5, banana (344, 701) at
// 0.6, strawberry (306, 719) at 0.7, cherry (307, 750) at 1; the juice boxes are held at
// (271, 711) and (275, 713) with their straw tips at the mouth's left corner.
#include <cmath>

#include "Manifest.h"
#include "draw/Characters.h"
#include "draw/Props.h"
#include "draw/StrokeFont.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr Rgba kFlesh = rgb(0xfff3c4);

// Takes bites out of whatever was drawn: a ring of flesh colour, then a hole.
void bite(cairo_t* cr, double x, double y, double r, Rgba flesh, const std::function<void()>& clipToFruit) {
    cairo_save(cr);
    clipToFruit();
    cairo_clip(cr);
    circle(cr, x, y, r + 6, flat(flesh));
    cairo_restore(cr);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    // Three overlapping circles make the scalloped tooth marks.
    for (double d : {-0.45, 0.0, 0.45}) circle(cr, x + r * d * 0.6, y + r * d * 0.3, r * 0.75, flat(rgb(0)));
    circle(cr, x, y, r * 0.85, flat(rgb(0)));
    cairo_restore(cr);
}

// --- apple ----------------------------------------------------------------------------------
std::vector<Pt> appleOutline(double cx, double cy, double r) {
    return {{cx, cy - r * 0.72}, {cx + r * 0.55, cy - r * 0.95}, {cx + r * 0.98, cy - r * 0.35},
            {cx + r * 0.85, cy + r * 0.5}, {cx + r * 0.35, cy + r * 0.95}, {cx, cy + r * 0.82},
            {cx - r * 0.35, cy + r * 0.95}, {cx - r * 0.85, cy + r * 0.5}, {cx - r * 0.98, cy - r * 0.35},
            {cx - r * 0.55, cy - r * 0.95}};
}

void appleStem(cairo_t* cr, double cx, double cy, double r) {
    curve(cr, {{cx, cy - r * 0.7}, {cx + r * 0.05, cy - r * 1.0}, {cx + r * 0.15, cy - r * 1.15}}, rgb(0x6d4c41),
          std::max(3.0, r * 0.1));
    blob(cr, {{cx + r * 0.12, cy - r * 0.95}, {cx + r * 0.45, cy - r * 1.2}, {cx + r * 0.7, cy - r * 1.05},
              {cx + r * 0.4, cy - r * 0.85}},
         inked(rgb(0x66bb6a), 2.5));
}

// Bites 0..4 nibble round the apple; 5 leaves the core; 6 a small core.
void apple(cairo_t* cr, double cx, double cy, double r, int bites) {
    Rgba red = rgb(0xe53935);
    if (bites >= 5) {
        double k = bites == 5 ? 1.0 : 0.8;
        blob(cr, {{cx - r * 0.35 * k, cy - r * 0.7 * k}, {cx + r * 0.35 * k, cy - r * 0.7 * k},
                  {cx + r * 0.15 * k, cy}, {cx + r * 0.35 * k, cy + r * 0.75 * k},
                  {cx - r * 0.35 * k, cy + r * 0.75 * k}, {cx - r * 0.15 * k, cy}},
             {kFlesh, rgb(0xc8a46a), 3});
        ellipse(cr, cx, cy - r * 0.68 * k, r * 0.36 * k, r * 0.1, flat(red));
        ellipse(cr, cx, cy + r * 0.74 * k, r * 0.36 * k, r * 0.1, flat(red));
        ellipse(cr, cx - r * 0.06, cy, r * 0.05, r * 0.09, flat(rgb(0x4e342e)));
        ellipse(cr, cx + r * 0.08, cy + r * 0.08, r * 0.05, r * 0.09, flat(rgb(0x4e342e)));
        appleStem(cr, cx, cy + r * 0.02 - (1 - k) * r * 0.1, r * k);
        if (bites == 6) star(cr, cx + r * 0.7, cy - r * 0.6, r * 0.18, inked(rgb(0xfff176), 2));
        return;
    }
    blob(cr, appleOutline(cx, cy, r), inked(red, std::max(3.0, r * 0.05)));
    gloss(cr, cx - r * 0.45, cy - r * 0.35, r * 0.18, r * 0.3, 0.5);
    appleStem(cr, cx, cy, r);
    const Pt spots[] = {{0.95, -0.05}, {-0.9, 0.2}, {0.6, 0.75}, {-0.5, -0.7}};
    for (int i = 0; i < bites && i < 4; ++i)
        bite(cr, cx + spots[i].x * r, cy + spots[i].y * r, r * 0.42, kFlesh,
             [&] { smoothClosedPath(cr, appleOutline(cx, cy, r)); });
}

// --- banana ---------------------------------------------------------------------------------
// The banana is a crescent along the top of a circle, centred on (cx, cy); u0..u1 picks
// the part from the stem end (0) to the tip (1).
std::vector<Pt> crescent(double cx, double cy, double radius, double thick, double u0, double u1) {
    std::vector<Pt> outer, inner;
    double lift = 0.671 * radius + thick / 4;  // puts the middle of the crescent's height at cy
    for (int i = 0; i <= 24; ++i) {
        double u = u0 + (u1 - u0) * i / 24.0;
        double a = (200 + 140 * u) * kPi / 180;
        double t = thick * std::pow(std::sin(kPi * (0.08 + 0.84 * u)), 0.6);
        outer.push_back({cx + (radius + t / 2) * std::cos(a), cy + (radius + t / 2) * std::sin(a) + lift});
        inner.push_back({cx + (radius - t / 2) * std::cos(a), cy + (radius - t / 2) * std::sin(a) + lift});
    }
    std::vector<Pt> pts(outer.begin(), outer.end());
    pts.insert(pts.end(), inner.rbegin(), inner.rend());
    return pts;
}

Pt crescentPoint(double cx, double cy, double radius, double thick, double u) {
    double a = (200 + 140 * u) * kPi / 180;
    return {cx + radius * std::cos(a), cy + radius * std::sin(a) + 0.671 * radius + thick / 4};
}

// stage 1 whole, 2 peel opened, 3 and 4 bitten, 5 only the peel.
void banana(cairo_t* cr, double cx, double cy, double s, int stage) {
    Rgba yellow = rgb(0xffd54f);
    double radius = 60 * s, thick = 34 * s;
    Pt stem = crescentPoint(cx, cy, radius, thick, 0.0), tip = crescentPoint(cx, cy, radius, thick, 1.0);
    circle(cr, stem.x, stem.y, 5 * s, inked(rgb(0x8d6e63), 2));
    if (stage == 1) {
        polygon(cr, crescent(cx, cy, radius, thick, 0, 1), inked(yellow, 3));
        circle(cr, tip.x, tip.y, 3.5 * s, flat(rgb(0x6d4c41)));
        return;
    }
    double keep = stage == 2 ? 1.0 : stage == 3 ? 0.82 : stage == 4 ? 0.66 : 0.5;
    if (stage < 5) polygon(cr, crescent(cx, cy, radius, thick * 0.8, 0.45, keep), inked(kFlesh, 3));
    // Lower half still in its peel, with three flaps hanging open.
    polygon(cr, crescent(cx, cy, radius, thick, 0, 0.5), inked(yellow, 3));
    std::vector<Pt> c = crescent(cx, cy, radius, thick, 0.5, 0.5);
    Pt top = c.front(), bottom = c.back();
    polygon(cr, {top, {top.x + 18 * s, top.y + 30 * s}, {top.x + 4 * s, top.y + 6 * s}}, inked(yellow, 3));
    polygon(cr, {bottom, {bottom.x + 22 * s, bottom.y + 26 * s}, {bottom.x + 2 * s, bottom.y + 10 * s}},
            inked(yellow, 3));
    polygon(cr, {{(top.x + bottom.x) / 2, (top.y + bottom.y) / 2}, {top.x - 6 * s, top.y + 40 * s},
                 {bottom.x - 10 * s, bottom.y + 8 * s}},
            inked(rgb(0xffca28), 3));
}

// --- strawberry -----------------------------------------------------------------------------
std::vector<Pt> berryOutline(double cx, double cy, double s) {
    return {{cx, cy - 18 * s}, {cx + 20 * s, cy - 16 * s}, {cx + 22 * s, cy + 2 * s}, {cx + 8 * s, cy + 24 * s},
            {cx, cy + 28 * s}, {cx - 8 * s, cy + 24 * s}, {cx - 22 * s, cy + 2 * s}, {cx - 20 * s, cy - 16 * s}};
}

// bites 0..3 round the edge, tip first; 4 leaves only the green top.
void strawberry(cairo_t* cr, double cx, double cy, double s, int bites) {
    if (bites < 4) {
        blob(cr, berryOutline(cx, cy, s), inked(rgb(0xef2f4f), 2.5));
        for (int i = 0; i < 9; ++i) {
            double x = cx + ((i % 3) - 1) * 9 * s + (i / 3 % 2) * 3 * s, y = cy - 6 * s + (i / 3) * 10 * s;
            ellipse(cr, x, y, 1.4 * s, 2.2 * s, flat(rgb(0xfff59d)));
        }
        gloss(cr, cx - 10 * s, cy - 8 * s, 4 * s, 7 * s, 0.45);
        const Pt spots[] = {{0, 28}, {-19, 12}, {19, 2}};
        for (int i = 0; i < bites && i < 3; ++i)
            bite(cr, cx + spots[i].x * s, cy + spots[i].y * s, 12 * s, rgb(0xffd6dc),
                 [&] { smoothClosedPath(cr, berryOutline(cx, cy, s)); });
    }
    Style leaf = inked(rgb(0x43a047), 2.5);
    for (int i = 0; i < 5; ++i) {
        double a = (-90 + (i - 2) * 38) * kPi / 180;
        blob(cr, {{cx, cy - 18 * s}, {cx + 16 * s * std::cos(a) - 4 * s, cy - 18 * s + 12 * s * std::sin(a) + 8 * s},
                  {cx + 20 * s * std::cos(a), cy - 18 * s + 10 * s * std::sin(a) + 10 * s},
                  {cx + 16 * s * std::cos(a) + 4 * s, cy - 18 * s + 12 * s * std::sin(a) + 8 * s}},
             leaf);
    }
    line(cr, {{cx, cy - 20 * s}, {cx + 2 * s, cy - 28 * s}}, rgb(0x2e7d32), 3 * s);
}

// --- cherry ---------------------------------------------------------------------------------
// stage 1 whole, 2 bitten, 3 the stone on its stem, 4 only the stem. It spans 34 s above
// (cx, cy) to 21 s below, and 15 s left to 26 s right.
void cherry(cairo_t* cr, double cx, double cy, double s, int stage) {
    Rgba red = rgb(0xc2185b);
    curve(cr, {{cx, cy - 6 * s}, {cx + 4 * s, cy - 20 * s}, {cx + 10 * s, cy - 32 * s}}, rgb(0x558b2f), 3 * s);
    blob(cr, {{cx + 10 * s, cy - 32 * s}, {cx + 22 * s, cy - 34 * s}, {cx + 26 * s, cy - 28 * s},
              {cx + 14 * s, cy - 27 * s}},
         inked(rgb(0x7cb342), 2));
    if (stage == 3) {
        ellipse(cr, cx, cy + 4 * s, 7 * s, 9 * s, inked(rgb(0xe8cfa0), 2.5));
        return;
    }
    if (stage == 4) return;
    circle(cr, cx, cy + 6 * s, 15 * s, inked(red, 2.5));
    gloss(cr, cx - 6 * s, cy + 1 * s, 4 * s, 3 * s, 0.6);
    if (stage == 2)
        bite(cr, cx + 14 * s, cy + 12 * s, 9 * s, rgb(0xf8bbd0),
             [&] { ellipsePath(cr, cx, cy + 6 * s, 15 * s, 15 * s); });
}

// --- juice boxes and the room ---------------------------------------------------------------
// The bent straw's tip (48, 11) reaches the mother's mouth where the scene holds the box.
void juiceBox(const Canvas& c, Rgba color, Rgba fruit, const std::string& name) {
    cairo_t* cr = c.cr;
    line(cr, {{c.w * 0.62, 16}, {c.w * 0.7, 5}, {48, 11}}, rgb(0xff80ab), 4);
    roundRect(cr, 5, 14, c.w - 10, c.h - 18, 6, inked(color, 3));
    polygon(cr, {{5, 20}, {c.w / 2, 14}, {c.w - 5, 20}}, flat(lighter(color, 0.4)));
    circle(cr, c.w / 2, c.h * 0.48, c.w * 0.22, inked(fruit, 2.5));
    gloss(cr, c.w / 2 - 4, c.h * 0.44, 3, 2, 0.7);
    label(c, name, c.w / 2, c.h - 14, 9, c.w - 10);
}

void room(const Canvas& c) {
    cairo_t* cr = c.cr;
    softBackground(c, rgb(0xffe9d6), rgb(0xffd9e4), 31);
    // Window with curtains behind the mother.
    roundRect(cr, 200, 40, 240, 190, 16, inked(rgb(0xbfe8ff), 5));
    line(cr, {{320, 44}, {320, 226}}, rgb(0xffffff), 6);
    line(cr, {{204, 135}, {436, 135}}, rgb(0xffffff), 6);
    blob(cr, {{190, 30}, {240, 36}, {226, 140}, {240, 250}, {186, 250}}, inked(rgb(0xff9ec7), 3));
    blob(cr, {{450, 30}, {400, 36}, {414, 140}, {400, 250}, {454, 250}}, inked(rgb(0xff9ec7), 3));
    // Armchair behind her.
    roundRect(cr, 120, 330, 400, 520, 90, inked(rgb(0x9fa8da), 5));
    roundRect(cr, 90, 560, 90, 260, 40, inked(rgb(0x8c95cf), 5));
    roundRect(cr, 460, 560, 90, 260, 40, inked(rgb(0x8c95cf), 5));
    // Floor.
    cairo_rectangle(cr, 0, 850, c.w, 110);
    paint(cr, flat(rgb(0xd7b38c)));
    for (int i = 0; i < 8; ++i) line(cr, {{i * 90.0, 850}, {i * 90.0 - 40, 960}}, rgb(0xc49a6c), 3);
    // The food tray on the left: under the items at x 20..160, y (up) 190..690.
    roundRect(cr, 8, 250, 178, 560, 26, inked(rgb(0xf3c37a), 5));
    roundRect(cr, 22, 264, 150, 532, 18, outlineOnly(rgb(0xffffff, 0.6), 3));
}

template <class Draw>
Frame frame(std::string name, Draw draw) {
    return {std::move(name), draw};
}

}  // namespace

void addMotherCareAssets(Manifest& m) {
    m.pictures.insert(m.pictures.end(), {
        {"mommycare/bg.png", "cosy room with window, armchair and a food tray on the left", room},
        // The body, hair and faces line up as one mother: hair centre (+11, +290) and face
        // centre (-2, +318) from the body centre, in both scenes that use them.
        {"mommycare/body/body.png", "the mother's body: lilac dress with the round belly", motherBody},
        {"mommycare/body/hair.png", "the mother's long brown hair with a pink bow", motherHair},
        {"mommycare/body/simple.png", "mother's calm face",
         [](const Canvas& c) { motherFace(c, Mood::Neutral); }},
        {"mommycare/body/smile.png", "mother's happy face, eyes closed, open smile",
         [](const Canvas& c) { motherFace(c, Mood::Smile); }},
        {"mommycare/body/sad.png", "mother's sad face with tears",
         [](const Canvas& c) { motherFace(c, Mood::Sad); }},
        // The apple follows the finger only while the finger stays on it: 90 px keeps the
        // finger inside between move events.
        {"mommycare/btns/apple.png", "red apple with a leaf",
         [](const Canvas& c) {
             apple(c.cr, 45, 48, 36, 0);
             label(c, "APPLE", 45, 80, 10);
         }},
        {"mommycare/btns/banana.png", "yellow banana",
         [](const Canvas& c) {
             banana(c.cr, 55, 28, 0.8, 1);
             label(c, "BANANA", 55, 60, 10);
         }},
        // Strawberries and cherries are piled (centres 6..16 px apart); both strawberry boxes
        // stay right of every cherry box (x 92 > 87). No labels: some are shown mirrored.
        {"mommycare/btns/strawberry.png", "red strawberry",
         [](const Canvas& c) { strawberry(c.cr, 24, 27, 0.85, 0); }},
        {"mommycare/btns/cherry.png", "dark red cherry on a stem",
         [](const Canvas& c) { cherry(c.cr, 15, 30.5, 0.8, 1); }},
        {"mommycare/btns/J-1.png", "orange juice box with a straw",
         [](const Canvas& c) { juiceBox(c, rgb(0xffa726), rgb(0xff7043), "JUICE"); }},
        {"mommycare/btns/J-2.png", "green apple juice box with a straw",
         [](const Canvas& c) { juiceBox(c, rgb(0x9ccc65), rgb(0xef5350), "JUICE"); }},
        {"mommycare/next-1.png", "green next button with an arrow",
         [](const Canvas& c) { iconButton(c, rgb(0x4caf50), arrowIcon, "NEXT"); }},
    });

    std::vector<Frame> appleFrames, bananaFrames, berryFrames, cherryFrames;
    for (int i = 1; i <= 6; ++i)
        appleFrames.push_back(frame("apple - " + std::to_string(i) + ".png", [i](const Canvas& c) {
            apple(c.cr, 80, 86, 62, i <= 4 ? i - 1 : i);  // three bites, then the core twice
        }));
    // The eating banana hangs upside down, its peeled tip up at the top-left corner of the
    // frame, which is where the mother's mouth is.
    for (int i = 1; i <= 5; ++i)
        bananaFrames.push_back(frame("banana" + std::to_string(i) + ".png", [i](const Canvas& c) {
            cairo_save(c.cr);
            cairo_translate(c.cr, 89, 40);
            cairo_rotate(c.cr, kPi);
            banana(c.cr, 0, 0, 1.15, i);
            cairo_restore(c.cr);
        }));
    for (int i = 1; i <= 5; ++i)
        berryFrames.push_back(frame("strawberry" + std::to_string(i) + ".png",
                                    [i](const Canvas& c) { strawberry(c.cr, 45, 54, 1.5, i - 1); }));
    for (int i = 1; i <= 4; ++i)
        cherryFrames.push_back(frame("cherry" + std::to_string(i) + ".png",
                                     [i](const Canvas& c) { cherry(c.cr, 22, 49.5, 1.3, i); }));
    // Frame sizes are the eating sprites' sizes before their scale (0.5, 0.6, 0.7, 1), so
    // each bitten fruit shows about as big as it was on the tray.
    m.sheets.push_back({"mommycare/apple.plist", "apple.png", 160, 160, 3,
                        "the apple eaten in six steps, down to its core", appleFrames});
    m.sheets.push_back({"mommycare/banana.plist", "banana.png", 180, 120, 3,
                        "the banana peeled and eaten in five steps", bananaFrames});
    m.sheets.push_back({"mommycare/strabry.plist", "strabry.png", 90, 100, 5,
                        "a strawberry eaten in five steps, down to its leaves", berryFrames});
    m.sheets.push_back({"mommycare/chery.plist", "chery.png", 60, 80, 4,
                        "a cherry eaten in four steps: whole, bitten, stone, stem", cherryFrames});
}

}  // namespace assetgen
