// Drawing primitives: thin wrappers over cairo paths with the house cartoon look.
#include "draw/Draw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Random.h"

namespace assetgen {

namespace {

// Two pi makes the full turn in ellipsePath; the other arcs and starPath's degree conversion use
// fractions of it.
constexpr double kPi = 3.14159265358979323846;

void setColor(cairo_t* cr, Rgba c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// Catmull-Rom segment from p1 to p2 as a cubic Bezier.
void catmullSegment(cairo_t* cr, Pt p0, Pt p1, Pt p2, Pt p3) {
    // A Catmull-Rom tangent is half the distance between a point's neighbours, and a Bezier handle
    // is a third of the tangent, hence 1/6. With x of p0, p1, p2 at 0, 6, 12, the first handle
    // lies at 6 + 12/6 = 8. The segment starts from cairo's current point, so the caller must
    // already be at p1.
    const double k = 1.0 / 6.0;
    cairo_curve_to(cr, p1.x + (p2.x - p0.x) * k, p1.y + (p2.y - p0.y) * k,
                   p2.x - (p3.x - p1.x) * k, p2.y - (p3.y - p1.y) * k, p2.x, p2.y);
}

}  // namespace

// Blends alpha along with the colour; t is not clamped, so values outside 0 to 1 extrapolate past
// a or b.
Rgba mix(Rgba a, Rgba b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Rgba withAlpha(Rgba c, double alpha) { return {c.r, c.g, c.b, alpha}; }

// The factor is the share of brightness kept, so a smaller one gives a darker colour; alpha is
// untouched.
Rgba darker(Rgba c, double factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }

// The white target borrows c's alpha, so only the colour moves and the transparency stays as it
// was.
Rgba lighter(Rgba c, double towardsWhite) { return mix(c, Rgba{1, 1, 1, c.a}, towardsWhite); }

Style inked(Rgba fill, double width) { return {fill, darker(fill), width}; }
Style flat(Rgba fill) { return {fill, {0, 0, 0, 0}, 0}; }
Style outlineOnly(Rgba line, double width) { return {{0, 0, 0, 0}, line, width}; }

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // A zero radius would make the matrix non-invertible and put the cairo context into an error
    // state, hence the small minimum.
    cairo_scale(cr, std::max(rx, 0.01), std::max(ry, 0.01));
    // Without a new sub-path, cairo would draw a line from the current point to the start of the
    // arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    // Undoing the scale before anything is stroked keeps the outline equally thick all round; the
    // path itself keeps its stretched shape.
    cairo_restore(cr);
}

void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius so that opposite corners cannot overlap: a 40 x 20 box asked for 14 gets
    // 10.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    // The straight edges come from cairo, which joins the end of one arc to the start of the next,
    // so the corners must stay in this clockwise order.
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void polygonPath(cairo_t* cr, const std::vector<Pt>& pts) {
    if (pts.empty()) return;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
    cairo_close_path(cr);
}

void smoothClosedPath(cairo_t* cr, const std::vector<Pt>& pts) {
    const size_t n = pts.size();
    if (n < 3) return polygonPath(cr, pts);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    // Neighbours wrap round the ends, so the seam is as smooth as the rest: with 4 points, i = 0
    // uses points 3, 0, 1, 2. Adding n before subtracting 1 keeps the unsigned index from
    // underflowing.
    for (size_t i = 0; i < n; ++i)
        catmullSegment(cr, pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]);
    cairo_close_path(cr);
}

void smoothOpenPath(cairo_t* cr, const std::vector<Pt>& pts) {
    const size_t n = pts.size();
    if (n < 2) return;
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (size_t i = 0; i + 1 < n; ++i) {
        // An end point stands in for its missing neighbour, so two points alone give a straight
        // line.
        Pt p0 = i == 0 ? pts[0] : pts[i - 1];
        Pt p3 = i + 2 < n ? pts[i + 2] : pts[n - 1];
        catmullSegment(cr, p0, pts[i], pts[i + 1], p3);
    }
}

void dropPath(cairo_t* cr, double cx, double cy, double r, double tall) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - tall);
    cairo_curve_to(cr, cx + r * 0.35, cy - tall * 0.45, cx + r, cy - r * 0.2, cx + r, cy + r * 0.25);
    // With y down, 0 to pi sweeps through the bottom. The arc's centre is r * 0.25 below cy, so
    // the lowest point is cy + r * 1.25; the handles directly above both arc ends make the sides
    // meet it smoothly.
    cairo_arc(cr, cx, cy + r * 0.25, r, 0, kPi);
    cairo_curve_to(cr, cx - r, cy - r * 0.2, cx - r * 0.35, cy - tall * 0.45, cx, cy - tall);
    cairo_close_path(cr);
}

void heartPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    // Starts at the bottom tip and returns to it; the two mirrored halves meet in the notch at cy
    // - s * 0.3.
    cairo_move_to(cr, cx, cy + s * 0.45);
    cairo_curve_to(cr, cx - s * 0.9, cy - s * 0.05, cx - s * 0.55, cy - s * 0.75, cx, cy - s * 0.3);
    cairo_curve_to(cr, cx + s * 0.55, cy - s * 0.75, cx + s * 0.9, cy - s * 0.05, cx, cy + s * 0.45);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double turnDegrees) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Outer and inner corners alternate at equal angles, 36 degrees apart for 5 points; a turn
        // of -90 puts the first tip straight up.
        double a = (turnDegrees + i * 180.0 / points) * kPi / 180.0;
        double r = (i % 2 == 0) ? outer : inner;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// The stroke goes over the fill, so half the outline's width covers the shape's edge. Both steps
