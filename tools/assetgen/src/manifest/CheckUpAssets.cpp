// Rows for the check-up scene ("checkup scene/").
//
// Layout (640 x 960, y up): the mother's body centre (364, 396), so her face sits at
// (361, 712) and `faceZone` (the wound picture, 70 x 40) covers x 326..396, y 691..731.
// Tray places: upper (108, 610), lower (109, 448), drip button (116, 518).
#include <cmath>
#include <tuple>

#include "Manifest.h"
#include "draw/Characters.h"
#include "draw/Props.h"
#include "draw/StrokeFont.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

void clinic(const Canvas& c) {
    cairo_t* cr = c.cr;
    softBackground(c, rgb(0xd8f5ee), rgb(0xc4ece6), 41);
    // Wainscot and floor line; the grid strip covers the very bottom.
    cairo_rectangle(cr, 0, 560, c.w, 400);
    paint(cr, flat(rgb(0xb2e0f0)));
    line(cr, {{0, 560}, {c.w, 560}}, rgb(0x7fbfd6), 6);
    cairo_rectangle(cr, 0, 840, c.w, 120);
    paint(cr, flat(rgb(0xe3d5c4)));
    // A poster with a heart and a cross, top left.
    roundRect(cr, 24, 40, 170, 150, 14, inked(rgb(0xffffff), 4));
    heart(cr, 109, 100, 60, inked(rgb(0xff6b8b), 3));
    label(c, "CHECK UP", 109, 166, 16, 150, rgb(0x00897b));
    // A round wall clock.
    circle(cr, 330, 90, 44, inked(rgb(0xfff8e1), 4));
    line(cr, {{330, 90}, {330, 62}}, rgb(0x5d4037), 4);
    line(cr, {{330, 90}, {350, 100}}, rgb(0x5d4037), 4);
    // A plant by the wall.
    roundRect(cr, 470, 720, 70, 80, 12, inked(rgb(0xff8a65), 4));
    for (int i = 0; i < 5; ++i) {
        double a = (-150 + i * 30) * kPi / 180;
        ellipse(cr, 505 + 40 * std::cos(a), 700 + 50 * std::sin(a), 16, 30, inked(rgb(0x81c784), 3));
    }
}

void toolButton(const Canvas& c, Rgba color, const Icon& icon, const std::string& text) {
    iconButton(c, color, icon, text);
}

void thermometerShape(cairo_t* cr, Pt tip, Pt end, double thick) {
    line(cr, {end, {tip.x + (end.x - tip.x) * 0.28, tip.y + (end.y - tip.y) * 0.28}}, rgb(0x455a64), thick + 6);
    line(cr, {end, {tip.x + (end.x - tip.x) * 0.28, tip.y + (end.y - tip.y) * 0.28}}, rgb(0xe3f2fd), thick);
    line(cr, {{tip.x + (end.x - tip.x) * 0.3, tip.y + (end.y - tip.y) * 0.3}, tip}, rgb(0x607d8b), thick * 0.4 + 4);
    line(cr, {{tip.x + (end.x - tip.x) * 0.3, tip.y + (end.y - tip.y) * 0.3}, tip}, rgb(0xcfd8dc), thick * 0.4);
    circle(cr, end.x, end.y, thick * 0.55, inked(rgb(0x42a5f5), 2.5));
}

// The tool, drawn diagonally: at 130 degrees on the face (centre (312, 676)) it lies level
// with its tip in the mother's mouth, at (305, 740).
void thermometer(const Canvas& c) {
    const Pt tip{12, 53}, end{55, 103};
    thermometerShape(c.cr, tip, end, 20);
    // A little screen on the body.
    cairo_save(c.cr);
    cairo_translate(c.cr, tip.x + (end.x - tip.x) * 0.62, tip.y + (end.y - tip.y) * 0.62);
    cairo_rotate(c.cr, std::atan2(end.y - tip.y, end.x - tip.x));
    roundRect(c.cr, -12, -7, 24, 14, 3, inked(rgb(0xa5d6a7), 2));
    cairo_restore(c.cr);
    label(c, "TEMP", 77, 100, 11, 32);
}

