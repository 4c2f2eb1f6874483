// The stroke font: each glyph is a few polylines on a 4 x 6 grid (y down, baseline at 6),
// drawn with round caps and joins.
#include "draw/StrokeFont.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <vector>

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kGlyphHeight = 6.0;
constexpr double kSpacing = 1.5;

using Stroke = std::vector<Pt>;

struct Glyph {
    std::vector<Stroke> strokes;
    double width = 4.0;
};

// Points of an elliptic arc from angle a0 to a1 in degrees (0 = right, 90 = down).
Stroke arc(double cx, double cy, double rx, double ry, double a0, double a1) {
    Stroke s;
    int steps = std::max(4, int(std::abs(a1 - a0) / 12));
    for (int i = 0; i <= steps; ++i) {
        double a = (a0 + (a1 - a0) * i / steps) * kPi / 180.0;
        s.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return s;
}

Stroke join(Stroke a, const Stroke& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Stroke dot(double x, double y) { return {{x, y}, {x, y + 0.05}}; }

std::map<char, Glyph> buildGlyphs() {
    std::map<char, Glyph> g;
    g['A'] = {{{{0, 6}, {2, 0}, {4, 6}}, {{0.7, 4}, {3.3, 4}}}};
    g['B'] = {{{{0, 6}, {0, 0}, {2.4, 0}},
               join(arc(2.4, 1.5, 1.5, 1.5, -90, 90), {{0, 3}}),
               join(join({{0, 3}, {2.6, 3}}, arc(2.6, 4.5, 1.4, 1.5, -90, 90)), {{0, 6}})}};
    g['C'] = {{arc(2.1, 3, 2.0, 3, 40, 320)}};
    g['D'] = {{join(join({{0, 0}, {1.4, 0}}, arc(1.4, 3, 2.6, 3, -90, 90)), {{0, 6}, {0, 0}})}};
    g['E'] = {{{{4, 0}, {0, 0}, {0, 6}, {4, 6}}, {{0, 3}, {3, 3}}}};
    g['F'] = {{{{4, 0}, {0, 0}, {0, 6}}, {{0, 3}, {3, 3}}}};
    g['G'] = {{join(arc(2.1, 3, 2.0, 3, 320, 0), {{4.1, 3}, {2.4, 3}})}};
    g['H'] = {{{{0, 0}, {0, 6}}, {{4, 0}, {4, 6}}, {{0, 3}, {4, 3}}}};
    g['I'] = {{{{2, 0}, {2, 6}}, {{0.8, 0}, {3.2, 0}}, {{0.8, 6}, {3.2, 6}}}, 4};
    g['J'] = {{join({{3.5, 0}, {3.5, 4.4}}, arc(2, 4.4, 1.5, 1.6, 0, 180))}};
    g['K'] = {{{{0, 0}, {0, 6}}, {{4, 0}, {0, 3.8}}, {{1.3, 2.7}, {4, 6}}}};
    g['L'] = {{{{0, 0}, {0, 6}, {4, 6}}}};
    g['M'] = {{{{0, 6}, {0, 0}, {2.25, 3.6}, {4.5, 0}, {4.5, 6}}}, 4.5};
    g['N'] = {{{{0, 6}, {0, 0}, {4, 6}, {4, 0}}}};
    g['O'] = {{arc(2, 3, 2.1, 3, 0, 360)}};
    g['P'] = {{join(join({{0, 6}, {0, 0}, {2.4, 0}}, arc(2.4, 1.6, 1.6, 1.6, -90, 90)), {{0, 3.2}})}};
    g['Q'] = {{arc(2, 3, 2.1, 3, 0, 360), {{2.6, 4.4}, {4.3, 6.3}}}};
    g['R'] = {{join(join({{0, 6}, {0, 0}, {2.4, 0}}, arc(2.4, 1.6, 1.6, 1.6, -90, 90)), {{0, 3.2}}),
               {{1.8, 3.2}, {4, 6}}}};
    g['S'] = {{join(arc(2, 1.5, 1.9, 1.5, -15, -270), arc(2, 4.5, 2.0, 1.5, -90, 165))}};
    g['T'] = {{{{0, 0}, {4, 0}}, {{2, 0}, {2, 6}}}};
    g['U'] = {{join(join({{0, 0}, {0, 4}}, arc(2, 4, 2, 2, 180, 0)), {{4, 0}})}};
    g['V'] = {{{{0, 0}, {2, 6}, {4, 0}}}};
    g['W'] = {{{{0, 0}, {1.1, 6}, {2.25, 2.4}, {3.4, 6}, {4.5, 0}}}, 4.5};
    g['X'] = {{{{0, 0}, {4, 6}}, {{4, 0}, {0, 6}}}};
    g['Y'] = {{{{0, 0}, {2, 3}, {4, 0}}, {{2, 3}, {2, 6}}}};
    g['Z'] = {{{{0, 0}, {4, 0}, {0, 6}, {4, 6}}}};
    g['0'] = {{arc(2, 3, 1.9, 3, 0, 360)}};
    g['1'] = {{{{0.8, 1.2}, {2, 0}, {2, 6}}, {{0.8, 6}, {3.2, 6}}}};
    g['2'] = {{join(arc(2, 1.8, 1.8, 1.8, 200, 380), {{0, 6}, {4, 6}})}};
    g['3'] = {{join(arc(2, 1.5, 1.8, 1.5, 200, 450), arc(2, 4.5, 1.9, 1.5, -90, 160))}};
    g['4'] = {{{{3, 6}, {3, 0}, {0, 4.2}, {4, 4.2}}}};
    g['5'] = {{join({{3.8, 0}, {0.5, 0}, {0.3, 2.7}}, arc(1.9, 4.1, 1.95, 1.9, -125, 150))}};
    g['6'] = {{join({{3.3, 0}, {1.6, 0.7}, {0.5, 2.1}, {0.05, 4}}, arc(2, 4, 1.95, 2, 180, 540))}};
    g['7'] = {{{{0, 0}, {4, 0}, {1.5, 6}}}};
    g['8'] = {{arc(2, 1.5, 1.7, 1.5, 90, 450), arc(2, 4.5, 2, 1.5, -90, 270)}};
    g['9'] = {{join(arc(2, 2, 1.95, 2, 0, 360), {{3.95, 2}, {3.6, 4}, {2.6, 5.5}, {1, 6}})}};
    g[' '] = {{}, 2.5};
    g['!'] = {{{{1, 0}, {1, 4.2}}, dot(1, 5.8)}, 2};
    g['?'] = {{join(arc(2, 1.6, 1.8, 1.6, 190, 430), {{2, 4.2}}), dot(2, 5.8)}};
    g['.'] = {{dot(0.6, 5.8)}, 1.2};
    g[','] = {{{{1, 5.6}, {0.5, 6.8}}}, 1.4};
    g['-'] = {{{{0.4, 3.4}, {3.2, 3.4}}}, 3.6};
    g['+'] = {{{{0.4, 3.3}, {3.6, 3.3}}, {{2, 1.7}, {2, 4.9}}}};
    g[':'] = {{dot(0.6, 2), dot(0.6, 5.8)}, 1.2};
    g['/'] = {{{{3.5, 0}, {0.5, 6}}}};
    g['\''] = {{{{0.6, 0}, {0.6, 1.6}}}, 1.2};
    g['%'] = {{arc(0.9, 1, 0.8, 1, 0, 360), arc(3.1, 5, 0.8, 1, 0, 360), {{3.6, 0}, {0.4, 6}}}};
    g['*'] = {{arc(1.3, 1.1, 0.9, 0.9, 0, 360)}, 2.4};  // drawn as a degree sign
    return g;
}

const Glyph* glyphFor(char ch) {
    static const std::map<char, Glyph> glyphs = buildGlyphs();
    auto it = glyphs.find(char(std::toupper(static_cast<unsigned char>(ch))));
    return it == glyphs.end() ? nullptr : &it->second;
}

double unitsWidth(const std::string& text) {
    double w = 0;
    for (char ch : text) {
        const Glyph* g = glyphFor(ch);
        w += (g ? g->width : 2.5) + kSpacing;
    }
    return text.empty() ? 0 : w - kSpacing;
}

void strokeText(cairo_t* cr, const std::string& text, double x0, double y0, double scale) {
    double x = x0;
    for (char ch : text) {
        const Glyph* g = glyphFor(ch);
        if (g) {
            for (const Stroke& s : g->strokes) {
                if (s.empty()) continue;
                cairo_move_to(cr, x + s[0].x * scale, y0 + s[0].y * scale);
                for (size_t i = 1; i < s.size(); ++i)
                    cairo_line_to(cr, x + s[i].x * scale, y0 + s[i].y * scale);
            }
        }
        x += ((g ? g->width : 2.5) + kSpacing) * scale;
    }
}

}  // namespace

double textWidth(const std::string& text, double capHeight) {
    return unitsWidth(text) * capHeight / kGlyphHeight;
}

void drawText(cairo_t* cr, const std::string& text, double cx, double cy, double capHeight,
              Rgba color, Rgba halo) {
    double scale = capHeight / kGlyphHeight;
    double x0 = cx - textWidth(text, capHeight) / 2;
    double y0 = cy - capHeight / 2;
    double weight = std::max(1.2, capHeight * 0.2);
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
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
    if (w > maxWidth) capHeight *= maxWidth / w;
    drawText(c.cr, text, cx, cy, capHeight, color, Rgba{1, 1, 1, 0.92});
}

}  // namespace assetgen
