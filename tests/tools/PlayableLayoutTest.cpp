// The pack's picture sizes against the scenes' layouts: each row is a hit or overlap test
// a stage depends on (a tool must not already touch its target where it waits, a target
// must be reachable), computed with the sizes the manifest writes. Positions are design
// points of the 640 x 960 area, y up; a box is the sprite's content after its anchor and
// scale.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "Manifest.h"

namespace {

using namespace assetgen;

// Holds a table of named layout rules and one test that evaluates every row. Picture sizes come
// from the manifest through sizeOf(), and box() turns a size, position, anchor and scale into a
// rectangle in design points. The rows then ask whether rectangles overlap or contain a point.
// Where a sprite hangs on a scaled parent, the point or the box is first carried into the other's
// space, so both sides of a comparison always share one coordinate system. The rows are lambdas
// that run inside the test, so a missing picture is reported as a test failure.
constexpr double kW = 640, kH = 960;

struct P {
    double x, y;
};
// Turns fractions of the design area into points: frac(0.5, 0.25) is (320, 240).
P frac(double fx, double fy) { return {fx * kW, fy * kH}; }

// Edges are inclusive, so two boxes that merely share an edge count as overlapping and a point on
// the border counts as inside. The corners must be ordered (x0 <= x1, y0 <= y1) for both tests to
// work.
struct Box {
    double x0, y0, x1, y1;
    bool contains(P p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
    bool overlaps(const Box& b) const { return x0 <= b.x1 && b.x0 <= x1 && y0 <= b.y1 && b.y0 <= y1; }
    double width() const { return x1 - x0; }
};

// Looks the picture up by its exact path. An unknown path records a test failure and gives 0 x 0,
// so the row still runs to its end, but the test is already failed whatever the row returns.
P sizeOf(const std::string& path) {
    for (const Picture& p : manifest().pictures)
        if (p.path == path) return {double(p.width), double(p.height)};
    ADD_FAILURE() << "no picture " << path;
    return {0, 0};
}

// The box of a sprite; `turned` swaps its sides (a quarter turn about a centre anchor).
Box box(const std::string& path, P pos, P anchor = {0.5, 0.5}, double sx = 1, double sy = 1, bool turned = false) {
    P s = sizeOf(path);
    // The scale is applied before the swap, so sx belongs to the picture's own width even when the
    // sprite is turned.
    double w = s.x * sx, h = s.y * sy;
    if (turned) std::swap(w, h);
    // The anchor is the fraction of the box that lies left of and below `pos`. A 100 x 50 picture
    // at (300, 400) with anchor (0.2, 1) covers x 280..380 and y 350..400.
    return {pos.x - anchor.x * w, pos.y - anchor.y * h, pos.x + (1 - anchor.x) * w, pos.y + (1 - anchor.y) * h};
}

// A point in a child's space: the parent at `pos` with `anchor` and uniform `scale`.
P toLocal(P world, const std::string& parent, P pos, P anchor, double scale) {
    P s = sizeOf(parent);
    // Undoes the parent's position and scale, then adds the anchor point, because child positions
    // count from the parent's lower left corner. For a 200 x 100 parent at (300, 300) with a
    // centre anchor and scale 0.5, the world point (320, 300) becomes (140, 50).
    return {(world.x - pos.x) / scale + anchor.x * s.x, (world.y - pos.y) / scale + anchor.y * s.y};
}

// Tests each pair once; an empty list or a single box is disjoint.
bool disjoint(const std::vector<Box>& boxes) {
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            if (boxes[i].overlaps(boxes[j])) return false;
    return true;
}

// One row: `what` is the text printed on failure, `holds` returns true when the layout keeps the
// rule.
struct Check {
    const char* what;
    std::function<bool()> holds;
};

const std::string kCheck = "checkup scene/";

// The syringe picked up beside the vial, and its plunger drawn out: the injection fires
// when the injection point lies in the plunger's box, in the syringe's space.
bool injectionPointInPlunger(P syringeAt) {
    // The injection point is fixed in the world at about (531.7, 396.5); only the syringe moves,
    // so the point is recomputed in its space for each position.
    P local = toLocal(frac(0.830815, 0.413025), kCheck + "injection/1.png", syringeAt, {0.5, 0.5}, 0.8);
    return box(kCheck + "injection/3.png", {34.565304, -46.073883}).contains(local);
}

// Builds the needle's box in the machine's own space and maps it out to the world, the reverse
// direction of toLocal().
Box needleBox(P machineAt) {
    // The needle hangs from (72, 466) in the machine's space (anchor 0.2, 1), machine at 0.7.
    P m = sizeOf("surgery scene/stiching-machine.png");
    Box local = box("surgery scene/nidel.png", {0.1125 * kW, 0.485416 * kH}, {0.2, 1.0});
    // The machine has a centre anchor, so half its size is taken off before the scale of 0.7 is
    // applied.
    auto world = [&](double x, double y) { return P{machineAt.x + 0.7 * (x - m.x / 2), machineAt.y + 0.7 * (y - m.y / 2)}; };
    // Two opposite corners are enough: nothing is rotated and the scale is positive, so the lower
    // left corner stays the lower left one.
    P a = world(local.x0, local.y0), b = world(local.x1, local.y1);
    return {a.x, a.y, b.x, b.y};
}

// A new rule needs only a new row here. The lambdas capture nothing and run when the test calls
// them, not when the table is set up.
const Check kChecks[] = {
    {"title controls do not overlap",
     [] {
         // The last two share a height and their centres are about 74 px apart, so their
         // half-widths together must stay below that.
         return disjoint({box("main/play.png", frac(.869096, .444337)), box("main/rate-us.png", frac(.818515, .338458)),
                          box("main/more-fun.png", frac(.9344, .338458))});
     }},
    {"closing controls do not overlap",
     [] {
         // These form a column with centres about 77 to 78 px apart, so here the heights are what
         // is limited.
         return disjoint({box("main/home.png", frac(.897942, .899981)), box("main/rate-us.png", frac(.896639, .818927)),
                          box("main/more-fun.png", frac(.896639, .738848))});
     }},
    {"no food or juice box touches the mother's face before it is dragged",
     [] {
         // The picture's whole rectangle counts as the face, transparent corners included.
         Box face = box("mommycare/body/simple.png", frac(.497121, .783413));
         const std::pair<const char*, P> items[] = {
             {"apple", frac(.136, .646927)},           {"banana", frac(.149181, .512112)},
             {"strawberry", frac(.181673, .373362)},   {"strawberry", frac(.190667, .35612)},
             {"cherry", frac(.105287, .360574)},       {"cherry", frac(.084447, .374281)},
             {"cherry", frac(.066245, .360788)},       {"J-1", frac(.098149, .244041)},
             {"J-2", frac(.188502, .239793)}};
         for (const auto& [name, at] : items)
             if (box(std::string("mommycare/btns/") + name + ".png", at).overlaps(face)) return false;
         return true;
     }},
    {"a touch on a strawberry never lands on a cherry",
     [] {
         // All six pairs are tried. The closest centres are about 49 px apart across and 12 px in
         // height, so the widths decide the result.
         for (P s : {frac(.181673, .373362), frac(.190667, .35612)})
             for (P c : {frac(.105287, .360574), frac(.084447, .374281), frac(.066245, .360788)})
                 if (box("mommycare/btns/strawberry.png", s).overlaps(box("mommycare/btns/cherry.png", c))) return false;
         return true;
     }},
    {"a tap on a tray button also picks up the tool it brings",
     [] {
         // These are the two touch points. The oxygen and tissue pictures arrive beside the upper
         // one, not on it: the tissue's centre is about 47 px right and 37 px above, so it must be
         // at least 95 px wide and 74 px tall to lie under the finger.
         P upper = frac(0.168001, 0.635312), lower = frac(0.170605, 0.466366);
         return box(kCheck + "tools/thermometer.png", upper).contains(upper) &&
                box(kCheck + "tools/stethoscope.png", lower, {0.9, 0.2}).contains(lower) &&
                box(kCheck + "tools/oxygen.png", frac(0.2, 0.635312), {0.7, 0.9}).contains(upper) &&
                box(kCheck + "tools/tissue.png", frac(0.241667, 0.673698)).contains(upper);
     }},
    {"the stethoscope held at its clamp reaches the pulsing marker at its smallest",
     [] {
         // The marker's centre is about 32 px to the right of this corner. With anchor x 0.9, a
         // tenth of the stethoscope's width reaches that way, and the marker at scale 0.4 adds a
         // fifth of its own width; together they must bridge the 32 px.
         P corner = {0.582845 * kW, 0.579386 * kH};
         return box(kCheck + "tools/stethoscope.png", corner, {0.9, 0.2})
             .overlaps(box(kCheck + "point.png", frac(0.633105, 0.579386), {0.5, 0.5}, 0.4, 0.4));
     }},
    {"the thermometer and the mask reach the face zone only when dragged there",
     [] {
         // The first two tests fail when a waiting tool is too large, the last one when the
         // dragged mask is too small to reach the zone, so the sizes are bounded from both sides.
         Box zone = box(kCheck + "wounds/3.png", frac(0.563314, 0.740389));
         return !box(kCheck + "tools/thermometer.png", frac(0.168001, 0.635312)).overlaps(zone) &&
                !box(kCheck + "tools/oxygen.png", frac(0.2, 0.635312), {0.7, 0.9}).overlaps(zone) &&
                box(kCheck + "tools/oxygen.png", {294, 722}, {0.7, 0.9}).overlaps(zone);
     }},
    {"the picked-up syringe injects after a short move towards the arm, not at once",
     [] {
         P start = {553.69495, 570.45526};
         // At scale 0.8 a move of 15 px to the left shifts the injection point by 18.75 px in the
         // syringe's space. That shift must be enough to carry it into the plunger's box.
         return !injectionPointInPlunger(start) && injectionPointInPlunger({start.x - 15, start.y});
     }},
    {"the floor strip stays below the home button it is drawn over",
     [] {
         // The strip's centre is 86 px below the bottom edge of the area, so only its upper part
         // can show. The home button is tested at 1.5 times its picture size.
         return !box(kCheck + "grid.png", frac(0.5, -0.089583))
                     .overlaps(box(kCheck + "home.png", frac(0.915345, 0.063046), {0.5, 0.5}, 1.5, 1.5));
     }},
    {"the marker line runs through every cut line with 20 px to spare",
     [] {
         const P cuts[] = {frac(0.773438, 0.301042), frac(0.642187, 0.301042), frac(0.489063, 0.303125),
                           frac(0.340625, 0.301042)};
         double lineY = 0.306326 * kH;
         for (int i = 0; i < 4; ++i) {
             // The cut pictures are stored lying down and shown turned, so a picture's width
             // becomes the height that the line has to cross.
             Box b = box("bodycutscene/cut/" + std::to_string(i + 1) + ".png", cuts[i], {0.5, 0.5}, 1, 1, true);
             // The line is at y 294.07 and three of the cuts are centred at about 289, so the
             // upper margin is the tighter one. It needs half a length of at least 25.07, a
             // picture a little over 50 px wide.
             if (lineY - b.y0 < 20 || b.y1 - lineY < 20) return false;
         }
         return true;
     }},
    {"the marker's tip runs along the marker line during the stroke",
     [] {
         // The tip is 4 px from the picture's left end; turned 90 at scale 0.7 it points up.
         double tipY = 0.18966 * kH + (sizeOf("surgery scene/tools/marker.png").x / 2 - 4) * 0.7;
         Box line = box("surgery scene/tools/marker-line.png", frac(0.512292, 0.306326));
         // The stroke runs from x 163 to x 481. The line picture may fall short of either end by
         // at most 10 px.
         return tipY >= line.y0 && tipY <= line.y1 && line.x0 <= 0.254792 * kW + 10 && line.x1 >= 0.751667 * kW - 10;
     }},
    {"the disinfectant lies inside its bowl",
     [] {
         Box liquid = box("bodycutscene/dissinfectent-liquid.png", frac(0.34375, 0.132293));
         Box bowl = box("bodycutscene/bowl.png", frac(0.425, 0.110417));
         // Only the left side asks for a 20 px margin, because the liquid's centre is 52 px left
         // of the bowl's; on the other sides it is enough to stay within the bowl's box.
         return liquid.x0 >= bowl.x0 + 20 && liquid.x1 <= bowl.x1 && liquid.y0 >= bowl.y0 && liquid.y1 <= bowl.y1;
     }},
    {"the pickers' hooks straddle the incision, and hold the rim of the drape's window in the zoom",
     [] {
         // The hook's lowest point is 10 px above the picture's bottom; turned over at 0.5.
         // The drape's window over the belly spans y 146 .. 378 (see the body picture).
         double reach = (sizeOf("surgery scene/tools/picker.png").y / 2 - 10) * 0.5;
         double incision = 0.301042 * kH;
         // The lower picker points up and the upper one down, so `reach` is added to one and
         // subtracted from the other. The four conditions together leave `reach` between about
         // 52.3 and 65.9, which means a picker picture about 230 to 283 px tall. A change of its
         // size must stay in that range.
         return 0.222 * kH + reach < incision - 10 && 0.385 * kH - reach > incision + 10 &&
                0.114827 * kH + reach >= 146 && 0.45341 * kH - reach <= 378 + 5;
     }},
    {"the suction tip reaches every blood drop inside the remover's clamp",
     [] {
         P s = sizeOf("surgery scene/tools/blood-remover.png"), tip = sizeOf("surgery scene/tools/sad.png");
         // Where the tip's centre lies relative to the remover's position, which depends on the
         // remover's own picture size.
         P offset = {-0.2 * s.x + 0.01875 * kW, -0.4 * s.y - 0.002083 * kH};
         const P drops[] = {{0.711874, 0.287084}, {0.595313, 0.280834}, {0.467188, 0.279792}, {0.316562, 0.280835},
                            {0.271874, 0.315418}, {0.679999, 0.313751}, {0.560938, 0.317501}, {0.425, 0.317084}};
         for (int i = 0; i < 8; ++i) {
             // Drops 4..7 are mirrored and slide left by 2.5 % of the width, the others right.
             P d = frac(drops[i].x + (i >= 4 ? -0.025 : 0.025), drops[i].y);
             // The place where the remover would have to stand for its tip to be centred on the
             // drop.
             P need = {d.x - offset.x, d.y - offset.y};
             // The remover can move within x 132..636 and y 258..586. Half the tip's size is
             // allowed as slack, since a remover stopped at the limit still touches a drop with
             // the edge of its tip.
             if (need.x + tip.x / 2 < 0.20625 * kW || need.x - tip.x / 2 > 0.99375 * kW ||
                 need.y + tip.y / 2 < 0.26875 * kH || need.y - tip.y / 2 > 0.610416 * kH)
                 return false;
         }
         return true;
     }},
    {"the needle misses the first stitch where the machine arrives, and a drag cannot skip one",
     [] {
         P first = {394.4782, 0.28958 * kH};
         // The machine arrives at (500, 220). The needle is measured at the machine's scale of
         // 0.7, so a width of 16 px needs a picture at least 23 px wide.
         Box arrived = needleBox(frac(0.78125, 0.229167));
         // Eight-point move steps land at least twice in a window 16 px wide, which the
         // last two stitches (on the same point) need.
         return !arrived.contains(first) && arrived.width() >= 16;
     }},
    {"the clamps wait off the cord, the scissors off the navel, the tape off the cut",
     [] {
         Box cord = box("baby scene/vein.png", frac(0.746875, 0.33125));
         Box cut = box("baby scene/tape.png", frac(0.452383, 0.422002));
         P scissors = frac(0.721133, 0.153252);
         // The navel point is brought into the scissors picture's space because the tape-sized box
         // tested against it below is placed relative to that picture.
         P tip = toLocal(frac(0.452383, 0.422002), "baby scene/c1.png", scissors, {0.5, 0.5}, 1);
         // Both clamps use the same picture at two waiting places. The waiting tape is tested at
         // double scale, so it is the enlarged box that must stay clear of the cut.
         return !box("baby scene/2.png", frac(0.2375, 0.160416)).overlaps(cord) &&
                !box("baby scene/2.png", frac(0.483633, 0.159502)).overlaps(cord) &&
                !box("baby scene/tape.png", {0.080508 * kW, 0.188669 * kH}).contains(tip) &&
                !box("baby scene/tape.png", frac(0.627383, 0.122002), {0.5, 0.5}, 2, 2).overlaps(cut);
     }},
    {"the newborn's syringe and cotton arrive away from their targets",
     [] {
         // The syringe waits about 370 px to the right of this target's centre and 96 px above it.
         Box target = box("injection/2.png", frac(0.287065, 0.494276));
         Box dirt = box("surgery scene/baby care scene/dirt.png", frac(0.468008, 0.503252));
         return !box("injection/1.png", {553.69495, 570.45526}, {0.5, 0.5}, 0.8, 0.8).overlaps(target) &&
                !box("surgery scene/baby care scene/cotton.png", frac(0.495, 0.120833)).overlaps(dirt);
     }},
    {"the spa tools wait away from their targets and the buttons do not overlap",
     [] {
         // Head and body are fixed zones, 210 x 90 and 160 x 160 px around their centres, and do
         // not follow any picture size.
         Box head{0.53575 * kW - 105, 0.773681 * kH - 45, 0.53575 * kW + 105, 0.773681 * kH + 45};
         Box body{0.553312 * kW - 80, 0.420023 * kH - 80, 0.553312 * kW + 80, 0.420023 * kH + 80};
         std::vector<Box> buttons;
         for (int i = 0; i < 5; ++i) {
             const double xs[] = {0.109646, 0.299843, 0.488614, 0.67977, 0.871458};
             // The five buttons stand in one row with neighbouring centres at least 120.8 px
             // apart; buttons of equal width must be narrower than that.
             buttons.push_back(box("spa scene/btn/" + std::to_string(i + 1) + ".png", frac(xs[i], 0.066219)));
         }
         return disjoint(buttons) && !box("spa scene/shampooo.png", frac(0.11225, 0.090633)).overlaps(head) &&
                !box("spa scene/soap.png", frac(0.299843, 0.066219)).overlaps(body) &&
                !box("spa scene/towel-2.png", frac(0.696697, 0.033992))
                     .overlaps(box("spa scene/waterDrops.png", frac(0.562135, 0.623653))) &&
                !box("spa scene/toys.png", frac(0.871458, 0.082821)).overlaps(box("circle.png", frac(0.22222, 0.564768)));
     }},
};

TEST(PlayableLayout, EveryStageCanBePlayedWithThePackSizes) {
    // EXPECT rather than ASSERT, so one broken row does not hide the ones after it.
    for (const Check& c : kChecks) EXPECT_TRUE(c.holds()) << c.what;
}

}  // namespace