void thermometerIcon(cairo_t* cr, double cx, double cy, double r) {
    thermometerShape(cr, {cx - r * 0.7, cy - r * 0.7}, {cx + r * 0.65, cy + r * 0.65}, r * 0.38);
}

// The chest piece sits at the anchor point (0.9, 0.2) of the picture, where the finger
// holds it.
void stethoscope(const Canvas& c) {
    cairo_t* cr = c.cr;
    Rgba tube = rgb(0x5c6bc0);
    curve(cr, {{158, 150}, {150, 110}, {118, 86}}, darker(tube), 11);
    curve(cr, {{158, 150}, {150, 110}, {118, 86}}, tube, 7);
    for (Pt ear : {Pt{38, 22}, Pt{92, 14}}) {
        curve(cr, {{118, 86}, {ear.x + 12, 60}, ear}, darker(tube), 9);
        curve(cr, {{118, 86}, {ear.x + 12, 60}, ear}, tube, 5);
        circle(cr, ear.x, ear.y, 7, inked(rgb(0xeceff1), 2.5));
    }
    circle(cr, 160, 160, 18, inked(rgb(0xb0bec5), 3));
    circle(cr, 160, 160, 10, inked(rgb(0xeceff1), 2));
    label(c, "STETHOSCOPE", 70, 185, 12, 130);
}

void stethoscopeIcon(cairo_t* cr, double cx, double cy, double r) {
    curve(cr, {{cx - r * 0.6, cy - r * 0.8}, {cx - r * 0.5, cy + r * 0.2}, {cx, cy + r * 0.4},
               {cx + r * 0.5, cy + r * 0.2}, {cx + r * 0.6, cy - r * 0.8}},
          rgb(0x3949ab), r * 0.16);
    curve(cr, {{cx, cy + r * 0.4}, {cx + r * 0.2, cy + r * 0.8}, {cx + r * 0.6, cy + r * 0.7}}, rgb(0x3949ab), r * 0.16);
    circle(cr, cx + r * 0.65, cy + r * 0.55, r * 0.25, inked(rgb(0xeceff1), 2));
}

// The mask's cup sits 63 px right of and 16 px below the anchor point (0.7, 0.9): on
// the face it lands on the steam puff at (357, 706). The hose trails down-left.
void oxygenMask(const Canvas& c) {
    cairo_t* cr = c.cr;
    curve(cr, {{273, 58}, {250, 110}, {150, 120}, {60, 110}, {10, 140}}, rgb(0x26a69a), 12);
    curve(cr, {{273, 58}, {250, 110}, {150, 120}, {60, 110}, {10, 140}}, rgb(0xb2dfdb), 6);
    curve(cr, {{246, 24}, {210, 15}, {246, 6}}, rgb(0x80cbc4), 4);
    ellipse(cr, 273, 31, 23, 27, {rgb(0xe0f7fa, 0.9), rgb(0x00897b), 3.5});
    ellipse(cr, 273, 34, 14, 15, outlineOnly(rgb(0x4db6ac), 2.5));
    gloss(cr, 264, 20, 8, 5, 0.7);
    label(c, "OXYGEN", 140, 96, 14, 110);
}

void maskIcon(cairo_t* cr, double cx, double cy, double r) {
    curve(cr, {{cx, cy + r * 0.5}, {cx - r * 0.3, cy + r * 0.9}, {cx - r * 0.9, cy + r * 0.8}}, rgb(0x00897b),
          r * 0.18);
    ellipse(cr, cx + r * 0.1, cy - r * 0.05, r * 0.6, r * 0.55, {rgb(0xe0f7fa), rgb(0x00897b), 3});
}

