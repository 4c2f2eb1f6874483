// Rows for the parents' area ("parents/"): the grown-ups' control on the title and the
// rest screen, the area's switches in each of their states, the close control, a small
// picture of every step of free play, and the rest screen itself. The icons read without
// words (a grown-up holding a child's hand, a note, a speaker, a clock); labels only add.
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "Manifest.h"
#include "draw/Characters.h"
#include "draw/Props.h"
#include "draw/StrokeFont.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979;
constexpr Rgba kWhite = rgb(0xffffff);
constexpr Rgba kOffRed = rgb(0xe53935);
constexpr Rgba kGrownUpGrey = rgb(0x78909c);

// A grown-up and a child hand in hand, in the muted grey of things meant for parents:
// each a head, a body widening to the hem and two legs, the grown-up twice the child's
// height.
void figure(cairo_t* cr, double cx, double top, double height, Rgba fill, Rgba ink) {
    const double head = height * 0.13;
    const double shoulders = top + head * 2.2, hem = top + height * 0.72, feet = top + height;
    const double halfTop = height * 0.1, halfHem = height * 0.2;
    const double w = std::max(1.5, height * 0.04);
    // Legs first, under the body.
    line(cr, {{cx - halfHem * 0.45, hem - 2}, {cx - halfHem * 0.45, feet}}, ink, height * 0.1 + 2 * w);
    line(cr, {{cx + halfHem * 0.45, hem - 2}, {cx + halfHem * 0.45, feet}}, ink, height * 0.1 + 2 * w);
    line(cr, {{cx - halfHem * 0.45, hem - 2}, {cx - halfHem * 0.45, feet}}, fill, height * 0.1);
    line(cr, {{cx + halfHem * 0.45, hem - 2}, {cx + halfHem * 0.45, feet}}, fill, height * 0.1);
    polygon(cr, {{cx - halfTop, shoulders}, {cx + halfTop, shoulders}, {cx + halfHem, hem}, {cx - halfHem, hem}},
            {fill, ink, w});
    circle(cr, cx, top + head, head, {fill, ink, w});
}

void parentsButton(const Canvas& c) {
    cairo_t* cr = c.cr;
    roundRect(cr, 3, 3, c.w - 6, c.h - 6, 14, inked(kGrownUpGrey, 3));
    const Rgba ink = rgb(0x37474f);
    // Their arms meet between them: the grown-up's hand reaches down to the child's.
    line(cr, {{c.w * 0.4, c.h * 0.36}, {c.w * 0.58, c.h * 0.58}}, ink, 7);
    line(cr, {{c.w * 0.4, c.h * 0.36}, {c.w * 0.58, c.h * 0.58}}, kWhite, 3.5);
    figure(cr, c.w * 0.34, c.h * 0.1, c.h * 0.8, kWhite, ink);
    figure(cr, c.w * 0.7, c.h * 0.47, c.h * 0.43, kWhite, ink);
}

// A rounded card for a switch, coloured when on and grey when off.
void switchCard(const Canvas& c, bool on, Rgba colour) {
    roundRect(c.cr, 5, 5, c.w - 10, c.h - 10, 26, inked(on ? colour : rgb(0xcfd8dc), 5));
}

// A red bar across the card: off.
void crossedOut(const Canvas& c) {
    line(c.cr, {{c.w * 0.2, c.h * 0.8}, {c.w * 0.8, c.h * 0.2}}, kWhite, 20);
    line(c.cr, {{c.w * 0.2, c.h * 0.8}, {c.w * 0.8, c.h * 0.2}}, kOffRed, 12);
}

void musicNote(cairo_t* cr, double cx, double cy, double s, Rgba ink) {
    // Two joined quavers.
    ellipse(cr, cx - s * 0.45, cy + s * 0.5, s * 0.22, s * 0.16, flat(ink));
    ellipse(cr, cx + s * 0.35, cy + s * 0.4, s * 0.22, s * 0.16, flat(ink));
    line(cr, {{cx - s * 0.25, cy + s * 0.48}, {cx - s * 0.25, cy - s * 0.5}}, ink, s * 0.09);
    line(cr, {{cx + s * 0.55, cy + s * 0.38}, {cx + s * 0.55, cy - s * 0.6}}, ink, s * 0.09);
    polygon(cr, {{cx - s * 0.3, cy - s * 0.5}, {cx + s * 0.6, cy - s * 0.62}, {cx + s * 0.6, cy - s * 0.42},
                 {cx - s * 0.3, cy - s * 0.3}},
            flat(ink));
}

