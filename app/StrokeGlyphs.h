// The game's one built-in lettering, shared by the runtime text of the parents' gate and
// the placeholder-art generator: capitals, digits and a little punctuation, each glyph a
// few polylines on a 4 x 6 grid (x to the right, y down, cap line at 0, baseline at 6),
// meant to be drawn as strokes of even weight. Lower-case letters map to capitals; a
// character it does not know takes a gap of kGapWidth.
#pragma once

#include <string_view>
#include <vector>

namespace strokefont {

struct Point {
    double x = 0, y = 0;
};
using Stroke = std::vector<Point>;

struct Glyph {
    std::vector<Stroke> strokes;
    double width = 4.0;  // grid units
};

// Grid units: the height of a capital, the space between two glyphs, the gap of an
// unknown character.
inline constexpr double kGlyphHeight = 6.0;
inline constexpr double kSpacing = 1.5;
inline constexpr double kGapWidth = 2.5;

// The glyph of `ch`, or null for a character the font does not know.
const Glyph* glyphFor(char ch);

// Width of `text` in grid units, from the left edge of its first glyph to the right edge
// of its last (0 for no text).
double unitsWidth(std::string_view text);

}  // namespace strokefont