// The on-button sits on the valve at (191.6, 67.6) from the top-left, where the button
// sprite is placed in the cylinder's space.
void oxygenCylinder(const Canvas& c) {
    cairo_t* cr = c.cr;
    roundRectPath(cr, 40, 100, 130, 312, 50);
    fillVertical(cr, 100, rgb(0x66bb6a), 412, rgb(0x2e7d32));
    paint(cr, outlineOnly(rgb(0x1b5e20), 4));
    gloss(cr, 70, 240, 10, 100, 0.35);
    roundRect(cr, 82, 62, 46, 44, 8, inked(rgb(0xb0bec5), 3));
    line(cr, {{128, 78}, {170, 68}}, rgb(0x78909c), 10);
    circle(cr, 191.6, 67.6, 32, inked(rgb(0xeceff1), 3));
    roundRect(cr, 62, 190, 86, 70, 12, inked(rgb(0xffffff), 3));
    label(c, "O2", 105, 225, 30, 70, rgb(0x2e7d32));
}

void steamPuff(cairo_t* cr, double cx, double cy, double s, double alpha) {
    for (auto [dx, dy, r] : {std::tuple{-0.5, 0.1, 0.45}, {0.0, -0.2, 0.55}, {0.5, 0.1, 0.45}, {0.0, 0.3, 0.4}})
        circle(cr, cx + dx * s, cy + dy * s, r * s, flat(rgb(0xffffff, alpha)));
}

void fanBody(const Canvas& c) {
    cairo_t* cr = c.cr;
    // Blades and cover are children centred on the hub at (54.6, 50.5) from the top-left;
    // the wind blows right, towards the face.
    for (int i = 0; i < 3; ++i)
        curve(cr, {{118, 30.0 + i * 20}, {150, 24.0 + i * 20}, {180, 34.0 + i * 20}, {206, 28.0 + i * 20}},
              rgb(0x81d4fa, 0.8), 5);
    line(cr, {{54.6, 96}, {54.6, 124}}, rgb(0x78909c), 12);
    ellipse(cr, 54.6, 128, 40, 10, inked(rgb(0x90a4ae), 3));
    circle(cr, 54.6, 50.5, 46, inked(rgb(0x4fc3f7), 4));
    circle(cr, 54.6, 50.5, 39, flat(rgb(0xe1f5fe)));
}

// Three blades, so a quarter turn every tenth of a second visibly spins.
void fanBlades(const Canvas& c) {
    cairo_t* cr = c.cr;
    double hx = 50, hy = 40;  // the anchor (0.5, 0.6) from the bottom
    for (int i = 0; i < 3; ++i) {
        double a = (i * 120 - 90) * kPi / 180;
        double ca = std::cos(a), sa = std::sin(a), cb = std::cos(a + 0.5), sb = std::sin(a + 0.5);
        blob(cr, {{hx, hy}, {hx + 24 * cb, hy + 24 * sb}, {hx + 38 * ca, hy + 38 * sa}, {hx + 20 * ca, hy + 20 * sa}},
             inked(rgb(0xffb74d), 2.5));
    }
    circle(cr, hx, hy, 7, inked(rgb(0xff8a65), 2));
}

void fanCover(const Canvas& c) {
    cairo_t* cr = c.cr;
    for (double r : {44.0, 30.0, 16.0}) circle(cr, 50, 50, r, outlineOnly(rgb(0x0288d1, 0.55), 2.5));
    for (int i = 0; i < 8; ++i) {
        double a = i * kPi / 4;
        line(cr, {{50 + 8 * std::cos(a), 50 + 8 * std::sin(a)}, {50 + 44 * std::cos(a), 50 + 44 * std::sin(a)}},
             rgb(0x0288d1, 0.45), 2);
    }
    circle(cr, 50, 50, 7, inked(rgb(0x4fc3f7), 2));
}

