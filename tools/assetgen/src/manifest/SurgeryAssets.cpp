// Rows for the surgery hub ("surgery scene/", "bodycutscene/") and the operation-room
// interlude ("operationscene/").
//
// Layout (640 x 960, y up): the closed belly (324, 262) is 440 x 260, seen through a
// window in the drape of "surgery scene/body.png"; the marker draws the incision at y 294,
// the four cut lines centre on x 495, 411, 313, 218 at y 289..291; the ten stitch points
// run from x 394 to 270 at y 278.
#include <cmath>
#include <tuple>
#include <utility>

#include "Manifest.h"
#include "draw/Characters.h"
#include "draw/Props.h"
#include "draw/StrokeFont.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr Rgba kDrape = rgb(0x4db6ac);
constexpr Rgba kSteel = rgb(0xcfd8dc);
constexpr Rgba kIodine = rgb(0xd9772b);
constexpr Rgba kBlood = rgb(0xd32f2f);

void tiles(const Canvas& c, Rgba base, double step) {
    cairo_rectangle(c.cr, 0, 0, c.w, c.h);
    paint(c.cr, flat(base));
    for (double x = 0; x <= c.w; x += step) line(c.cr, {{x, 0}, {x, c.h}}, rgb(0xffffff, 0.35), 2);
    for (double y = 0; y <= c.h; y += step) line(c.cr, {{0, y}, {c.w, y}}, rgb(0xffffff, 0.35), 2);
}

// The mother on the table under a green drape; the window over the belly (x 118..530,
// y 582..814 from the top) is left clear so the belly pictures show through.
void drape(const Canvas& c) {
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 0, 0, c.w, c.h);
    fillVertical(cr, 0, rgb(0xcfe8f5), c.h, rgb(0xb3d9ea));
    cairo_new_path(cr);
    // Operating table.
    roundRect(cr, 60, 250, 520, 760, 40, inked(rgb(0x90a4ae), 5));
    // The sleeping mother's head with a cap, at the top.
    circle(cr, 320, 160, 78, inked(palette::kSkin, 4));
    blob(cr, {{244, 150}, {260, 90}, {320, 70}, {380, 90}, {396, 150}, {320, 126}}, inked(rgb(0x64b5f6), 4));
    curve(cr, {{282, 176}, {296, 186}, {310, 176}}, palette::kInk, 4);
    curve(cr, {{330, 176}, {344, 186}, {358, 176}}, palette::kInk, 4);
    curve(cr, {{306, 206}, {320, 214}, {334, 206}}, palette::kInk, 4);
    ellipse(cr, 272, 198, 12, 8, flat(palette::kCheek));
    ellipse(cr, 368, 198, 12, 8, flat(palette::kCheek));
    // The drape from the shoulders down.
    roundRect(cr, 70, 250, 500, 720, 30, inked(kDrape, 5));
    roundRect(cr, 70, 250, 500, 40, 16, inked(darker(kDrape, 0.85), 4));
    for (int i = 0; i < 4; ++i) line(cr, {{110.0 + i * 140, 300}, {100.0 + i * 140, 560}}, rgb(0x26a69a, 0.6), 3);
    // The window: cleared, then hemmed.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    roundRect(cr, 118, 582, 412, 232, 60, flat(rgb(0)));
    cairo_restore(cr);
    roundRect(cr, 116, 580, 416, 236, 62, outlineOnly(darker(kDrape, 0.7), 6));
}

// Skin seen through the drape's window, with the incision place at y 98 from the top.
void bellySkin(cairo_t* cr, double w, double h) {
    roundRectPath(cr, 4, 4, w - 8, h - 8, 60);
    fillRadial(cr, w * 0.45, h * 0.35, w * 0.7, lighter(palette::kSkin, 0.35), darker(palette::kSkin, 0.9));
    paint(cr, outlineOnly(darker(palette::kSkin, 0.75), 3));
    curve(cr, {{w / 2 - 6, 178}, {w / 2, 186}, {w / 2 + 6, 178}}, darker(palette::kSkin, 0.6), 4);
}

// The opening belly: `open` 0 is the closed skin (the cut lines lie over it until the
// zoom), 1 the belly wide open. The same frames close it again on the second visit, after
// the newborn has left, so no baby is drawn inside. Wide open, the opening reaches the
// pickers' hooks at the top and bottom of the drape's window.
void bellyOpening(const Canvas& c, double open) {
    cairo_t* cr = c.cr;
    bellySkin(cr, c.w, c.h);
    if (open <= 0) return;
    double rx = 150 + 30 * open, ry = 4 + 106 * open, cy = 101 + ry * 0.3;
    ellipse(cr, 240, cy, rx, ry, {rgb(0xb71c1c), rgb(0x7f0000), 4});
    ellipse(cr, 240, cy, rx * 0.85, ry * 0.75, flat(rgb(0xe57373)));
    ellipse(cr, 240, cy + ry * 0.1, rx * 0.5, ry * 0.4, flat(rgb(0xf8bbd0, 0.7)));
}

