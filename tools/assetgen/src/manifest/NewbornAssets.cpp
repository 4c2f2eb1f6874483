// Rows for the newborn's cord care ("baby scene/") and injection ("injection/",
// "ultraSound/").
//
// Layout (640 x 960, y up): the baby's body centre (282, 476); its face sprites at
// (286, 559) and closed eyes at (286, 635); the navel, where the cord starts and the cut
// and the tape go, at (290, 405). The cord picture's centre is (478, 318).
#include <cmath>

#include "Manifest.h"
#include "draw/Characters.h"
#include "draw/Props.h"
#include "draw/StrokeFont.h"

namespace assetgen {

namespace {

// A nursery corner: soft blue, a changing mat under the baby, stars. Drawn without
// words because the cord-care scene shows it mirrored.
void nursery(const Canvas& c) {
    cairo_t* cr = c.cr;
    softBackground(c, rgb(0xdff1ff), rgb(0xfde7f1), 61);
    for (auto [x, y] : {std::pair{70.0, 90.0}, {560.0, 70.0}, {120.0, 230.0}, {520.0, 210.0}, {320.0, 60.0}})
        star(cr, x, y, 22, inked(rgb(0xfff59d), 3));
    roundRect(cr, 50, 200, 540, 620, 60, inked(rgb(0xffffff), 5));
    roundRect(cr, 80, 230, 480, 560, 44, inked(rgb(0xc5e8f7), 4));
    for (int i = 0; i < 6; ++i) circle(cr, 120 + i * 80.0, 760, 10, flat(rgb(0xffffff, 0.7)));
}

// Cord from the navel (at 11, 28 from the top-left) through both clamp places, (40, 137)
// and (220, 18), and on off the right edge of the screen.
void cord(const Canvas& c) {
    std::vector<Pt> path = {{11, 28}, {24, 80}, {40, 137}, {90, 170}, {160, 140}, {198, 70},
                            {222, 20}, {270, 18}, {330, 40}, {398, 58}};
    curve(c.cr, path, rgb(0x9575cd), 26);
    curve(c.cr, path, rgb(0xce93d8), 18);
    curve(c.cr, path, rgb(0xf3e5f5, 0.8), 5);
    for (size_t i = 1; i + 1 < path.size(); ++i)
        circle(c.cr, path[i].x, path[i].y, 4, flat(rgb(0x7e57c2, 0.6)));
}

void clamp(const Canvas& c, bool open) {
    cairo_t* cr = c.cr;
    Rgba blue = rgb(0x42a5f5);
    double spread = open ? 16 : 2;
    // A plastic cord clamp: two jaws hinged at the bottom, teeth inside.
    line(cr, {{c.w / 2, c.h - 10}, {c.w / 2 - spread, 10}}, darker(blue), 14);
    line(cr, {{c.w / 2, c.h - 10}, {c.w / 2 + spread, 10}}, darker(blue), 14);
    line(cr, {{c.w / 2, c.h - 10}, {c.w / 2 - spread, 10}}, blue, 9);
    line(cr, {{c.w / 2, c.h - 10}, {c.w / 2 + spread, 10}}, blue, 9);
    circle(cr, c.w / 2, c.h - 10, 8, inked(rgb(0x90caf9), 3));
    if (open) label(c, "CLAMP", c.w / 2, c.h / 2 + 4, 9, c.w - 4);
}

// The blade tip area is at (51.5, 19) from the top-left: the hidden tip sprite sits there
// and the cut happens when the navel falls inside it.
void scissors(const Canvas& c, bool open) {
    cairo_t* cr = c.cr;
    Rgba steel = rgb(0xcfd8dc);
    double spread = open ? 20 : 2;
    Pt pivot{55, 112};
    for (double side : {-1.0, 1.0}) {
        polygon(cr, {{pivot.x - 5 * side, pivot.y + 6}, {51.5 + spread * side, 12}, {pivot.x + 7 * side, pivot.y - 4}},
                {steel, rgb(0x607d8b), 3});
        line(cr, {pivot, {pivot.x + 18 * side, 160}}, rgb(0x607d8b), 8);
        circle(cr, pivot.x + 22 * side, 172, 17, {rgb(0xff8a80), rgb(0xc62828), 5});
    }
    circle(cr, pivot.x, pivot.y, 5, inked(rgb(0x90a4ae), 2));
}

void plaster(const Canvas& c) {
    cairo_t* cr = c.cr;
    roundRect(cr, 2, 2, c.w - 4, c.h - 4, c.h / 2 - 2, inked(rgb(0xffcc99), 2));
    roundRect(cr, c.w / 2 - 10, 4, 20, c.h - 8, 4, flat(rgb(0xfff3e0)));
    for (double x : {8.0, 14.0, c.w - 14, c.w - 8}) circle(cr, x, c.h / 2, 1.4, flat(rgb(0xd7a56b)));
}

void targetRing(const Canvas& c) {
    double r = c.w / 2;
    circle(c.cr, r, r, r - 4, {rgb(0xffffff, 0.7), rgb(0xff4081), 6});
    circle(c.cr, r, r, r * 0.55, outlineOnly(rgb(0xff4081), 6));
    circle(c.cr, r, r, r * 0.2, flat(rgb(0xff4081)));
}

void syringeIconButton(const Canvas& c) {
    iconButton(c, rgb(0xce93d8),
               [](cairo_t* cr, double cx, double cy, double r) {
                   cairo_save(cr);
                   cairo_translate(cr, cx, cy);
                   cairo_rotate(cr, -0.785);
                   roundRect(cr, -r * 0.25, -r * 0.55, r * 0.5, r * 1.1, 3, {rgb(0xe3f2fd), rgb(0x455a64), 2.5});
                   roundRect(cr, -r * 0.2, -r * 0.1, r * 0.4, r * 0.6, 2, flat(rgb(0x4fc3f7)));
                   line(cr, {{0, -r * 0.55}, {0, -r * 1.0}}, rgb(0x607d8b), 2.5);
                   line(cr, {{-r * 0.3, r * 0.85}, {r * 0.3, r * 0.85}}, rgb(0x455a64), 3);
                   cairo_restore(cr);
               },
               "SHOT");
}

}  // namespace

void addNewbornAssets(Manifest& m) {
    const std::string b = "baby scene/";
    m.pictures.insert(m.pictures.end(), {
        {b + "bg.png", "nursery with a changing mat and stars (shown mirrored too)", nursery},
        {b + "body.png", "the newborn lying on its back", babyLying},
        {b + "sad.png", "newborn crying with tears", [](const Canvas& c) { babyFace(c, Mood::Sad); }},
        {b + "smile-1.png", "newborn laughing", [](const Canvas& c) { babyFace(c, Mood::Laugh); }},
        {b + "smile-2.png", "newborn's gentle smile", [](const Canvas& c) { babyFace(c, Mood::Neutral); }},
        {b + "eye-close.png", "newborn's closed eyes", babyEyesClosed},
        {b + "vein.png", "the umbilical cord from the navel", cord},
        {b + "2.png", "open blue cord clamp", [](const Canvas& c) { clamp(c, true); }},
        {b + "1.png", "closed blue cord clamp", [](const Canvas& c) { clamp(c, false); }},
        {b + "c1.png", "open scissors, blades up", [](const Canvas& c) { scissors(c, true); }},
        {b + "c2.png", "closed scissors", [](const Canvas& c) { scissors(c, false); }},
        {b + "tape.png", "skin-coloured plaster", plaster},
        {b + "point.png", "pink target ring (pulsing hint)", targetRing},
        {"injection/1.png", "syringe: glass barrel and a long needle (shown flipped)", syringeBody},
        // Also the hidden injection target: 40 x 112 at (184, 474) on the baby's arm.
        {"injection/2.png", "medicine in the syringe", syringeLiquid},
        {"injection/3.png", "syringe plunger (shown flipped)", syringePlunger},
        {"injection/4.png", "medicine vial, upside down", medicineVial},
        {"injection/5.png", "medicine in the vial", vialLiquid},
        {"ultraSound/chracter.png", "hand pointing right (turned to show the syringe)",
         [](const Canvas& c) { pointingHand(c, rgb(0x4fc3f7)); }},
        {"ultraSound/injection-btn.png", "purple button with a syringe", syringeIconButton},
        // The second, optional target: kept small so a drag past the vial rarely hits it.
        {"ultraSound/led.png", "(hidden) marker by the vial",
         [](const Canvas& c) { helperOutline(c, rgb(0xff6f00), true); }},
        {"ultraSound/particle.png", "(hidden) needle tip marker",
         [](const Canvas& c) { helperOutline(c, rgb(0xff6f00), true); }},
    });
}

}  // namespace assetgen