void fanIcon(cairo_t* cr, double cx, double cy, double r) {
    for (int i = 0; i < 3; ++i) {
        double a = (i * 120 - 90) * kPi / 180;
        ellipse(cr, cx + r * 0.45 * std::cos(a), cy + r * 0.45 * std::sin(a), r * 0.3, r * 0.3, inked(rgb(0xffb74d), 2));
    }
    circle(cr, cx, cy, r * 0.15, flat(rgb(0xff8a65)));
}

// The bag hangs from the hook with its bottom at (334, 131.5) from the top-left, where
// the fluid sprite is anchored; the tube runs to the mother's arm on the left.
void dripStand(const Canvas& c) {
    cairo_t* cr = c.cr;
    line(cr, {{400, 12}, {400, 484}}, rgb(0x90a4ae), 10);
    for (double dx : {-32.0, 0.0, 32.0}) line(cr, {{400, 478}, {400 + dx, 490}}, rgb(0x78909c), 8);
    line(cr, {{400, 16}, {334, 16}, {334, 26}}, rgb(0x90a4ae), 6);
    roundRect(cr, 298, 26, 72, 110, 16, {rgb(0xffffff, 0.45), rgb(0x78909c), 3});
    roundRect(cr, 326, 136, 16, 34, 5, {rgb(0xe3f2fd, 0.8), rgb(0x78909c), 2.5});
    curve(cr, {{334, 170}, {332, 240}, {296, 262}, {256, 210}, {262, 140}, {265, 115}}, rgb(0x90caf9), 5);
    label(c, "DRIP", 400, 470, 16, 60);
}

void dripFluid(const Canvas& c) {
    cairo_t* cr = c.cr;
    roundRectPath(cr, 2, 2, c.w - 4, c.h - 4, 12);
    fillVertical(cr, 0, rgb(0x81d4fa, 0.9), c.h, rgb(0x29b6f6, 0.9));
    paint(cr, outlineOnly(rgb(0x0288d1), 2));
    label(c, "+", c.w / 2, c.h / 2, 20, 0, rgb(0xffffff));
}

void dripIcon(cairo_t* cr, double cx, double cy, double r) {
    roundRect(cr, cx - r * 0.45, cy - r * 0.9, r * 0.9, r * 1.1, r * 0.25, inked(rgb(0x81d4fa), 2.5));
    line(cr, {{cx, cy + r * 0.2}, {cx, cy + r * 0.9}}, rgb(0x1976d2), r * 0.12);
    drop(cr, cx, cy + r * 0.55, r * 0.15, r * 0.22, flat(rgb(0x29b6f6)));
}

void syringeIcon(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -kPi / 4);
    roundRect(cr, -r * 0.25, -r * 0.55, r * 0.5, r * 1.1, 3, {rgb(0xe3f2fd), rgb(0x455a64), 2.5});
    roundRect(cr, -r * 0.2, -r * 0.1, r * 0.4, r * 0.6, 2, flat(rgb(0x4fc3f7)));
    line(cr, {{0, -r * 0.55}, {0, -r * 1.0}}, rgb(0x607d8b), 2.5);
    line(cr, {{0, r * 0.55}, {0, r * 0.85}}, rgb(0x455a64), 3);
    line(cr, {{-r * 0.3, r * 0.85}, {r * 0.3, r * 0.85}}, rgb(0x455a64), 3);
    cairo_restore(cr);
}

void tissueSheet(cairo_t* cr, double cx, double cy, double w, double h) {
    blob(cr, {{cx - w / 2, cy - h * 0.3}, {cx - w * 0.2, cy - h / 2}, {cx + w * 0.2, cy - h * 0.42},
              {cx + w / 2, cy - h * 0.35}, {cx + w * 0.42, cy + h * 0.3}, {cx + w * 0.1, cy + h / 2},
              {cx - w * 0.3, cy + h * 0.42}, {cx - w * 0.48, cy + h * 0.2}},
         {rgb(0xffffff), rgb(0x90caf9), 3});
    curve(cr, {{cx - w * 0.25, cy - h * 0.1}, {cx, cy + h * 0.05}, {cx + w * 0.25, cy - h * 0.05}}, rgb(0xbbdefb), 2);
}