// Stitch frames f1..f10: the wound runs down the picture (rotated 90 in the game). Point
// i of the ten lies at row 420 - (210 + (x_i - 338) / 0.35), since the frame is shown at
// (338, 278) scaled 0.4 x 0.35 and turned; frame k shows the first k - 1 stitches.
void stitchFrame(const Canvas& c, int k) {
    static const double xs[] = {394.4782, 380.4782, 370.4782, 358.4782, 348.4782,
                                330.4782, 316.4782, 296.47818, 270.47818, 270.47818};
    cairo_t* cr = c.cr;
    line(cr, {{50, 36}, {50, 412}}, rgb(0xc62828, 0.85), 6);
    for (int i = 0; i < k - 1 && i < 10; ++i) {
        double row = c.h - (210 + (xs[i] - 338) / 0.35);
        line(cr, {{24, row}, {76, row}}, rgb(0x1a237e), 7);
        line(cr, {{24, row - 5}, {76, row + 5}}, rgb(0x3949ab), 3);
    }
}

// The machine's needle bar is at (72, 94) from the top-left: the needle child hangs
// from there down into the open space above the bed.
void stitchingMachine(const Canvas& c) {
    cairo_t* cr = c.cr;
    Rgba body = rgb(0xf8bbd0);
    roundRect(cr, 4, 470, 312, 84, 20, inked(rgb(0xce93d8), 4));
    roundRect(cr, 226, 56, 78, 430, 28, inked(body, 4));
    roundRect(cr, 30, 22, 274, 70, 30, inked(body, 4));
    roundRect(cr, 28, 20, 100, 82, 24, inked(lighter(body, 0.2), 4));
    roundRect(cr, 62, 86, 20, 14, 4, inked(kSteel, 3));
    circle(cr, 265, 150, 30, inked(rgb(0xffffff), 4));
    circle(cr, 265, 150, 10, flat(rgb(0xce93d8)));
    label(c, "STITCH", 265, 300, 18, 70, rgb(0xad1457));
}

void needle(const Canvas& c) {
    cairo_t* cr = c.cr;
    // The shaft hangs at x 10, the anchor (0.2, 1) being its top; a red thread trails right.
    curve(cr, {{10, 14}, {34, 40}, {28, 110}, {42, 170}}, rgb(0xe53935), 3);
    polygon(cr, {{6, 3}, {14, 3}, {13, 180}, {10, 196}, {7, 180}}, inked(kSteel, 2.5));
    ellipse(cr, 10, 14, 2, 5, flat(rgb(0x607d8b)));
}

// The scalpel's blade tip is at (46, 22) from the top-left: flipped on x and turned to
// -110 degrees in the hand, that is 5 % of its height below the finger, the blade point
// the cut test uses.
void cutter(const Canvas& c) {
    cairo_t* cr = c.cr;
    polygon(cr, {{46, 22}, {96, 36}, {88, 60}}, {rgb(0xeceff1), rgb(0x78909c), 3});
    line(cr, {{92, 50}, {186, 106}}, rgb(0x1565c0), 26);
    line(cr, {{92, 50}, {186, 106}}, rgb(0x42a5f5), 20);
    line(cr, {{112, 62}, {170, 96}}, rgb(0xffffff, 0.5), 4);
}

void cutLine(const Canvas& c) {
    // The visible cut is thin; the picture is 60 wide so that, turned, its box gives the
    // blade point a band of +-30 px around the marker line.
    line(c.cr, {{30, 6}, {30, 90}}, rgb(0xef9a9a), 9);
    line(c.cr, {{30, 6}, {30, 90}}, rgb(0xb71c1c), 4);
}

void marker(const Canvas& c) {
    cairo_t* cr = c.cr;
    // Tip at the left end: turned 90 degrees it points up, 112 px above the centre at
    // scale 0.7, which is where the marker line appears.
    polygon(cr, {{4, 30}, {30, 18}, {30, 42}}, inked(rgb(0x7b1fa2), 3));
    roundRect(cr, 28, 14, 240, 32, 10, inked(rgb(0xba68c8), 3));
    roundRect(cr, 262, 10, 64, 40, 12, inked(rgb(0x7b1fa2), 3));
    label(c, "MARKER", 148, 30, 16, 180, rgb(0x4a148c));
}

