// Drawing primitives for the placeholder art: colours, shapes with a cartoon outline,
// smooth blobs, gradients, small icons and the faint outline of invisible helpers.
// Everything draws with cairo in picture pixels, y down from the top-left corner.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace assetgen {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

constexpr Rgba rgb(unsigned hex, double alpha = 1.0) {
    return {((hex >> 16) & 0xff) / 255.0, ((hex >> 8) & 0xff) / 255.0, (hex & 0xff) / 255.0, alpha};
}
Rgba mix(Rgba a, Rgba b, double t);
Rgba withAlpha(Rgba c, double alpha);
// The outline colour of a fill: the same hue, darker.
Rgba darker(Rgba c, double factor = 0.55);
Rgba lighter(Rgba c, double towardsWhite = 0.5);

struct Pt {
    double x = 0, y = 0;
};

// A fill and an outline; a transparent colour or a zero width skips that part.
struct Style {
    Rgba fill{0, 0, 0, 0};
    Rgba line{0, 0, 0, 0};
    double width = 0;
};
// The house look: a fill with a darker outline of the same hue.
Style inked(Rgba fill, double width = 3.0);
Style flat(Rgba fill);
Style outlineOnly(Rgba line, double width);

// The picture being painted: the cairo context and its size in pixels.
struct Canvas {
    cairo_t* cr = nullptr;
    double w = 0, h = 0;
};

// --- paths (build the current path; `paint` fills and strokes it) ---------------------
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
void polygonPath(cairo_t* cr, const std::vector<Pt>& pts);
// A closed Catmull-Rom curve through the points: blobs, hair, clouds, water.
void smoothClosedPath(cairo_t* cr, const std::vector<Pt>& pts);
// An open curve through the points.
void smoothOpenPath(cairo_t* cr, const std::vector<Pt>& pts);
// A drop with its round end at (cx, cy + r) and its tip `tall` above the centre.
void dropPath(cairo_t* cr, double cx, double cy, double r, double tall);
void heartPath(cairo_t* cr, double cx, double cy, double size);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double turnDegrees = -90);

// Fills and strokes the current path, then clears it.
void paint(cairo_t* cr, const Style& style);

// --- shapes ----------------------------------------------------------------------------
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, const Style& style);
void circle(cairo_t* cr, double cx, double cy, double r, const Style& style);
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r, const Style& style);
void polygon(cairo_t* cr, const std::vector<Pt>& pts, const Style& style);
void blob(cairo_t* cr, const std::vector<Pt>& pts, const Style& style);
void line(cairo_t* cr, const std::vector<Pt>& pts, Rgba color, double width);
void curve(cairo_t* cr, const std::vector<Pt>& pts, Rgba color, double width);
void star(cairo_t* cr, double cx, double cy, double outer, const Style& style);
void heart(cairo_t* cr, double cx, double cy, double size, const Style& style);
void drop(cairo_t* cr, double cx, double cy, double r, double tall, const Style& style);
// The white shine on glossy things.
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.55);

// --- fills -------------------------------------------------------------------------------
// Fills the current path (kept) with a vertical gradient from y0 to y1.
void fillVertical(cairo_t* cr, double y0, Rgba top, double y1, Rgba bottom);
void fillRadial(cairo_t* cr, double cx, double cy, double r, Rgba inner, Rgba outer);
// A whole-picture soft background: vertical gradient plus faint dots for texture.
void softBackground(const Canvas& c, Rgba top, Rgba bottom, unsigned seed);

// --- buttons and markers -----------------------------------------------------------------
// A round glossy button filling the picture; the caller draws the icon on top.
void roundButton(const Canvas& c, Rgba color);
// Invisible helpers (zones, markers): a faint dashed outline and a centre cross, so
// they show up in debug shots but stay unobtrusive if ever drawn.
void helperOutline(const Canvas& c, Rgba color, bool round = false);

}  // namespace assetgen