void tissueBox(cairo_t* cr, double cx, double cy, double w, double h) {
    tissueSheet(cr, cx, cy - h * 0.42, w * 0.5, h * 0.5);
    roundRect(cr, cx - w / 2, cy - h * 0.3, w, h * 0.8, h * 0.1, inked(rgb(0xf48fb1), 3));
    ellipse(cr, cx, cy - h * 0.3, w * 0.25, h * 0.06, flat(rgb(0xad1457, 0.5)));
    heart(cr, cx, cy + h * 0.1, h * 0.35, flat(rgb(0xffffff, 0.8)));
}

void reading(const Canvas& c, const std::string& text, Rgba color, bool done) {
    cairo_t* cr = c.cr;
    roundRect(cr, 4, 4, c.w - 8, c.h - 8, 16, inked(rgb(0xffffff), 4));
    roundRect(cr, 16, 16, c.w - 32, 52, 10, inked(lighter(color, 0.75), 3));
    label(c, text, c.w / 2, 43, 26, c.w - 40, color);
    label(c, done ? "GOOD!" : "FEVER", c.w / 2, 88, 15, c.w - 40, color);
}

void monitor(const Canvas& c) {
    cairo_t* cr = c.cr;
    roundRect(cr, 4, 4, c.w - 8, c.h - 24, 14, inked(rgb(0x37474f), 4));
    roundRect(cr, 16, 16, c.w - 32, c.h - 48, 8, flat(rgb(0x102027)));
    line(cr, {{20, 70}, {60, 70}, {72, 40}, {84, 100}, {96, 56}, {106, 70}, {150, 70}, {160, 50}, {168, 84},
              {176, 70}, {200, 70}},
         rgb(0x69f0ae), 3.5);
    heart(cr, 48, 40, 22, flat(rgb(0xff5252)));
    label(c, "72", 170, 36, 14, 40, rgb(0x69f0ae));
    roundRect(cr, c.w / 2 - 30, c.h - 22, 60, 18, 5, inked(rgb(0x546e7a), 3));
}

void thoughtBubble(const Canvas& c) {
    cairo_t* cr = c.cr;
    // The heart child sits at (80, 72) from the top-left, inside the big cloud.
    Style cloud{rgb(0xffffff, 0.95), rgb(0x90a4ae), 3};
    blob(cr, {{20, 80}, {40, 30}, {95, 12}, {160, 28}, {188, 80}, {160, 126}, {95, 138}, {36, 126}}, cloud);
    circle(cr, 27, 146, 10, cloud);
    circle(cr, 12, 160, 6, cloud);
}

void floorStrip(const Canvas& c) {
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 0, 0, c.w, c.h);
    fillVertical(cr, 0, rgb(0xb2dfdb), c.h, rgb(0x80cbc4));
    cairo_new_path(cr);
    for (int x = 0; x <= 640; x += 40) line(cr, {{double(x), 0}, {double(x), c.h}}, rgb(0xffffff, 0.6), 2);
    for (int y = 0; y <= 190; y += 40) line(cr, {{0, double(y)}, {c.w, double(y)}}, rgb(0xffffff, 0.6), 2);
    line(cr, {{0, 2}, {c.w, 2}}, rgb(0x4db6ac), 4);
}

}  // namespace

