// The mother and the newborn. Positions inside each picture are chosen so the sprites
// line up where the scenes place them: the mother's face, hair and body are separate
// sprites whose centres are fixed by the layouts, so the neck, the hair's face opening
// and the faces here are drawn at those offsets.
#include "draw/Characters.h"

#include <cmath>
#include <functional>
#include <vector>

#include "Random.h"

namespace assetgen {

namespace {

using namespace palette;
using PathFn = std::function<void(cairo_t*)>;

// Several shapes filled as one sticker: one outline around the union, no inner lines.
void sticker(cairo_t* cr, const std::vector<PathFn>& shapes, Rgba fill, double width) {
    for (const PathFn& p : shapes) {
        p(cr);
        paint(cr, outlineOnly(darker(fill, 0.5), width * 2));
    }
    for (const PathFn& p : shapes) {
        p(cr);
        paint(cr, flat(fill));
    }
}

PathFn ellipseFn(double cx, double cy, double rx, double ry) {
    return [=](cairo_t* cr) { ellipsePath(cr, cx, cy, rx, ry); };
}

PathFn blobFn(std::vector<Pt> pts) {
    return [pts](cairo_t* cr) { smoothClosedPath(cr, pts); };
}

// A limb as a thick rounded stroke along a curve, outlined.
void limb(cairo_t* cr, const std::vector<Pt>& pts, double thickness, Rgba fill) {
    curve(cr, pts, darker(fill, 0.55), thickness + 6);
    curve(cr, pts, fill, thickness);
}

void openEye(cairo_t* cr, double x, double y, double r, double lookDown) {
    ellipse(cr, x, y, r * 0.85, r, inked(rgb(0xffffff), 2.5));
    circle(cr, x, y + lookDown, r * 0.58, flat(rgb(0x3a2630)));
    circle(cr, x - r * 0.2, y + lookDown - r * 0.25, r * 0.2, flat(rgb(0xffffff)));
}

void cheeks(cairo_t* cr, double x1, double x2, double y, double r, double alpha) {
    ellipse(cr, x1, y, r, r * 0.65, flat(withAlpha(kCheek, alpha)));
    ellipse(cr, x2, y, r, r * 0.65, flat(withAlpha(kCheek, alpha)));
}

void tears(cairo_t* cr, double x, double y, double s) {
    drop(cr, x, y + s * 1.2, s * 0.55, s * 1.1, inked(kTear, 2));
    drop(cr, x + s * 0.15, y + s * 3.0, s * 0.45, s * 0.9, inked(kTear, 2));
}

}  // namespace

// --- the mother ---------------------------------------------------------------------------

void motherBody(const Canvas& c) {
    cairo_t* cr = c.cr;
    // Legs and shoes under the dress.
    limb(cr, {{140, 740}, {138, 850}}, 34, kSkin);
    limb(cr, {{220, 740}, {222, 850}}, 34, kSkin);
    ellipse(cr, 132, 866, 30, 15, inked(rgb(0xf06a9a)));
    ellipse(cr, 228, 866, 30, 15, inked(rgb(0xf06a9a)));
    // The neck starts well up under the head (the face sprite, centre 178, 128, whose
    // chin is at y 180), so no gap shows in either scene.
    roundRect(cr, 158, 150, 40, 125, 14, inked(kSkin));
    // Dress: shoulders at y 262, hem at y 780.
    blob(cr, {{178, 252}, {262, 258}, {298, 300}, {310, 420}, {330, 640}, {340, 780}, {178, 800},
              {20, 780}, {30, 640}, {50, 420}, {62, 300}, {94, 258}},
         inked(kDress, 4));
    // Neckline.
    curve(cr, {{140, 262}, {178, 292}, {216, 262}}, darker(kDress, 0.7), 4);
    // The round belly with a heart for the baby inside.
    ellipsePath(cr, 180, 505, 135, 128);
    fillRadial(cr, 150, 460, 170, lighter(kDress, 0.55), lighter(kDress, 0.15));
    paint(cr, outlineOnly(darker(kDress), 4));
    gloss(cr, 130, 440, 45, 22, 0.45);
    heart(cr, 180, 515, 52, inked(rgb(0xff8fb1), 3));
    // Arms hang at her sides, hands well inside the picture: the right one comes down
    // past the shoulder patch (a small wound sprite sits on the upper arm, where the
    // injection goes).
    limb(cr, {{280, 268}, {306, 300}, {318, 380}, {320, 436}}, 42, kSkin);
    limb(cr, {{80, 268}, {54, 300}, {42, 380}, {40, 436}}, 42, kSkin);
    // Short puff sleeves.
    ellipse(cr, 290, 282, 34, 30, inked(kDress, 4));
    ellipse(cr, 70, 282, 34, 30, inked(kDress, 4));
    circle(cr, 320, 446, 22, inked(kSkin));
    circle(cr, 40, 446, 22, inked(kSkin));
}

void motherHair(const Canvas& c) {
    cairo_t* cr = c.cr;
    // The head of the face sprite is a round shape centred near (106.5, 100), about 134
    // wide and 147 tall (3 px lower in the check-up); the hair frames it, and its long locks end in
    // round tips on her shoulders, well above the picture's bottom edge.
    sticker(cr,
            {ellipseFn(108, 90, 98, 84),
             blobFn({{26, 96}, {10, 170}, {14, 230}, {40, 250}, {64, 236}, {62, 170}, {52, 120}}),
             blobFn({{190, 96}, {222, 168}, {218, 230}, {192, 250}, {168, 236}, {170, 170}, {178, 120}})},
            kHair, 3);
    // Shine strands.
    curve(cr, {{62, 28}, {42, 64}, {30, 120}}, lighter(kHair, 0.3), 5);
    curve(cr, {{200, 140}, {208, 186}, {202, 228}}, lighter(kHair, 0.3), 5);
    // The face base, so a cross-fade between two faces never shows hair through; a little
    // smaller than the head so it never peeks out in either scene.
    ellipse(cr, 106.4, 99.5, 63, 62, flat(kSkin));
    // A bow on top.
    Rgba bow = rgb(0xff6fa3);
    polygon(cr, {{196, 30}, {170, 12}, {166, 46}}, inked(bow, 3));
    polygon(cr, {{196, 30}, {222, 12}, {226, 46}}, inked(bow, 3));
    circle(cr, 196, 30, 8, inked(bow, 3));
}

// Where the face's features are: the scenes hold the food, the juice straw, the oxygen
// mask and the thermometer at the mouth (66, 96), just left of the middle, as if she
// turned a little towards the tray; the eyes sit high (y 55), above anything held to
// her mouth.
void motherFace(const Canvas& c, Mood mood) {
    cairo_t* cr = c.cr;
    // A round head with a soft chin, in the upper 152 px of the picture.
    blob(cr, {{75, 5}, {120, 14}, {141, 48}, {142, 82}, {132, 116}, {108, 142}, {75, 152}, {42, 142}, {18, 116},
              {8, 82}, {9, 48}, {30, 14}},
         inked(kSkin, 3));
    // Fringe across the forehead.
    blob(cr, {{10, 50}, {12, 30}, {30, 12}, {75, 4}, {120, 12}, {138, 30}, {140, 50}, {124, 30}, {106, 33},
              {90, 23}, {72, 33}, {54, 25}, {34, 33}, {22, 40}},
         inked(kHair, 3));
    Rgba ink = kInk;
    const double leftEye = 42, rightEye = 100, eyeY = 55;
    if (mood == Mood::Smile) {
        // Happy closed eyes, raised cheeks, a wide open smile.
        curve(cr, {{leftEye - 12, eyeY + 2}, {leftEye, eyeY - 10}, {leftEye + 12, eyeY + 2}}, ink, 5);
        curve(cr, {{rightEye - 12, eyeY + 2}, {rightEye, eyeY - 10}, {rightEye + 12, eyeY + 2}}, ink, 5);
        cheeks(cr, 26, 114, 76, 13, 1.0);
        cairo_move_to(cr, 48, 88);
        cairo_curve_to(cr, 54, 116, 78, 116, 84, 88);
        cairo_close_path(cr);
        paint(cr, inked(kMouth, 3));
        ellipse(cr, 66, 104, 11, 6, flat(kTongue));
        line(cr, {{53, 90}, {79, 90}}, rgb(0xffffff), 4);
    } else if (mood == Mood::Asleep) {
        // Eyes closed in soft downward arcs with lashes, a small content smile.
        for (double x : {leftEye, rightEye}) {
            curve(cr, {{x - 12, eyeY - 2}, {x, eyeY + 6}, {x + 12, eyeY - 2}}, ink, 4);
            for (double dx : {-7.0, 0.0, 7.0}) line(cr, {{x + dx, eyeY + 5}, {x + dx * 1.3, eyeY + 11}}, ink, 2);
        }
        cheeks(cr, 26, 116, 80, 12, 0.8);
        curve(cr, {{57, 95}, {66, 100}, {75, 95}}, ink, 3.5);
    } else if (mood == Mood::Sad) {
        // Worried brows, eyes looking down, tears, a frown.
        line(cr, {{28, 42}, {54, 36}}, ink, 4);
        line(cr, {{114, 42}, {88, 36}}, ink, 4);
        openEye(cr, leftEye, eyeY + 2, 11, 3);
        openEye(cr, rightEye, eyeY + 2, 11, 3);
        tears(cr, leftEye - 8, eyeY + 10, 8);
        tears(cr, rightEye + 8, eyeY + 10, 8);
        cheeks(cr, 26, 116, 82, 11, 0.5);
        curve(cr, {{53, 104}, {66, 94}, {80, 104}}, ink, 5);
    } else {
        // Calm: open eyes, soft brows, a small closed smile.
        curve(cr, {{leftEye - 13, eyeY - 13}, {leftEye, eyeY - 19}, {leftEye + 13, eyeY - 14}}, ink, 3.5);
        curve(cr, {{rightEye - 13, eyeY - 14}, {rightEye, eyeY - 19}, {rightEye + 13, eyeY - 13}}, ink, 3.5);
        openEye(cr, leftEye, eyeY, 11, 0);
        openEye(cr, rightEye, eyeY, 11, 0);
        cheeks(cr, 26, 116, 80, 12, 0.7);
        curve(cr, {{53, 93}, {66, 101}, {80, 93}}, ink, 4);
    }
    // A button nose between the eyes and the mouth.
    curve(cr, {{67, 75}, {71, 79}, {75, 75}}, darker(kSkin, 0.7), 3);
}

void wholeMother(cairo_t* cr, double cx, double cy, double scale, Mood mood) {
    // The same offsets the scenes use: hair centre (+11, -290), face (-2, -318) from the
    // body centre, in picture pixels (y down).
    auto part = [&](double dx, double dy, double w, double h, const std::function<void(const Canvas&)>& f) {
        cairo_save(cr);
        cairo_translate(cr, cx + (dx - w / 2) * scale, cy + (dy - h / 2) * scale);
        cairo_scale(cr, scale, scale);
        f(Canvas{cr, w, h});
        cairo_restore(cr);
    };
    part(0, 0, 360, 890, motherBody);
    part(11.2, -289.7, 240, 280, motherHair);
    part(-2.3, -318, 150, 170, [mood](const Canvas& c) { motherFace(c, mood); });
}

// --- the newborn ---------------------------------------------------------------------------

void babyLying(const Canvas& c) {
    cairo_t* cr = c.cr;
    Rgba skin = kBabySkin;
    // Legs in a little frog pose, arms out; the left upper arm (61, 231) is where the
    // injection goes, the navel (167, 301) is where the cord starts.
    limb(cr, {{128, 350}, {88, 392}, {96, 430}}, 44, skin);
    limb(cr, {{200, 350}, {242, 392}, {234, 430}}, 44, skin);
    circle(cr, 98, 434, 22, inked(skin));
    circle(cr, 232, 434, 22, inked(skin));
    limb(cr, {{105, 218}, {62, 236}, {44, 318}}, 38, skin);
    limb(cr, {{225, 218}, {268, 236}, {286, 318}}, 38, skin);
    circle(cr, 42, 326, 19, inked(skin));
    circle(cr, 288, 326, 19, inked(skin));
    ellipse(cr, 165, 280, 82, 98, inked(skin, 3));
    // A soft wrap over the hips.
    blob(cr, {{90, 345}, {165, 330}, {240, 345}, {228, 392}, {165, 404}, {102, 392}},
         inked(rgb(0xa8dcf7), 3));
    curve(cr, {{160, 296}, {168, 302}, {173, 296}}, darker(skin, 0.7), 3);
    // Head with ears and a curl; no face (the face sprites sit on it).
    circle(cr, 70, 112, 18, inked(skin));
    circle(cr, 256, 112, 18, inked(skin));
    circle(cr, 163, 106, 95, inked(skin, 3));
    curve(cr, {{150, 16}, {165, 4}, {178, 16}, {168, 26}}, kHair, 5);
}

void babyInBath(const Canvas& c) {
    cairo_t* cr = c.cr;
    Rgba skin = kBabySkin;
    // Arms up, splashing.
    limb(cr, {{165, 272}, {98, 252}, {62, 206}}, 40, skin);
    limb(cr, {{325, 272}, {392, 252}, {424, 206}}, 40, skin);
    circle(cr, 58, 198, 22, inked(skin));
    circle(cr, 428, 198, 22, inked(skin));
    ellipse(cr, 245, 360, 108, 132, inked(skin, 3));
    curve(cr, {{238, 380}, {246, 386}, {252, 380}}, darker(skin, 0.7), 3);
    // Head: eyes open at (210, 90) and (270, 90); the closed-eyes sprite covers them
    // during a blink, the face sprites add the mouth at (239, 160).
    circle(cr, 136, 122, 20, inked(skin));
    circle(cr, 342, 122, 20, inked(skin));
    circle(cr, 239, 115, 105, inked(skin, 3));
    curve(cr, {{225, 22}, {240, 6}, {256, 20}, {244, 32}}, kHair, 6);
    openEye(cr, 210.4, 90.3, 13, 1);
    openEye(cr, 270.4, 90.3, 13, 1);
    // Bubbles round the waist: the baby sits in the bath.
    Rng bubbles(41);
    for (int i = 0; i < 60; ++i) {
        double x = 50 + bubbles.uniform() * 380, y = 470 + bubbles.uniform() * 80;
        double r = 14 + bubbles.uniform() * 22;
        circle(cr, x, y, r, {rgb(0xffffff, 0.95), rgb(0x9fd3f0), 2.5});
    }
    for (int i = 0; i < 14; ++i) {
        double x = 60 + bubbles.uniform() * 360, y = 470 + bubbles.uniform() * 100;
        gloss(cr, x, y, 6, 4, 0.9);
    }
}

void babyFace(const Canvas& c, Mood mood) {
    cairo_t* cr = c.cr;
    Rgba ink = kInk;
    if (mood == Mood::Laugh) {
        cheeks(cr, 22, 108, 40, 16, 0.9);
        cairo_move_to(cr, 40, 38);
        cairo_curve_to(cr, 44, 86, 86, 86, 90, 38);
        cairo_close_path(cr);
        paint(cr, inked(kMouth, 3));
        ellipse(cr, 65, 66, 14, 8, flat(kTongue));
    } else if (mood == Mood::Sad) {
        // Tears run from the eyes (just above this sprite) past a wailing mouth.
        tears(cr, 22, 2, 9);
        tears(cr, 108, 2, 9);
        cheeks(cr, 26, 104, 44, 13, 0.8);
        ellipse(cr, 65, 60, 20, 24, inked(kMouth, 3));
        ellipse(cr, 65, 72, 11, 8, flat(kTongue));
    } else {
        cheeks(cr, 24, 106, 44, 14, 0.7);
        curve(cr, {{48, 48}, {65, 60}, {82, 48}}, ink, 4.5);
    }
}

void babyEyesClosed(const Canvas& c) {
    cairo_t* cr = c.cr;
    for (double x : {30.0, 90.0}) {
        ellipse(cr, x, 20, 21, 17, flat(kBabySkin));
        curve(cr, {{x - 14, 16}, {x, 26}, {x + 14, 16}}, kInk, 4);
        line(cr, {{x - 9, 22}, {x - 12, 29}}, kInk, 2.5);
        line(cr, {{x, 25}, {x, 32}}, kInk, 2.5);
        line(cr, {{x + 9, 22}, {x + 12, 29}}, kInk, 2.5);
    }
}

void swaddledBaby(cairo_t* cr, double cx, double cy, double r, Mood mood) {
    blob(cr, {{cx - r * 1.3, cy}, {cx - r * 1.1, cy + r * 1.6}, {cx, cy + r * 2.1},
              {cx + r * 1.1, cy + r * 1.6}, {cx + r * 1.3, cy}, {cx, cy - r * 0.7}},
         inked(rgb(0xa8dcf7), 3));
    circle(cr, cx, cy, r, inked(kBabySkin, 3));
    curve(cr, {{cx - r * 0.1, cy - r * 0.95}, {cx + r * 0.05, cy - r * 1.1}, {cx + r * 0.2, cy - r * 0.9}}, kHair,
          std::max(2.0, r * 0.08));
    double e = r * 0.35;
    if (mood == Mood::Sad) {
        curve(cr, {{cx - e - r * 0.15, cy - r * 0.1}, {cx - e, cy}, {cx - e + r * 0.15, cy - r * 0.1}}, kInk, r * 0.06);
        curve(cr, {{cx + e - r * 0.15, cy - r * 0.1}, {cx + e, cy}, {cx + e + r * 0.15, cy - r * 0.1}}, kInk, r * 0.06);
        ellipse(cr, cx, cy + r * 0.45, r * 0.18, r * 0.2, inked(kMouth, 2));
    } else {
        curve(cr, {{cx - e - r * 0.15, cy - r * 0.05}, {cx - e, cy + r * 0.05}, {cx - e + r * 0.15, cy - r * 0.05}},
              kInk, r * 0.06);
        curve(cr, {{cx + e - r * 0.15, cy - r * 0.05}, {cx + e, cy + r * 0.05}, {cx + e + r * 0.15, cy - r * 0.05}},
              kInk, r * 0.06);
        curve(cr, {{cx - r * 0.2, cy + r * 0.38}, {cx, cy + r * 0.5}, {cx + r * 0.2, cy + r * 0.38}}, kInk, r * 0.06);
    }
    cheeks(cr, cx - r * 0.6, cx + r * 0.6, cy + r * 0.3, r * 0.18, 0.6);
}

}  // namespace assetgen