// preserve the path, and the final clear keeps it from leaking into the next shape.
void paint(cairo_t* cr, const Style& s) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (s.fill.a > 0) {
        setColor(cr, s.fill);
        cairo_fill_preserve(cr);
    }
    if (s.width > 0 && s.line.a > 0) {
        setColor(cr, s.line);
        cairo_set_line_width(cr, s.width);
        cairo_stroke_preserve(cr);
    }
    cairo_new_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, const Style& s) {
    ellipsePath(cr, cx, cy, rx, ry);
    paint(cr, s);
}

void circle(cairo_t* cr, double cx, double cy, double r, const Style& s) { ellipse(cr, cx, cy, r, r, s); }

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r, const Style& s) {
    roundRectPath(cr, x, y, w, h, r);
    paint(cr, s);
}

void polygon(cairo_t* cr, const std::vector<Pt>& pts, const Style& s) {
    polygonPath(cr, pts);
    paint(cr, s);
}

void blob(cairo_t* cr, const std::vector<Pt>& pts, const Style& s) {
    smoothClosedPath(cr, pts);
    paint(cr, s);
}

void line(cairo_t* cr, const std::vector<Pt>& pts, Rgba color, double width) {
    if (pts.size() < 2) return;
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
    paint(cr, outlineOnly(color, width));
}

void curve(cairo_t* cr, const std::vector<Pt>& pts, Rgba color, double width) {
    smoothOpenPath(cr, pts);
    paint(cr, outlineOnly(color, width));
}

void star(cairo_t* cr, double cx, double cy, double outer, const Style& s) {
    starPath(cr, cx, cy, outer, outer * 0.45, 5);
    paint(cr, s);
}

void heart(cairo_t* cr, double cx, double cy, double size, const Style& s) {
    heartPath(cr, cx, cy, size);
    paint(cr, s);
}

void drop(cairo_t* cr, double cx, double cy, double r, double tall, const Style& s) {
    dropPath(cr, cx, cy, r, tall);
    paint(cr, s);
}

void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    ellipse(cr, cx, cy, rx, ry, flat(Rgba{1, 1, 1, alpha}));
}

void fillVertical(cairo_t* cr, double y0, Rgba top, double y1, Rgba bottom) {
    // Beyond y0 and y1 cairo extends a gradient with its end colours, so a path reaching past them
    // is still filled.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // Releases only this function's reference; the context holds its own while the pattern is its
    // source.
    cairo_pattern_destroy(p);
}

void fillRadial(cairo_t* cr, double cx, double cy, double r, Rgba inner, Rgba outer) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void softBackground(const Canvas& c, Rgba top, Rgba bottom, unsigned seed) {
    cairo_rectangle(c.cr, 0, 0, c.w, c.h);
    fillVertical(c.cr, 0, top, c.h, bottom);
    // fillVertical keeps the path, so without this the first dot would fill the whole rectangle
    // again.
    cairo_new_path(c.cr);
    Rng rng(seed + 1);
    auto next = [&rng] { return rng.uniform(); };
    // About one dot per 2500 square pixels: 500 x 400 gives 80.
    int dots = int(c.w * c.h / 2500);
    for (int i = 0; i < dots; ++i) {
        // The order of these draws fixes the picture for a given seed; adding or swapping one
        // changes the dots that follow.
        double x = next() * c.w, y = next() * c.h, r = 2 + next() * 5;
        circle(c.cr, x, y, r, flat(Rgba{1, 1, 1, 0.10 + next() * 0.10}));
    }
}

void roundButton(const Canvas& c, Rgba color) {
    // The margin leaves room for the shadow, which sits 2 px lower: at 100 x 100, r is 47 and the
    // shadow ends at y 99.
    double r = std::min(c.w, c.h) / 2 - 3;
    circle(c.cr, c.w / 2, c.h / 2 + 2, r, flat(withAlpha(darker(color, 0.4), 0.35)));
    ellipsePath(c.cr, c.w / 2, c.h / 2, r, r);
    // The highlight sits up and to the left, and the full colour is reached only near the lower
    // right edge. The path survives this fill for the outline below.
    fillRadial(c.cr, c.w / 2 - r * 0.3, c.h / 2 - r * 0.3, r * 1.4, lighter(color, 0.35), color);
    paint(c.cr, outlineOnly(darker(color), std::max(2.5, r * 0.07)));
    circle(c.cr, c.w / 2, c.h / 2, r * 0.86, outlineOnly(Rgba{1, 1, 1, 0.55}, std::max(1.5, r * 0.04)));
    gloss(c.cr, c.w / 2 - r * 0.3, c.h / 2 - r * 0.5, r * 0.38, r * 0.18, 0.5);
}

void helperOutline(const Canvas& c, Rgba color, bool round) {
    cairo_t* cr = c.cr;
    double dash[] = {4.0, 3.0};
    cairo_set_dash(cr, dash, 2, 0);
    Rgba faint = withAlpha(color, 0.35);
    if (round)
        ellipsePath(cr, c.w / 2, c.h / 2, c.w / 2 - 1, c.h / 2 - 1);
    else
        cairo_rectangle(cr, 1, 1, c.w - 2, c.h - 2);
    paint(cr, {withAlpha(color, 0.06), faint, 1.5});
    // The dash pattern stays on the context, so it is cleared here; otherwise the cross and later
    // strokes would be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
    double arm = std::min(c.w, c.h) * 0.2;
    line(cr, {{c.w / 2 - arm, c.h / 2}, {c.w / 2 + arm, c.h / 2}}, faint, 1.2);
    line(cr, {{c.w / 2, c.h / 2 - arm}, {c.w / 2, c.h / 2 + arm}}, faint, 1.2);
}

}  // namespace assetgen