void addCheckUpAssets(Manifest& m) {
    const std::string d = "checkup scene/";
    m.pictures.insert(m.pictures.end(), {
        {d + "bg.png", "clinic room: mint wall, heart poster, clock, plant", clinic},
        // Tray buttons are 110 across: the upper and lower places are 162 apart, so no two
        // boxes meet, and each button's centre lies inside its tool's box where the tool
        // appears, so one touch brings the tool and picks it up.
        {d + "buttons/thermometer.png", "light blue button with a thermometer",
         [](const Canvas& c) { toolButton(c, rgb(0x4fc3f7), thermometerIcon, "TEMP"); }},
        {d + "buttons/stethoscope.png", "indigo button with a stethoscope",
         [](const Canvas& c) { toolButton(c, rgb(0x9fa8da), stethoscopeIcon, "LISTEN"); }},
        {d + "buttons/oxygen.png", "teal button with an oxygen mask",
         [](const Canvas& c) { toolButton(c, rgb(0x4db6ac), maskIcon, "OXYGEN"); }},
        {d + "buttons/tissue-box.png", "pink button with a tissue box",
         [](const Canvas& c) {
             toolButton(c, rgb(0xf8bbd0), [](cairo_t* cr, double x, double y, double r) { tissueBox(cr, x, y, r * 1.3, r); },
                        "TISSUE");
         }},
        {d + "buttons/injection.png", "purple button with a syringe",
         [](const Canvas& c) { toolButton(c, rgb(0xce93d8), syringeIcon, "SHOT"); }},
        {d + "tools/fan-btn.png", "orange button with a fan",
         [](const Canvas& c) { toolButton(c, rgb(0xffcc80), fanIcon, "FAN"); }},
        {d + "tools/6.png", "blue button with a drip bag",
         [](const Canvas& c) { toolButton(c, rgb(0x90caf9), dripIcon, "DRIP"); }},
        {d + "tools/tray.png", "white tool tray", [](const Canvas& c) { instrumentTray(c, rgb(0xe0f2f1)); }},
        // On the tray its box (x 57..157) covers the button's centre; dragged it must
        // reach faceZone, which needs no more than a plain drag to the face.
        {d + "tools/thermometer.png", "digital thermometer, tip at the top-left", thermometer},
        // The stethoscope is clamped to x <= 373 but the marker sits at x 405: 180 wide puts
        // the box's right edge (18 px right of the anchor) over the marker's ring (left edge
        // 375..385 while it pulses) at the clamp.
        {d + "tools/stethoscope.png", "blue stethoscope, chest piece bottom-right", stethoscope},
        {d + "tools/oxygen.png", "oxygen mask with a green hose", oxygenMask},
        // Tall enough that the on-button child (at 191.6, 352.4 in its space) stands on it.
        {d + "tools/oxygen-2.png", "green oxygen cylinder with a valve", oxygenCylinder},
        {d + "tools/onbtn.png", "red ON button",
         [](const Canvas& c) {
             roundButton(c, rgb(0xef5350));
             label(c, "ON", c.w / 2, c.h / 2, 18, 0, rgb(0xffffff));
         }},
        {d + "tools/steam.png", "little puff of oxygen in the mask",
         [](const Canvas& c) { steamPuff(c.cr, 20, 16, 17, 0.85); }},
        {d + "oxysteam.png", "soft mist in front of the face",
         [](const Canvas& c) {
             steamPuff(c.cr, 70, 70, 90, 0.35);
             steamPuff(c.cr, 130, 62, 80, 0.35);
         }},
        // 300 wide puts the hub (54.6 px from the left edge) at x 221, left of the face.
        {d + "tools/fan/1.png", "desk fan with wind lines blowing right", fanBody},
        {d + "tools/fan/2.png", "three orange fan blades", fanBlades},
        {d + "tools/fan/3.png", "fan grille", fanCover},
        {d + "tools/drip-1.png", "drip stand with an empty bag and a tube", dripStand},
        {d + "tools/drip-2.png", "blue drip fluid", dripFluid},
        // The drop hangs below its anchor (0.5, 0.9); the tissue wipes it.
        {d + "tools/eye-drop-2.png", "blue drop on the face",
         [](const Canvas& c) { drop(c.cr, 12, 20, 9, 18, inked(rgb(0x4fc3f7), 2.5)); }},
        {d + "tools/tissue.png", "white tissue",
         [](const Canvas& c) {
             tissueSheet(c.cr, 55, 40, 100, 70);
             label(c, "TISSUE", 55, 80, 11);
         }},
        {d + "wounds/3.png", "red scrape on the arm",
         [](const Canvas& c) {
             ellipse(c.cr, 35, 20, 30, 14, {rgb(0xef9a9a, 0.9), rgb(0xc62828), 2.5});
             for (int i = 0; i < 3; ++i) line(c.cr, {{20.0 + i * 12, 14}, {28.0 + i * 12, 26}}, rgb(0xc62828), 3);
         }},
        // 100: at its pulsing scale 0.4..0.6 the ring is 40..60 across.
        {d + "point.png", "red and white target ring",
         [](const Canvas& c) {
             circle(c.cr, 50, 50, 46, {rgb(0xffffff, 0.7), rgb(0xe53935), 6});
             circle(c.cr, 50, 50, 28, outlineOnly(rgb(0xe53935), 6));
             circle(c.cr, 50, 50, 10, flat(rgb(0xe53935)));
         }},
        {d + "chracter.png", "hand pointing right (turned up at the syringe)",
         [](const Canvas& c) { pointingHand(c, rgb(0xba68c8)); }},
        // Centred at y -86 over the home button (z 4 against 0): 190 tall shows a 9 px
        // strip and stays below the button, whose bottom is at y 12.
        {d + "grid.png", "tiled floor strip (its top 9 px show)", floorStrip},
        {d + "heartbeet.png", "heart monitor with a green beat line", monitor},
        {d + "terma.png", "thermometer reading 38.9, red",
         [](const Canvas& c) { reading(c, "38.9*C", rgb(0xe53935), false); }},
        {d + "terma2.png", "thermometer reading 38.0, orange",
         [](const Canvas& c) { reading(c, "38.0*C", rgb(0xfb8c00), false); }},
        {d + "terma3.png", "thermometer reading 37.0, green",
         [](const Canvas& c) { reading(c, "37.0*C", rgb(0x43a047), true); }},
        {d + "thinking/0.png", "thought bubble", thoughtBubble},
        {d + "thinking/heart.png", "red heart", [](const Canvas& c) { heart(c.cr, 30, 28, 44, inked(rgb(0xff4f7b), 3)); }},
        {d + "thinking/tray.png", "small tray (kept below the screen)",
         [](const Canvas& c) { instrumentTray(c, rgb(0xd7ccc8)); }},
        {d + "thinking/tissu-box.png", "pink tissue box",
         [](const Canvas& c) { tissueBox(c.cr, 80, 61, 140, 84); }},
        {d + "thinking/tissu.png", "tissue", [](const Canvas& c) { tissueSheet(c.cr, 30, 25, 50, 40); }},
        {d + "home.png", "blue home button (shown at scale 1.5)",
         [](const Canvas& c) { iconButton(c, rgb(0x42a5f5), homeIcon, "HOME"); }},
        {d + "next.png", "green next button with an arrow",
         [](const Canvas& c) { iconButton(c, rgb(0x4caf50), arrowIcon, "NEXT"); }},
        // The syringe set shares its geometry with the newborn's injection.
        {d + "injection/1.png", "syringe: glass barrel and needle (shown flipped)", syringeBody},
        {d + "injection/2.png", "medicine in the syringe", syringeLiquid},
        // 36 wide: drawn out, the plunger's box must not already hold the injection point
        // when the filled syringe is picked up (it would at 56 wide), yet the point must
        // fall in it once the syringe is moved a little towards the arm.
        {d + "injection/3.png", "syringe plunger (shown flipped)", syringePlunger},
        {d + "injection/4.png", "medicine vial, upside down", medicineVial},
        {d + "injection/5.png", "medicine in the vial", vialLiquid},
    });
}

}  // namespace assetgen
