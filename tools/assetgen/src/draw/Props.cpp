// Shared props: buttons, hands, syringe set, tray.
#include "draw/Props.h"

#include <algorithm>
#include <cmath>

#include "draw/Characters.h"
#include "draw/StrokeFont.h"

namespace assetgen {

namespace {

constexpr Rgba kWhite = rgb(0xffffff);
constexpr Rgba kGlass = rgb(0xe8f6ff, 0.35);
constexpr Rgba kMedicine = rgb(0x4fc3f7, 0.85);

}  // namespace

void iconButton(const Canvas& c, Rgba color, const Icon& icon, const std::string& text) {
    roundButton(c, color);
    double r = std::min(c.w, c.h) / 2;
    if (text.empty()) {
        icon(c.cr, c.w / 2, c.h / 2, r * 0.55);
        return;
    }
    icon(c.cr, c.w / 2, c.h / 2 - r * 0.14, r * 0.45);
    label(c, text, c.w / 2, c.h / 2 + r * 0.55, std::max(7.0, r * 0.24), r * 1.5);
}

void playIcon(cairo_t* cr, double cx, double cy, double r) {
    polygon(cr, {{cx - r * 0.55, cy - r * 0.75}, {cx + r * 0.8, cy}, {cx - r * 0.55, cy + r * 0.75}},
            {kWhite, withAlpha(rgb(0x2e7d32), 0.8), std::max(2.0, r * 0.08)});
}

void homeIcon(cairo_t* cr, double cx, double cy, double r) {
    Style s{kWhite, rgb(0x1f4f8f, 0.8), std::max(2.0, r * 0.08)};
    polygon(cr, {{cx - r * 0.9, cy - r * 0.05}, {cx, cy - r * 0.85}, {cx + r * 0.9, cy - r * 0.05}}, s);
    roundRect(cr, cx - r * 0.6, cy - r * 0.1, r * 1.2, r * 0.9, r * 0.08, s);
    roundRect(cr, cx - r * 0.18, cy + r * 0.3, r * 0.36, r * 0.5, r * 0.08, flat(rgb(0xf6a33a)));
}

void arrowIcon(cairo_t* cr, double cx, double cy, double r) {
    polygon(cr, {{cx - r * 0.8, cy - r * 0.3}, {cx + r * 0.1, cy - r * 0.3}, {cx + r * 0.1, cy - r * 0.75},
                 {cx + r * 0.9, cy}, {cx + r * 0.1, cy + r * 0.75}, {cx + r * 0.1, cy + r * 0.3},
                 {cx - r * 0.8, cy + r * 0.3}},
            {kWhite, rgb(0x2e7d32, 0.8), std::max(2.0, r * 0.08)});
}

void starIcon(cairo_t* cr, double cx, double cy, double r) {
    star(cr, cx, cy, r, {rgb(0xfff59d), rgb(0xc77800), std::max(2.0, r * 0.1)});
}

void plusIcon(cairo_t* cr, double cx, double cy, double r) {
    double t = r * 0.32;
    polygon(cr, {{cx - t, cy - r}, {cx + t, cy - r}, {cx + t, cy - t}, {cx + r, cy - t}, {cx + r, cy + t},
                 {cx + t, cy + t}, {cx + t, cy + r}, {cx - t, cy + r}, {cx - t, cy + t}, {cx - r, cy + t},
                 {cx - r, cy - t}, {cx - t, cy - t}},
            {kWhite, rgb(0x8e3b00, 0.8), std::max(2.0, r * 0.08)});
}

void guideHand(const Canvas& c) {
    cairo_t* cr = c.cr;
    // Drawn a little smaller than the picture, so the finger and the cuff stay inside it.
    double s = std::min(c.w / 96, c.h / 110) * 0.94;
    cairo_save(cr);
    cairo_translate(cr, 4 * s, 0);
    cairo_scale(cr, s, s);
    Rgba skin = rgb(0xffe0c8);
    Style ink{skin, rgb(0x5a3a3a), 3.5};
    // Index finger from the fist towards the top-left corner.
    cairo_move_to(cr, 40, 60);
    cairo_line_to(cr, 10, 20);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    paint(cr, outlineOnly(rgb(0x5a3a3a), 25));
    cairo_move_to(cr, 40, 60);
    cairo_line_to(cr, 10, 20);
    paint(cr, outlineOnly(skin, 18));
    blob(cr, {{36, 52}, {70, 46}, {88, 62}, {90, 88}, {70, 104}, {44, 100}, {30, 80}}, ink);
    // Knuckles and thumb.
    curve(cr, {{52, 66}, {66, 62}, {80, 66}}, withAlpha(rgb(0x5a3a3a), 0.6), 2.5);
    curve(cr, {{50, 80}, {64, 76}, {80, 80}}, withAlpha(rgb(0x5a3a3a), 0.6), 2.5);
    blob(cr, {{34, 72}, {24, 86}, {32, 96}, {44, 90}}, ink);
    // A white cuff, so the hand reads against skin-coloured art.
    roundRect(cr, 66, 90, 28, 18, 6, inked(rgb(0x81d4fa), 3));
    ellipse(cr, 8, 16, 6, 4, flat(rgb(0xffffff, 0.7)));
    cairo_restore(cr);
}

void pointingHand(const Canvas& c, Rgba sleeve) {
    cairo_t* cr = c.cr;
    double s = std::min(c.w / 80, c.h / 60);
    cairo_save(cr);
    cairo_translate(cr, 0, (c.h - 60 * s) / 2);
    cairo_scale(cr, s, s);
    Rgba skin = rgb(0xffe0c8);
    roundRect(cr, 36, 18, 42, 13, 6.5, inked(skin, 3));
    roundRect(cr, 18, 14, 30, 36, 10, inked(skin, 3));
    curve(cr, {{28, 32}, {40, 32}}, withAlpha(rgb(0x5a3a3a), 0.6), 2);
    curve(cr, {{28, 41}, {40, 41}}, withAlpha(rgb(0x5a3a3a), 0.6), 2);
    roundRect(cr, 3, 16, 18, 32, 5, inked(sleeve, 3));
    cairo_restore(cr);
}

// The body: a glass barrel (the plunger and liquid behind it show through), finger grips
// and the needle. Drawn with the needle at the bottom of the picture; flipped in the game.
void syringeBody(const Canvas& c) {
    cairo_t* cr = c.cr;
    // Flipped in the game, picture row y shows at height y from the bottom: the barrel's
    // rows 10..142 hold the liquid hanging from 139.7 and the plunger, the needle runs
    // from row 152 to 2 px above the bottom edge (row 212 in the 214 px picture), so a
    // taller picture has a longer needle.
    double cx = 34.5;
    // Finger grips at the plunger end.
    roundRect(cr, 2, 4, 65, 10, 5, inked(rgb(0xb0bec5), 2.5));
    // Barrel.
    roundRect(cr, cx - 22, 10, 44, 132, 6, {kGlass, rgb(0x607d8b), 3});
    for (int i = 0; i < 6; ++i)
        line(cr, {{cx + 8, 28 + i * 20.0}, {cx + 20, 28 + i * 20.0}}, rgb(0x607d8b, 0.8), 2);
    gloss(cr, cx - 12, 75, 4, 50, 0.5);
    // Hub and needle.
    polygon(cr, {{cx - 10, 142}, {cx + 10, 142}, {cx + 5, 152}, {cx - 5, 152}},
            inked(rgb(0x90caf9), 2.5));
    line(cr, {{cx, 152}, {cx, c.h - 4}}, rgb(0x78909c), 3.5);
    line(cr, {{cx, 152}, {cx, c.h - 6}}, rgb(0xeceff1), 1.5);
}

void syringeLiquid(const Canvas& c) {
    cairo_t* cr = c.cr;
    roundRect(cr, 2, 2, c.w - 4, c.h - 4, 4, {kMedicine, rgb(0x0288d1, 0.7), 2});
    gloss(cr, 10, c.h / 2, 3, c.h * 0.35, 0.4);
}

// The plunger, drawn with its rubber head at the bottom of the picture (flipped in the
// game, the head points at the needle).
void syringePlunger(const Canvas& c) {
    cairo_t* cr = c.cr;
    roundRect(cr, 3, 2, c.w - 6, 9, 4, inked(rgb(0xcfd8dc), 2.5));
    roundRect(cr, c.w / 2 - 6, 9, 12, c.h - 29, 3, inked(rgb(0xeceff1), 2.5));
    roundRect(cr, 3, c.h - 22, c.w - 6, 19, 5, inked(rgb(0x455a64), 2.5));
}

void medicineVial(const Canvas& c) {
    cairo_t* cr = c.cr;
    // Upside down: body on top, neck and rubber cap at the bottom where the needle goes in.
    // The liquid sprite's box lands on rows 41..111, inside the body.
    roundRect(cr, 8, 4, 88, 108, 14, {rgb(0xf1fbff, 0.6), rgb(0x546e7a), 3});
    roundRect(cr, 32, 110, 40, 14, 4, {rgb(0xf1fbff, 0.6), rgb(0x546e7a), 3});
    roundRect(cr, 26, 121, 52, 15, 6, inked(rgb(0xe53935), 3));
    roundRect(cr, 18, 30, 68, 34, 6, inked(rgb(0xffffff), 2));
    label(c, "MEDICINE", 52, 47, 9, 60, rgb(0x0277bd));
    gloss(cr, 22, 60, 5, 30, 0.5);
}

void vialLiquid(const Canvas& c) {
    cairo_t* cr = c.cr;
    roundRect(cr, 2, 2, c.w - 4, c.h - 4, 10, flat(rgb(0x4fc3f7, 0.75)));
    ellipse(cr, c.w / 2, 8, c.w / 2 - 6, 5, flat(rgb(0xb3e5fc, 0.8)));
}

void instrumentTray(const Canvas& c, Rgba tint) {
    cairo_t* cr = c.cr;
    roundRectPath(cr, 6, 6, c.w - 12, c.h - 12, 28);
    fillVertical(cr, 6, lighter(tint, 0.5), c.h - 6, tint);
    paint(cr, outlineOnly(darker(tint), 4));
    roundRect(cr, 22, 22, c.w - 44, c.h - 44, 20, outlineOnly(rgb(0xffffff, 0.7), 3));
    gloss(cr, c.w * 0.3, 22, c.w * 0.18, 5, 0.5);
}

}  // namespace assetgen
