// Rows for the baby spa ("spa scene/") and the top-level helper pictures.
//
// Layout (640 x 960, y up): the baby's body centre (343, 465); in its space the eyes sit
// at (240, 510) and the faces at (239, 441), which puts them at (344, 675) and (343, 606)
// on screen. The head zone (210 x 90) is at (343, 743), the body zone (160 x 160) at
// (354, 403), the toy target at (142, 542). Buttons along the bottom at y 64, x 70, 192,
// 313, 435, 558.
#include <cmath>
#include <tuple>

#include "Manifest.h"
#include "Random.h"
#include "draw/Characters.h"
#include "draw/Props.h"
#include "draw/StrokeFont.h"

namespace assetgen {

namespace {

constexpr Rgba kFoam = rgb(0xffffff);

void bathroom(const Canvas& c) {
    cairo_t* cr = c.cr;
    softBackground(c, rgb(0xd4f1ff), rgb(0xbfe6fb), 71);
    for (double x = 0; x <= c.w; x += 64) line(cr, {{x, 0}, {x, 560}}, rgb(0xffffff, 0.6), 3);
    for (double y = 0; y <= 560; y += 64) line(cr, {{0, y}, {c.w, y}}, rgb(0xffffff, 0.6), 3);
    // The tub behind the baby, its water level at y 520 from the top.
    roundRect(cr, 20, 430, 600, 420, 90, inked(rgb(0xffffff), 6));
    roundRect(cr, 44, 500, 552, 330, 70, flat(rgb(0x81d4fa, 0.8)));
    curve(cr, {{60, 520}, {160, 505}, {260, 525}, {380, 505}, {480, 525}, {580, 510}}, rgb(0xe1f5fe), 6);
    // Feet of the tub and the mat the buttons sit on.
    for (double x : {90.0, 530.0}) roundRect(cr, x, 830, 30, 40, 10, inked(rgb(0xffca28), 4));
    roundRect(cr, 0, 846, c.w, 114, 24, inked(rgb(0xb39ddb), 4));
    for (auto [x, y, r] : {std::tuple{520.0, 120.0, 26.0}, {560.0, 200.0, 18.0}, {90.0, 160.0, 22.0}}) {
        circle(cr, x, y, r, {rgb(0xffffff, 0.6), rgb(0x90caf9), 3});
        gloss(cr, x - r * 0.35, y - r * 0.35, r * 0.25, r * 0.15, 0.9);
    }
}

// The bubbles reach 0.95 s to either side of the centre and 0.75 s above and below it;
// the picture must hold them whole, or clipped ones line up into hard edges in a heap.
void foamCluster(cairo_t* cr, double cx, double cy, double s, unsigned seed) {
    Rng rng(seed);
    for (int i = 0; i < 7; ++i) {
        double x = cx + rng.bipolar() * s * 0.55, y = cy + rng.bipolar() * s * 0.35, r = s * (0.22 + rng.uniform() * 0.18);
        circle(cr, x, y, r, {kFoam, rgb(0x90caf9), 2});
    }
    gloss(cr, cx - s * 0.2, cy - s * 0.15, s * 0.1, s * 0.07, 0.9);
}

// The nozzle points left out of the cap: tipped by 35 degrees over the head it points
// down at the spot where the shampoo drop appears.
void bottle(const Canvas& c) {
    cairo_t* cr = c.cr;
    polygon(cr, {{24, 9}, {24, 19}, {6, 16}, {6, 12}}, inked(rgb(0xab47bc), 2.5));
    roundRect(cr, 22, 4, 26, 22, 6, inked(rgb(0xab47bc), 3));
    roundRect(cr, 8, 22, 54, 94, 16, inked(rgb(0xf48fb1), 3));
    roundRect(cr, 14, 46, 42, 40, 8, inked(rgb(0xffffff), 2));
    label(c, "SHAMPOO", 35, 66, 8, 38, rgb(0xad1457));
    gloss(cr, 18, 36, 4, 10, 0.6);
}

void soapBar(cairo_t* cr, double cx, double cy, double w, double h) {
    roundRect(cr, cx - w / 2, cy - h / 2, w, h, h * 0.35, inked(rgb(0xfff176), 3));
    roundRect(cr, cx - w * 0.35, cy - h * 0.3, w * 0.7, h * 0.35, h * 0.15, flat(rgb(0xffffff, 0.5)));
    circle(cr, cx + w * 0.45, cy - h * 0.45, h * 0.18, {kFoam, rgb(0x90caf9), 1.5});
    circle(cr, cx + w * 0.3, cy - h * 0.65, h * 0.12, {kFoam, rgb(0x90caf9), 1.5});
}

void towel(cairo_t* cr, double cx, double cy, double w, double h) {
    roundRect(cr, cx - w / 2, cy - h / 2, w, h, h * 0.2, inked(rgb(0xf48fb1), 3));
    line(cr, {{cx - w / 2 + 4, cy + h * 0.2}, {cx + w / 2 - 4, cy + h * 0.2}}, rgb(0xffffff), 4);
    line(cr, {{cx - w / 2 + 4, cy + h * 0.32}, {cx + w / 2 - 4, cy + h * 0.32}}, rgb(0xffffff), 4);
}

void duck(cairo_t* cr, double cx, double cy, double s) {
    Rgba yellow = rgb(0xffd54f);
    blob(cr, {{cx - 40 * s, cy + 2 * s}, {cx - 10 * s, cy - 6 * s}, {cx + 22 * s, cy - 2 * s}, {cx + 38 * s, cy + 10 * s},
              {cx + 20 * s, cy + 30 * s}, {cx - 26 * s, cy + 30 * s}},
         inked(yellow, 3));
    circle(cr, cx + 14 * s, cy - 16 * s, 18 * s, inked(yellow, 3));
    polygon(cr, {{cx + 28 * s, cy - 18 * s}, {cx + 44 * s, cy - 12 * s}, {cx + 28 * s, cy - 8 * s}}, inked(rgb(0xff8a65), 2.5));
    circle(cr, cx + 18 * s, cy - 20 * s, 3 * s, flat(rgb(0x3e2723)));
    curve(cr, {{cx - 20 * s, cy + 8 * s}, {cx - 4 * s, cy + 16 * s}, {cx + 10 * s, cy + 6 * s}}, darker(yellow, 0.7), 2.5);
}

void showerHeadIcon(cairo_t* cr, double cx, double cy, double r) {
    line(cr, {{cx + r * 0.7, cy + r * 0.9}, {cx + r * 0.2, cy - r * 0.2}}, rgb(0x90a4ae), r * 0.25);
    circle(cr, cx - r * 0.15, cy - r * 0.4, r * 0.5, inked(rgb(0xeceff1), 2.5));
    for (int i = 0; i < 3; ++i)
        drop(cr, cx - r * 0.6 + i * r * 0.35, cy + r * 0.35 + (i % 2) * r * 0.2, r * 0.09, r * 0.16, flat(rgb(0x29b6f6)));
}

// The shower head is at the top-right, under the finger (anchor 0.9, 0.95); the spray
// starts at (490, 17) and falls about 70 points straight down, inside the rinse area
// (the spray zone, 160 x 160), which hangs just below the finger. The hose trails to
// the bottom-left.
void shower(const Canvas& c) {
    cairo_t* cr = c.cr;
    curve(cr, {{530, 60}, {470, 180}, {300, 260}, {140, 300}, {10, 340}}, rgb(0x78909c), 14);
    curve(cr, {{530, 60}, {470, 180}, {300, 260}, {140, 300}, {10, 340}}, rgb(0xcfd8dc), 8);
    line(cr, {{552, 70}, {520, 30}}, rgb(0x607d8b), 22);
    line(cr, {{552, 70}, {520, 30}}, rgb(0xb0bec5), 16);
    ellipse(cr, 500, 24, 40, 20, inked(rgb(0xeceff1), 4));
    for (int i = -2; i <= 2; ++i) circle(cr, 500 + i * 12.0, 28, 2.5, flat(rgb(0x4fc3f7)));
    label(c, "SHOWER", 300, 230, 18, 120);
}

void water(const Canvas& c, unsigned seed) {
    cairo_t* cr = c.cr;
    Rng rng(seed);
    std::vector<Pt> top;
    for (int i = 0; i <= 8; ++i) top.push_back({c.w * i / 8.0, 24 + 12 * (i % 2) + rng.uniform() * 6});
    cairo_move_to(cr, 0, c.h);
    for (const Pt& p : top) cairo_line_to(cr, p.x, p.y);
    cairo_line_to(cr, c.w, c.h);
    cairo_close_path(cr);
    // Fades out downwards so it melts into the tub's water behind it.
    fillVertical(cr, 20, rgb(0x4fc3f7, 0.8), c.h, rgb(0x4fc3f7, 0.0));
    cairo_new_path(cr);
    curve(cr, top, rgb(0xe1f5fe), 5);
}

void waterDrops(const Canvas& c) {
    Rng rng(97);
    for (int i = 0; i < 22; ++i) {
        double x = 20 + rng.uniform() * (c.w - 40), y = 24 + rng.uniform() * (c.h - 44);
        drop(c.cr, x, y, 6 + rng.uniform() * 4, 12 + rng.uniform() * 6, {rgb(0x81d4fa, 0.9), rgb(0x0288d1), 2});
    }
}

}  // namespace

void addSpaAssets(Manifest& m) {
    const std::string s = "spa scene/";
    m.pictures.insert(m.pictures.end(), {
        {s + "bg.png", "bathroom with a tub and a mat for the buttons", bathroom},
        // Buttons are 110 across and stand 121 apart: the boxes never meet.
        {s + "btn/1.png", "pink button with a shampoo bottle",
         [](const Canvas& c) {
             iconButton(c, rgb(0xf48fb1),
                        [](cairo_t* cr, double x, double y, double r) {
                            roundRect(cr, x - r * 0.35, y - r * 0.7, r * 0.7, r * 1.4, r * 0.2, inked(rgb(0xce93d8), 2.5));
                            roundRect(cr, x - r * 0.15, y - r * 0.95, r * 0.3, r * 0.3, 3, inked(rgb(0xab47bc), 2));
                        },
                        "SHAMPOO");
         }},
        {s + "btn/2.png", "yellow button with a soap bar",
         [](const Canvas& c) {
             iconButton(c, rgb(0xffe082),
                        [](cairo_t* cr, double x, double y, double r) { soapBar(cr, x, y, r * 1.5, r * 0.9); }, "SOAP");
         }},
        {s + "btn/3.png", "blue button with a shower head",
         [](const Canvas& c) { iconButton(c, rgb(0x81d4fa), showerHeadIcon, "SHOWER"); }},
        {s + "btn/4.png", "pink button with a towel",
         [](const Canvas& c) {
             iconButton(c, rgb(0xf8bbd0), [](cairo_t* cr, double x, double y, double r) { towel(cr, x, y, r * 1.6, r * 1.1); },
                        "TOWEL");
         }},
        {s + "btn/5.png", "green button with a rubber duck",
         [](const Canvas& c) {
             iconButton(c, rgb(0xa5d6a7), [](cairo_t* cr, double x, double y, double r) { duck(cr, x - r * 0.1, y + r * 0.1, r / 40); },
                        "TOY");
         }},
        {s + "character/body.png", "the baby sitting in bubbles, arms up, eyes open", babyInBath},
        {s + "character/eye-close.png", "baby's closed eyes (blink)", babyEyesClosed},
        {s + "character/sad.png", "baby crying", [](const Canvas& c) { babyFace(c, Mood::Sad); }},
        {s + "character/smile-1.png", "baby laughing", [](const Canvas& c) { babyFace(c, Mood::Laugh); }},
        {s + "character/smile-2.png", "baby's gentle smile", [](const Canvas& c) { babyFace(c, Mood::Neutral); }},
        // One foam sprite appears per rubbing move, 100 on the head and 200 on the body:
        // big enough that they pile up into a cap of lather rather than a line of dots.
        {s + "shampoo.png", "a cluster of foam bubbles",
         [](const Canvas& c) { foamCluster(c.cr, 32, 27, 27, 3); }},
        {s + "shampooDrop.png", "pink drop of shampoo",
         [](const Canvas& c) { drop(c.cr, 12, 18, 9, 15, inked(rgb(0xf06292), 2.5)); }},
        {s + "shampooo.png", "pink shampoo bottle", bottle},
        {s + "shawer-2.png", "hand shower with its hose", shower},
        {s + "soap.png", "yellow soap bar with bubbles",
         [](const Canvas& c) {
             soapBar(c.cr, 40, 32, 66, 36);
             label(c, "SOAP", 40, 32, 11, 50);
         }},
        {s + "towel-2.png", "folded pink towel",
         [](const Canvas& c) {
             towel(c.cr, 60, 45, 112, 80);
             label(c, "TOWEL", 60, 30, 13, 90);
         }},
        {s + "toys.png", "yellow rubber duck", [](const Canvas& c) { duck(c.cr, 45, 43, 0.92); }},
        {s + "water-1.png", "bath water wave", [](const Canvas& c) { water(c, 5); }},
        {s + "water-2.png", "bath water wave", [](const Canvas& c) { water(c, 9); }},
        {s + "waterDrops.png", "water drops on the baby", waterDrops},
        {"handGuid.png", "guiding hand, finger pointing up-left", guideHand},
        // The toy target: a transparent circle, 100 across (the toy must meet it).
        {"circle.png", "(invisible) toy target circle",
         [](const Canvas& c) { helperOutline(c, rgb(0x0288d1), true); }},
        // The spray zone: 20 x 20 at scale 8, a 160 x 160 rinse area under the shower.
        {"1.png", "(hidden) spray zone of the shower",
         [](const Canvas& c) { helperOutline(c, rgb(0x0288d1), false); }},
    });
}

}  // namespace assetgen
