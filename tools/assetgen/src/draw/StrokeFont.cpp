// The stroke font: the game's shared glyph table (a few polylines per glyph on a 4 x 6
// grid), drawn here with cairo's round caps and joins.
#include "draw/StrokeFont.h"

#include <algorithm>

#include "app/StrokeGlyphs.h"

namespace assetgen {

namespace {

using strokefont::Glyph;
using strokefont::Stroke;

// Adds the strokes of the text to the current cairo path and paints nothing, so drawText can
// stroke the same shape with two different pens. x0 is the left edge and y0 the top of the
// letters.
void strokeText(cairo_t* cr, const std::string& text, double x0, double y0, double scale) {
    double x = x0;
    for (char ch : text) {
        const Glyph* g = strokefont::glyphFor(ch);
        if (g) {
            for (const Stroke& s : g->strokes) {
                if (s.empty()) continue;
                cairo_move_to(cr, x + s[0].x * scale, y0 + s[0].y * scale);
                for (size_t i = 1; i < s.size(); ++i)
                    cairo_line_to(cr, x + s[i].x * scale, y0 + s[i].y * scale);
            }
        }
        // The pen advances for an unknown character too. drawText centres with unitsWidth, so this
        // advance has to add up to the same total.
        x += ((g ? g->width : strokefont::kGapWidth) + strokefont::kSpacing) * scale;
    }
}

}  // namespace

double textWidth(const std::string& text, double capHeight) {
    return strokefont::unitsWidth(text) * capHeight / strokefont::kGlyphHeight;
}

void drawText(cairo_t* cr, const std::string& text, double cx, double cy, double capHeight,
              Rgba color, Rgba halo) {
    double scale = capHeight / strokefont::kGlyphHeight;
    double x0 = cx - textWidth(text, capHeight) / 2;
    double y0 = cy - capHeight / 2;
    // At a cap height of 10 the letter pen is 2 wide and the halo pen 4.2, leaving a rim of 1.1 on
    // each side.
    double weight = std::max(1.2, capHeight * 0.2);
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The halo of the whole text goes down first, so no letter's halo covers its neighbour.
    // cairo_stroke clears the path, which is why the text is traced again below.
    if (halo.a > 0) {
        strokeText(cr, text, x0, y0, scale);
        cairo_set_source_rgba(cr, halo.r, halo.g, halo.b, halo.a);
        cairo_set_line_width(cr, weight + std::max(2.0, capHeight * 0.22));
        cairo_stroke(cr);
    }
    strokeText(cr, text, x0, y0, scale);
    cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
    cairo_set_line_width(cr, weight);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void label(const Canvas& c, const std::string& text, double cx, double cy, double capHeight,
           double maxWidth, Rgba color) {
    if (maxWidth <= 0) maxWidth = c.w - 6;
    double w = textWidth(text, capHeight);
    // Width grows in proportion to cap height, so one scaling is enough: text 120 wide at height
    // 10 with a limit of 60 is drawn at height 5.
    if (w > maxWidth) capHeight *= maxWidth / w;
    drawText(c.cr, text, cx, cy, capHeight, color, Rgba{1, 1, 1, 0.92});
}

}  // namespace assetgen