void speaker(cairo_t* cr, double cx, double cy, double s, Rgba ink, bool waves) {
    polygon(cr, {{cx - s * 0.6, cy - s * 0.2}, {cx - s * 0.3, cy - s * 0.2}, {cx + s * 0.05, cy - s * 0.55},
                 {cx + s * 0.05, cy + s * 0.55}, {cx - s * 0.3, cy + s * 0.2}, {cx - s * 0.6, cy + s * 0.2}},
            flat(ink));
    if (!waves) return;
    for (double r : {0.3, 0.55}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + s * 0.05, cy, s * r, -kPi / 4, kPi / 4);
        cairo_set_source_rgba(cr, ink.r, ink.g, ink.b, ink.a);
        cairo_set_line_width(cr, s * 0.08);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

void musicSwitch(const Canvas& c, bool on) {
    switchCard(c, on, rgb(0x81c784));
    musicNote(c.cr, c.w / 2, c.h * 0.46, c.w * 0.4, on ? rgb(0x1b5e20) : rgb(0x607d8b));
    if (!on) crossedOut(c);
}

void soundSwitch(const Canvas& c, bool on) {
    switchCard(c, on, rgb(0x64b5f6));
    speaker(c.cr, c.w / 2, c.h * 0.46, c.w * 0.45, on ? rgb(0x0d47a1) : rgb(0x607d8b), on);
    if (!on) crossedOut(c);
}

// A clock whose face is filled for the minutes of the limit, with the number below; OFF
// crosses an empty clock out.
void timeSwitch(const Canvas& c, int minutes) {
    cairo_t* cr = c.cr;
    const bool on = minutes > 0;
    switchCard(c, on, rgb(0xffd54f));
    const double cx = c.w / 2, cy = c.h * 0.42, r = c.w * 0.28;
    circle(cr, cx, cy, r, inked(kWhite, 4));
    if (on) {
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r - 4, -kPi / 2, -kPi / 2 + 2 * kPi * minutes / 60.0);
        cairo_close_path(cr);
        paint(cr, flat(rgb(0xff8f00, 0.8)));
    }
    line(cr, {{cx, cy}, {cx, cy - r * 0.7}}, rgb(0x4e342e), 5);
    line(cr, {{cx, cy}, {cx + r * 0.45, cy + r * 0.2}}, rgb(0x4e342e), 5);
    label(c, on ? std::to_string(minutes) + " MIN" : "OFF", cx, c.h * 0.84, 20, c.w * 0.8);
    if (!on) crossedOut(c);
}

void closeControl(const Canvas& c) {
    roundButton(c, kOffRed);
    const double m = c.w * 0.32;
    line(c.cr, {{m, m}, {c.w - m, c.h - m}}, kWhite, 10);
    line(c.cr, {{c.w - m, m}, {m, c.h - m}}, kWhite, 10);
}

// A step of free play: its scene's own picture, small, with the step's number and a sign
// of what happens there.
struct PickPicture {
    const char* scene;  // the picture of the pack shown small
    const char* sign;   // what the sign shows
};

const Picture* pictureAt(const std::string& path) {
    for (const Picture& p : manifest().pictures)
        if (p.path == path) return &p;
    return nullptr;
}