void picker(const Canvas& c) {
    cairo_t* cr = c.cr;
    // Handle across the top, a long shaft and a wide hook at the bottom, its lowest point
    // 110 px below the centre: turned over in the game at scale 0.5 the hook reaches 55
    // px past the picker's place, onto either side of the incision on its spot, and onto
    // the rim of the open belly in the zoom.
    double k = c.h / 240.0;
    roundRect(cr, 20, 10 * k, 180, 30 * k, 12, inked(rgb(0x90a4ae), 4));
    line(cr, {{110, 38 * k}, {110, 200 * k}}, darker(kSteel, 0.7), 16);
    line(cr, {{110, 38 * k}, {110, 200 * k}}, kSteel, 10);
    for (auto [color, width] : {std::pair{darker(kSteel, 0.7), 16.0}, {kSteel, 10.0}}) {
        cairo_move_to(cr, 40, 196 * k);
        cairo_curve_to(cr, 40, 236 * k, 180, 236 * k, 180, 196 * k);
        paint(cr, outlineOnly(color, width));
    }
}

void bloodRemover(const Canvas& c) {
    cairo_t* cr = c.cr;
    // Nozzle at the bottom-left corner (12, 162): the suction tip child sits there. The
    // finger holds the handle at the anchor (0.2, 0.4), i.e. (24, 96).
    curve(cr, {{30, 24}, {60, 10}, {112, 14}}, rgb(0x80cbc4), 10);
    line(cr, {{12, 154}, {16, 112}}, rgb(0x78909c), 8);
    line(cr, {{12, 154}, {16, 112}}, kSteel, 4);
    line(cr, {{16, 114}, {30, 22}}, rgb(0x00695c), 26);
    line(cr, {{16, 114}, {30, 22}}, rgb(0x26a69a), 20);
    label(c, "SUCTION", 78, 70, 11, 70, rgb(0x004d40));
}

void bowl(const Canvas& c) {
    cairo_t* cr = c.cr;
    // 220 wide so that the disinfectant, which sits 52 px left of the bowl's centre,
    // lies inside the basin.
    cairo_move_to(cr, 6, 30);
    cairo_curve_to(cr, 22, 96, 198, 96, 214, 30);
    cairo_close_path(cr);
    paint(cr, inked(rgb(0xb0bec5), 3));
    ellipse(cr, 110, 30, 104, 24, inked(kSteel, 3));
    ellipse(cr, 110, 32, 90, 16, flat(rgb(0x90a4ae)));
    gloss(cr, 60, 62, 18, 5, 0.5);
}

void cottonBall(const Canvas& c, Rgba color) {
    for (auto [x, y, r] : {std::tuple{14.0, 22.0, 11.0}, {24.0, 14.0, 12.0}, {31.0, 24.0, 11.0}, {22.0, 27.0, 11.0}})
        circle(c.cr, x, y, r, {color, darker(color, 0.75), 2});
    for (auto [x, y, r] : {std::tuple{14.0, 22.0, 9.0}, {24.0, 14.0, 10.0}, {31.0, 24.0, 9.0}, {22.0, 27.0, 9.0}})
        circle(c.cr, x, y, r, flat(color));
}

void tongs(const Canvas& c) {
    cairo_t* cr = c.cr;
    // The tips meet at (24, 20): 40 % across and 90 % up, where the cotton child sits.
    line(cr, {{14, 186}, {22, 22}}, darker(kSteel, 0.6), 10);
    line(cr, {{46, 186}, {26, 22}}, darker(kSteel, 0.6), 10);
    line(cr, {{14, 186}, {22, 22}}, kSteel, 6);
    line(cr, {{46, 186}, {26, 22}}, kSteel, 6);
    ellipse(cr, 30, 188, 22, 9, inked(rgb(0x90a4ae), 3));
}

void liquidSpread(const Canvas& c) {
    cairo_t* cr = c.cr;
    // Upright here, turned 90 in the game: it covers x 112..532, y 242..372 of the belly.
    blob(cr, {{65, 8}, {110, 40}, {122, 140}, {114, 280}, {120, 380}, {65, 412}, {12, 380}, {18, 260}, {8, 140}, {20, 40}},
         flat(withAlpha(kIodine, 0.55)));
    blob(cr, {{65, 40}, {96, 90}, {90, 330}, {65, 380}, {38, 330}, {34, 90}}, flat(withAlpha(kIodine, 0.35)));
}

