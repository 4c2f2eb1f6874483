// Rows for the title menu ("main/") and the closing picture ("vellumoor scene/").
//
// Title layout (640 x 960, y up): play at (556, 427), rate us at (524, 325), more fun at
// (598, 325), privacy at (589, 48). Closing: home (575, 864), rate us (574, 786), more fun
// (574, 709).
#include <cmath>
#include <tuple>

#include "Manifest.h"
#include "Random.h"
#include "draw/Characters.h"
#include "draw/Props.h"
#include "draw/StrokeFont.h"

namespace assetgen {

namespace {

void sky(const Canvas& c) {
    cairo_t* cr = c.cr;
    softBackground(c, rgb(0x9ad8ff), rgb(0xfff1f7), 11);
    // The title lands across the top (y 47..197 here), so the sun and clouds sit below it.
    circle(cr, 548, 300, 52, {rgb(0xfff59d), rgb(0xffcc40), 5});
    for (auto [x, y, s] : {std::tuple{340.0, 260.0, 0.9}, {120.0, 320.0, 0.8}, {560.0, 420.0, 0.5}}) {
        blob(cr, {{x - 70 * s, y}, {x - 40 * s, y - 35 * s}, {x, y - 50 * s}, {x + 45 * s, y - 38 * s},
                  {x + 75 * s, y}, {x, y + 18 * s}},
             {rgb(0xffffff, 0.95), rgb(0xbfe3ff), 3});
    }
}

void hills(const Canvas& c, double top) {
    cairo_t* cr = c.cr;
    blob(cr, {{-60, top + 60}, {160, top - 10}, {380, top + 50}, {700, top - 20}, {720, c.h + 40}, {-80, c.h + 40}},
         inked(rgb(0x9be08a), 4));
    blob(cr, {{-60, top + 150}, {260, top + 90}, {520, top + 140}, {720, top + 100}, {720, c.h + 40},
              {-80, c.h + 40}},
         inked(rgb(0x7fd27a), 4));
    for (int i = 0; i < 14; ++i) {
        double x = 30 + i * 45.0, y = top + 180 + (i % 3) * 40;
        Rgba petal = i % 2 ? rgb(0xff9ec7) : rgb(0xfff176);
        for (int k = 0; k < 5; ++k) {
            double a = k * 2 * 3.14159 / 5;
            circle(cr, x + 7 * std::cos(a), y + 7 * std::sin(a), 5, flat(petal));
        }
        circle(cr, x, y, 4, flat(rgb(0xffa726)));
    }
}

void titleBackground(const Canvas& c) {
    sky(c);
    hills(c, 600);
    // The heroine waits on the left; the controls stay clear on the right.
    wholeMother(c.cr, 190, 690, 0.55, Mood::Smile);
    heart(c.cr, 320, 470, 40, inked(rgb(0xff7fa8), 3));
    heart(c.cr, 360, 410, 26, inked(rgb(0xffb3cf), 3));
}

void titleText(const Canvas& c) {
    cairo_t* cr = c.cr;
    const char* word = "PLUMORA";
    const Rgba colors[] = {rgb(0xff6f91), rgb(0xffa94d), rgb(0xffd43b), rgb(0x69db7c),
                           rgb(0x4dabf7), rgb(0x9775fa), rgb(0xf783ac)};
    // Letters spaced a quarter of their height apart; the whole word, with its outline
    // (about a fifth of the height on each side), fits inside the picture.
    auto wordWidth = [&](double cap) {
        double w = 0;
        for (int i = 0; word[i]; ++i) w += textWidth(std::string(1, word[i]), cap) + (i ? cap * 0.25 : 0);
        return w;
    };
    double cap = 70;
    const double outlined = wordWidth(cap) + cap * 0.45;
    if (outlined > c.w - 8) cap *= (c.w - 8) / outlined;
    double x = c.w / 2 - wordWidth(cap) / 2;
    for (int i = 0; word[i]; ++i) {
        std::string ch(1, word[i]);
        double w = textWidth(ch, cap);
        double bob = (i % 2 ? 6 : -6);
        drawText(cr, ch, x + w / 2, 58 + bob, cap, colors[i], rgb(0x4a2c5a));
        drawText(cr, ch, x + w / 2, 58 + bob, cap * 0.999, colors[i], Rgba{0, 0, 0, 0});
        x += w + cap * 0.25;
    }
    label(c, "MOMMY AND BABY CARE", c.w / 2, 124, 22, c.w - 20, rgb(0x7a3e9d));
}

void privacyButton(const Canvas& c) {
    cairo_t* cr = c.cr;
    roundRect(cr, 3, 3, c.w - 6, c.h - 6, (c.h - 6) / 2, inked(rgb(0xb39ddb), 3));
    // A little shield.
    polygon(cr, {{18, 14}, {30, 10}, {42, 14}, {40, 32}, {30, 42}, {20, 32}}, inked(rgb(0xffffff), 2.5));
    label(c, "PRIVACY", 68, c.h / 2, 11, 50);
}

void closingPicture(const Canvas& c) {
    cairo_t* cr = c.cr;
    softBackground(c, rgb(0xffd6ea), rgb(0xd7ecff), 23);
    // Confetti.
    Rng rng(5);
    const Rgba confetti[] = {rgb(0xff6f91), rgb(0xffd43b), rgb(0x69db7c), rgb(0x4dabf7), rgb(0x9775fa)};
    for (int i = 0; i < 70; ++i) {
        double x = rng.uniform() * c.w, y = rng.uniform() * c.h * 0.6;
        roundRect(cr, x, y, 10, 6, 2, flat(withAlpha(confetti[i % 5], 0.8)));
    }
    hills(c, 720);
    // Banner kept left of the controls (x < 530).
    roundRect(cr, 40, 70, 450, 120, 40, inked(rgb(0xffffff), 5));
    label(c, "GREAT JOB!", 265, 130, 56, 400, rgb(0xe64980));
    wholeMother(cr, 220, 640, 0.55, Mood::Smile);
    // The newborn in a cot beside her.
    roundRect(cr, 330, 640, 220, 120, 30, inked(rgb(0xffe8a3), 4));
    swaddledBaby(cr, 440, 640, 52, Mood::Neutral);
    heart(cr, 440, 540, 36, inked(rgb(0xff7fa8), 3));
}

}  // namespace

void addTitleAssets(Manifest& m) {
    m.pictures.insert(m.pictures.end(), {
        {"main/bg.png", "title background: sky, hills, the smiling mother", titleBackground},
        // Wide enough to read from afar, narrow enough to spin in without leaving the screen.
        {"main/text.png", "the title PLUMORA in rainbow letters", titleText},
        // 130: play's box (y 362..492) must not reach rate us / more fun (top at 359).
        {"main/play.png", "green play button with a triangle",
         [](const Canvas& c) { iconButton(c, rgb(0x4caf50), playIcon, "PLAY"); }},
        // 68: rate us and more fun stand 74 apart, so their boxes keep a gap.
        {"main/rate-us.png", "yellow rate-us button with a star",
         [](const Canvas& c) { iconButton(c, rgb(0xffb300), starIcon, "RATE"); }},
        {"main/more-fun.png", "orange more-fun button with a plus",
         [](const Canvas& c) { iconButton(c, rgb(0xff7043), plusIcon, "MORE"); }},
        // 96 wide: centred at x 589 it ends 3 px inside the right edge.
        {"main/Plimsy.png", "lilac privacy-policy pill with a shield", privacyButton},
        // 72: home, rate us and more fun stand 78 apart in the closing scene.
        {"main/home.png", "blue home button with a house",
         [](const Canvas& c) { iconButton(c, rgb(0x42a5f5), homeIcon, "HOME"); }},
        {"vellumoor scene/last 2.png", "closing picture: GREAT JOB, mother and newborn",
         closingPicture},
    });
}

}  // namespace assetgen