void sign(cairo_t* cr, const std::string& what, double cx, double cy, double r) {
    if (what == "apple") {
        circle(cr, cx, cy, r, inked(rgb(0xe53935), 3));
        ellipse(cr, cx + r * 0.4, cy - r * 1.05, r * 0.4, r * 0.2, inked(rgb(0x66bb6a), 2));
    } else if (what == "heart") {
        heart(cr, cx, cy, r * 2, inked(rgb(0xff7fa8), 3));
    } else if (what == "star") {
        star(cr, cx, cy, r * 1.2, inked(rgb(0xffd43b), 3));
    } else if (what == "door") {
        roundRect(cr, cx - r, cy - r * 1.2, r * 2, r * 2.4, 4, inked(rgb(0x90caf9), 3));
        line(cr, {{cx, cy - r * 1.2}, {cx, cy + r * 1.2}}, rgb(0x1565c0), 3);
    } else if (what == "scissors") {
        circle(cr, cx - r * 0.5, cy + r * 0.6, r * 0.35, inked(rgb(0xff7043), 3));
        circle(cr, cx + r * 0.5, cy + r * 0.6, r * 0.35, inked(rgb(0xff7043), 3));
        line(cr, {{cx - r * 0.3, cy + r * 0.3}, {cx + r * 0.6, cy - r}}, rgb(0x546e7a), 5);
        line(cr, {{cx + r * 0.3, cy + r * 0.3}, {cx - r * 0.6, cy - r}}, rgb(0x546e7a), 5);
    } else if (what == "stitches") {
        roundRect(cr, cx - r, cy - r * 0.5, r * 2, r, r * 0.4, inked(rgb(0xfbd5c0), 3));
        for (int i = 0; i < 4; ++i) {
            double x = cx - r * 0.75 + i * r * 0.5;
            line(cr, {{x - r * 0.15, cy - r * 0.35}, {x + r * 0.15, cy + r * 0.35}}, rgb(0x283593), 3);
        }
    } else if (what == "syringe") {
        roundRect(cr, cx - r * 0.3, cy - r * 0.8, r * 0.6, r * 1.4, 4, inked(rgb(0xe1f5fe), 3));
        line(cr, {{cx, cy + r * 0.6}, {cx, cy + r * 1.2}}, rgb(0x546e7a), 3);
        line(cr, {{cx - r * 0.5, cy - r * 0.8}, {cx + r * 0.5, cy - r * 0.8}}, rgb(0x546e7a), 4);
    } else if (what == "bubbles") {
        circle(cr, cx - r * 0.4, cy + r * 0.2, r * 0.6, inked(rgb(0xe1f5fe, 0.9), 3));
        circle(cr, cx + r * 0.5, cy - r * 0.3, r * 0.45, inked(rgb(0xe1f5fe, 0.9), 3));
        circle(cr, cx + r * 0.3, cy + r * 0.7, r * 0.3, inked(rgb(0xe1f5fe, 0.9), 3));
    } else if (what == "cross") {
        roundRect(cr, cx - r * 0.3, cy - r, r * 0.6, r * 2, 3, inked(rgb(0xe53935), 2));
        roundRect(cr, cx - r, cy - r * 0.3, r * 2, r * 0.6, 3, inked(rgb(0xe53935), 2));
    }
}

void pickPicture(const Canvas& c, const PickPicture& pick, int number) {
    cairo_t* cr = c.cr;
    if (const Picture* scene = pictureAt(pick.scene)) {
        cairo_save(cr);
        roundRectPath(cr, 4, 4, c.w - 8, c.h - 8, 14);
        cairo_clip(cr);
        // The scene's picture covers the card, cut to its shape.
        const double scale = std::max(c.w / scene->width, c.h / scene->height);
        cairo_translate(cr, (c.w - scene->width * scale) / 2, (c.h - scene->height * scale) / 2);
        cairo_scale(cr, scale, scale);
        scene->paint(Canvas{cr, double(scene->width), double(scene->height)});
        cairo_restore(cr);
    }
    roundRect(cr, 4, 4, c.w - 8, c.h - 8, 14, outlineOnly(rgb(0x5c3d7a), 5));
    sign(cr, pick.sign, c.w / 2, c.h * 0.62, c.w * 0.2);
    circle(cr, 26, 26, 18, inked(rgb(0x7e57c2), 3));
    drawText(cr, std::to_string(number), 26, 26, 18, kWhite, Rgba{0, 0, 0, 0});
}