void door(const Canvas& c) {
    cairo_t* cr = c.cr;
    softBackground(c, rgb(0xe0f2f1), rgb(0xb2dfdb), 53);
    roundRect(cr, 140, 110, 360, 110, 20, inked(rgb(0xffffff), 5));
    circle(cr, 190, 165, 22, inked(rgb(0xff5252), 3));
    label(c, "OPERATION", 350, 148, 26, 240, rgb(0xc62828));
    label(c, "ROOM", 350, 190, 26, 240, rgb(0xc62828));
    for (double x : {110.0, 330.0}) {
        roundRect(cr, x, 260, 200, 560, 16, inked(rgb(0x80cbc4), 5));
        circle(cr, x + 100, 400, 50, inked(rgb(0xe1f5fe), 5));
        gloss(cr, x + 82, 382, 16, 10, 0.6);
        roundRect(cr, x + (x < 200 ? 160 : 20), 540, 20, 80, 8, inked(kSteel, 3));
    }
    cairo_rectangle(cr, 0, 820, c.w, 140);
    paint(cr, flat(rgb(0x9fc9c3)));
}

void popup(const Canvas& c) {
    cairo_t* cr = c.cr;
    roundRect(cr, 8, 8, c.w - 16, c.h - 16, 40, inked(rgb(0xfff8e1), 6));
    label(c, "HELLO BABY!", c.w / 2, 56, 40, c.w - 60, rgb(0xe64980));
    swaddledBaby(cr, c.w / 2, 160, 60, Mood::Neutral);
    heart(cr, 80, 190, 40, inked(rgb(0xff7fa8), 3));
    heart(cr, c.w - 80, 190, 40, inked(rgb(0xff7fa8), 3));
}

void babyTray(const Canvas& c) {
    instrumentTray(c, rgb(0xcfd8dc));
    roundRect(c.cr, 60, 36, c.w - 120, c.h - 72, 24, inked(rgb(0xa8dcf7), 4));
    label(c, "BABY BLANKET", c.w / 2, c.h / 2, 22, c.w - 160, rgb(0x1565c0));
}

// Drawn on an 80 x 70 grid stretched to the picture's size.
void cottonPad(const Canvas& c, bool used) {
    cairo_t* cr = c.cr;
    cairo_save(cr);
    cairo_scale(cr, c.w / 80, c.h / 70);
    blob(cr, {{8, 30}, {20, 8}, {50, 6}, {72, 20}, {74, 48}, {52, 64}, {22, 62}, {6, 48}},
         {rgb(0xffffff), rgb(0xb0bec5), 3});
    if (used)
        for (auto [x, y, r] : {std::tuple{30.0, 30.0, 10.0}, {48.0, 40.0, 8.0}, {40.0, 22.0, 6.0}})
            circle(cr, x, y, r, flat(rgb(0x8d6e63, 0.6)));
    label(c, used ? "USED" : "COTTON", 40, 56, 9, 60);
    cairo_restore(cr);
}

}  // namespace