// Night in the bedroom: the mother asleep on her pillow, the swaddled newborn asleep in
// her arm, the moon and stars at the window, a few Zs rising.
void restPicture(const Canvas& c) {
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 0, 0, c.w, c.h);
    fillVertical(cr, 0, rgb(0x1a237e), c.h, rgb(0x4a3f8f));
    cairo_new_path(cr);
    // The window with the moon and stars.
    roundRect(cr, 80, 90, 480, 330, 30, inked(rgb(0x0d1b4a), 8));
    circle(cr, 440, 200, 58, flat(rgb(0xfff9c4)));
    circle(cr, 470, 180, 52, flat(rgb(0x0d1b4a)));
    for (auto [x, y, r] : {std::tuple{170.0, 170.0, 10.0}, {260.0, 250.0, 7.0}, {330.0, 140.0, 9.0},
                           {200.0, 340.0, 6.0}, {380.0, 330.0, 8.0}, {500.0, 360.0, 6.0}})
        star(cr, x, y, r, flat(rgb(0xfff59d)));
    // The bed: headboard, pillow, blanket.
    roundRect(cr, 30, 520, 580, 180, 60, inked(rgb(0x8d6e63), 6));
    roundRect(cr, 20, 640, 600, 300, 40, inked(rgb(0xb39ddb), 6));
    ellipse(cr, 230, 660, 170, 70, inked(rgb(0xf3e5f5), 5));
    // The mother's head on the pillow, tilted towards the baby.
    cairo_save(cr);
    cairo_translate(cr, 220, 600);
    cairo_rotate(cr, -0.25);
    cairo_scale(cr, 0.8, 0.8);
    cairo_translate(cr, -120, -140);
    motherHair(Canvas{cr, 240, 280});
    cairo_translate(cr, 120 - 11 - 75 - 2, 140 - 28 - 85 + 2);
    motherFace(Canvas{cr, 150, 170}, Mood::Asleep);
    cairo_restore(cr);
    // The blanket over her, the newborn tucked in beside her.
    blob(cr, {{10, 760}, {200, 720}, {420, 740}, {630, 720}, {630, 960}, {10, 960}}, inked(rgb(0x9575cd), 6));
    swaddledBaby(cr, 440, 700, 48, Mood::Neutral);
    // Zs rising from the two sleepers.
    drawText(cr, "Z", 330, 470, 40, rgb(0xe8eaf6), Rgba{0, 0, 0, 0});
    drawText(cr, "Z", 370, 420, 30, rgb(0xe8eaf6, 0.8), Rgba{0, 0, 0, 0});
    drawText(cr, "Z", 500, 610, 26, rgb(0xe8eaf6, 0.9), Rgba{0, 0, 0, 0});
    drawText(cr, "Z", 530, 570, 18, rgb(0xe8eaf6, 0.7), Rgba{0, 0, 0, 0});
}

constexpr PickPicture kPicks[] = {
    {"mommycare/bg.png", "apple"},        {"checkup scene/bg.png", "cross"},
    {"surgery scene/body.png", "heart"},  {"operationscene/door.png", "door"},
    {"baby scene/bg.png", "scissors"},    {"surgery scene/body.png", "stitches"},
    {"baby scene/bg.png", "syringe"},     {"spa scene/bg.png", "bubbles"},
    {"vellumoor scene/last 2.png", "star"},
};

}  // namespace

void addParentsAssets(Manifest& m) {
    m.pictures.insert(m.pictures.end(), {
        // 72: centred at (44, 916) on the title it stays 8 px inside the top-left corner,
        // clear of the title text (which starts at x 104).
        {"parents/button.png", "grey grown-ups' control: a grown-up holding a child's hand", parentsButton},
        {"parents/close.png", "red round close control with a white X", closeControl},
        {"parents/music-on.png", "green card with a music note: music on",
         [](const Canvas& c) { musicSwitch(c, true); }},
        {"parents/music-off.png", "grey card with a crossed-out music note: music off",
         [](const Canvas& c) { musicSwitch(c, false); }},
        {"parents/sounds-on.png", "blue card with a sounding speaker: sounds on",
         [](const Canvas& c) { soundSwitch(c, true); }},
        {"parents/sounds-off.png", "grey card with a crossed-out speaker: sounds off",
         [](const Canvas& c) { soundSwitch(c, false); }},
        {"parents/time-off.png", "grey card with a crossed-out clock: no time limit",
         [](const Canvas& c) { timeSwitch(c, 0); }},
        {"parents/time-10.png", "yellow card: a clock a sixth filled, 10 MIN",
         [](const Canvas& c) { timeSwitch(c, 10); }},
        {"parents/time-20.png", "yellow card: a clock a third filled, 20 MIN",
         [](const Canvas& c) { timeSwitch(c, 20); }},
        {"parents/time-30.png", "yellow card: a clock half filled, 30 MIN",
         [](const Canvas& c) { timeSwitch(c, 30); }},
        {"parents/rest.png", "rest screen: the mother and the newborn asleep at night", restPicture},
    });
    for (int i = 0; i < 9; ++i) {
        m.pictures.push_back({"parents/pick-" + std::to_string(i) + ".png",
                              std::string("free-play step ") + std::to_string(i + 1) + ": " + kPicks[i].scene +
                                  " small, with a sign",
                              [i](const Canvas& c) { pickPicture(c, kPicks[i], i + 1); }});
    }
}

}  // namespace assetgen