void addSurgeryAssets(Manifest& m) {
    const std::string s = "surgery scene/", b = "bodycutscene/";
    m.pictures.insert(m.pictures.end(), {
        // Centred at (334, 265), so 680 x 1400 covers the whole screen.
        {s + "bg-0.png", "operating-room floor tiles", [](const Canvas& c) { tiles(c, rgb(0x80cbc4), 70); }},
        {s + "baby.png", "swaddled newborn (behind the drape)",
         [](const Canvas& c) { swaddledBaby(c.cr, 100, 64, 44, Mood::Neutral); }},
        {s + "body.png", "the sleeping mother under a green drape with a window over the belly", drape},
        {s + "cuts/0.png", "the closed belly, skin with a navel",
         [](const Canvas& c) { bellySkin(c.cr, c.w, c.h); }},
        // The machine's box (224 x 392 at scale 0.7) follows its centre; the needle box,
        // 34..69 px left of the centre, must reach each stitch point while the finger
        // stays on the machine, and must not hold the first point where the machine
        // arrives (x 500).
        {s + "stiching-machine.png", "pink sewing machine", stitchingMachine},
        {s + "nidel.png", "needle with a red thread", needle},
        {s + "tools/blood-remover.png", "green suction tool, nozzle bottom-left", bloodRemover},
        // 318 long: the stroke runs from x 163 to 481.
        {s + "tools/marker-line.png", "purple dashed marker line",
         [](const Canvas& c) {
             double dash[] = {18, 10};
             cairo_set_dash(c.cr, dash, 2, 0);
             line(c.cr, {{6, 8}, {314, 8}}, rgb(0x8e24aa), 6);
             cairo_set_dash(c.cr, nullptr, 0, 0);
         }},
        {s + "tools/marker.png", "purple surgical marker, tip on the left", marker},
        {s + "tools/picker-2--btn.png", "button with a retractor",
         [](const Canvas& c) {
             roundRect(c.cr, 3, 3, c.w - 6, c.h - 6, 18, inked(rgb(0xb39ddb), 3));
             cairo_save(c.cr);
             cairo_translate(c.cr, 22, 6);
             cairo_scale(c.cr, 0.25, 0.19);
             picker(Canvas{c.cr, 220, 240});
             cairo_restore(c.cr);
             label(c, "PICKER", 50, 54, 10, 80);
         }},
        {s + "tools/picker.png", "steel retractor with a long shaft and a wide hook", picker},
        {s + "tools/sad.png", "(hidden) suction area at the nozzle",
         [](const Canvas& c) { helperOutline(c, rgb(0x00695c), true); }},
        {s + "tray 2.png", "tray with a blue baby blanket", babyTray},
        {s + "tray.png", "steel instrument tray", [](const Canvas& c) { instrumentTray(c, rgb(0xb0bec5)); }},
        {s + "baby care scene/cotton.png", "clean cotton pad", [](const Canvas& c) { cottonPad(c, false); }},
        {s + "baby care scene/cotton copy.png", "soiled cotton pad", [](const Canvas& c) { cottonPad(c, true); }},
        {s + "baby care scene/dirt.png", "brown smudges on the baby's tummy",
         [](const Canvas& c) {
             for (auto [x, y, r] : {std::tuple{40.0, 40.0, 26.0}, {76.0, 56.0, 30.0}, {60.0, 30.0, 20.0}, {90.0, 30.0, 14.0}})
                 ellipse(c.cr, x, y, r, r * 0.8, flat(rgb(0x8d6e63, 0.55)));
         }},
        {b + "1.png", "blood drop", [](const Canvas& c) { drop(c.cr, 12, 16, 9, 14, inked(kBlood, 2)); }},
        {b + "bowl.png", "steel bowl", bowl},
        // The tongs' cotton box (44 x 40) must cover the tray cotton and the dipping point.
        {b + "cotton-ball-clean.png", "clean cotton ball", [](const Canvas& c) { cottonBall(c, rgb(0xffffff)); }},
        {b + "cotton-ball-dipped.png", "cotton ball soaked in orange disinfectant",
         [](const Canvas& c) { cottonBall(c, kIodine); }},
        {b + "cut/1.png", "incision line", cutLine},
        {b + "cut/2.png", "incision line", cutLine},
        {b + "cut/3.png", "incision line", cutLine},
        {b + "cut/4.png", "incision line", cutLine},
        {b + "cutter.png", "scalpel with a blue handle, blade at the top-left", cutter},
        // Its centre is the dipping point; small enough to lie inside the bowl's basin.
        {b + "dissinfectent-liquid.png", "orange disinfectant in the bowl",
         [](const Canvas& c) { ellipse(c.cr, 32, 11, 29, 9, {withAlpha(kIodine, 0.9), darker(kIodine), 2}); }},
        {b + "liquidspread.png", "orange disinfectant patch", liquidSpread},
        {b + "tongs.png", "steel tongs, tips at the top", tongs},
        {"operationscene/door.png", "operation-room doors with a red sign", door},
        {"operationscene/popup.png", "card: HELLO BABY! with the newborn", popup},
    });
    std::vector<Frame> opening, stitches;
    for (int i = 1; i <= 5; ++i)
        opening.push_back({std::to_string(i) + ".png", [i](const Canvas& c) { bellyOpening(c, (i - 1) / 4.0); }});
    for (int k = 1; k <= 10; ++k)
        stitches.push_back({"f" + std::to_string(k) + ".png", [k](const Canvas& c) { stitchFrame(c, k); }});
    // Frames of the belly are the closed belly's size, at the same place.
    m.sheets.push_back({s + "cuts/cutsprite.plist", "cutsprite.png", 440, 260, 2,
                        "the belly opening in five steps, the baby inside at the end", opening});
    // 100 x 420: shown turned and scaled 0.4 x 0.35, the wound spans x 268..408.
    m.sheets.push_back({s + "stichingsheet.plist", "stichingsheet.png", 100, 420, 5,
                        "the wound with 0 to 9 stitches", stitches});
}

}  // namespace assetgen
