// Picture-less nodes: a filled box, and stroke-font text laid out as one quad per stroke
// segment.
#include "app/DrawnShapes.h"

#include <cmath>

#include "app/StrokeGlyphs.h"
#include "engine/render/DrawList.h"

namespace {

// Turns boxes and stroke text into untextured quads. Text is laid out once, when it is set, into
// four corners per stroke segment in content space; drawing only transforms those corners and
// applies the colour and the node's opacity. A change of opacity or transform therefore needs no
// new layout, while a change of text does.
uint8_t times(uint8_t alpha, uint8_t opacity) { return uint8_t((unsigned(alpha) * opacity + 127) / 255); }

kite::Quad untextured(const std::array<kite::Vec2, 4>& corners, const kite::AffineTransform& toWorld,
                      Colour colour, uint8_t opacity) {
    kite::Quad q;
    for (int i = 0; i < 4; ++i) q.corners[i] = toWorld.apply(corners[size_t(i)]);
    q.r = colour.r;
    q.g = colour.g;
    q.b = colour.b;
    // The product is rounded to the nearest step: alpha 100 at opacity 129 gives (12900 + 127) /
    // 255 = 51, and 255 on either side leaves the other value as it is.
    q.a = times(colour.a, opacity);
    return q;
}

}  // namespace

// --- FilledBox ---------------------------------------------------------------------------

std::unique_ptr<FilledBox> FilledBox::create(kite::Size size, Colour colour) {
    auto box = std::make_unique<FilledBox>();
    box->setContentSize(size);
    box->colour_ = colour;
    return box;
}

void FilledBox::draw(kite::DrawList& out, const kite::AffineTransform& nodeToWorld) const {
    kite::Size s = contentSize();
    if (s.width <= 0 || s.height <= 0) return;
    out.add(untextured({kite::Vec2{0, 0}, {s.width, 0}, {s.width, s.height}, {0, s.height}}, nodeToWorld, colour_,
                       opacity()));
}

// --- StrokeText --------------------------------------------------------------------------

std::unique_ptr<StrokeText> StrokeText::create(const std::string& text, float capHeight, float weight,
                                               Colour colour) {
    auto label = std::make_unique<StrokeText>();
    label->capHeight_ = capHeight;
    label->weight_ = weight;
    label->colour_ = colour;
    // Comes last because the layout reads the cap height and weight set above.
    label->setText(text);
    return label;
}

float StrokeText::widthOf(const std::string& text, float capHeight, float weight) {
    // The weight is added once: half of it stands out at each end of the line.
    return float(strokefont::unitsWidth(text)) * capHeight / float(strokefont::kGlyphHeight) + weight;
}

void StrokeText::setText(const std::string& text) {
    text_ = text;
    layOut();
}

void StrokeText::layOut() {
    segments_.clear();
    const float scale = capHeight_ / float(strokefont::kGlyphHeight);
    const float half = weight_ / 2;
    setContentSize({widthOf(text_, capHeight_, weight_), capHeight_ + weight_});
    // Glyph grids run y down from the cap line; content space runs y up from the bottom.
    auto place = [&](float advance, const strokefont::Point& p) {
        // The half-weight offset keeps strokes on the outer edge inside the content box. A point
        // with y 0 lands at half + capHeight_, one with y kGlyphHeight at half.
        return kite::Vec2{half + advance + float(p.x) * scale, half + (float(strokefont::kGlyphHeight) - float(p.y)) * scale};
    };
    float advance = 0;
    for (char ch : text_) {
        const strokefont::Glyph* glyph = strokefont::glyphFor(ch);
        if (glyph) {
            for (const strokefont::Stroke& stroke : glyph->strokes) {
                // Written as i + 1 < size so an empty stroke can't wrap the unsigned count; a
                // stroke of one point yields no segment, so a dot needs two points.
                for (size_t i = 0; i + 1 < stroke.size(); ++i) {
                    kite::Vec2 a = place(advance, stroke[i]), b = place(advance, stroke[i + 1]);
                    kite::Vec2 along = b - a;
                    float length = along.length();
                    // A dot is a segment of (almost) no length: a square of the weight.
                    kite::Vec2 d = length > 1e-4f ? along * (1 / length) : kite::Vec2{1, 0};
                    // The direction turned a quarter left, so a segment running right has its
                    // normal pointing up.
                    kite::Vec2 n{-d.y, d.x};
                    // Square ends half a weight long close the joints between segments.
                    kite::Vec2 from = a - d * half, to = b + d * half;
                    // Same corner order as the filled box for a segment running right: bottom
                    // left, bottom right, top right, top left. A dot at (10, 10) with weight 4
                    // becomes the square from 8 to 12 on both axes.
                    segments_.push_back({from - n * half, to - n * half, to + n * half, from + n * half});
                }
            }
        }
        // Advances for unknown characters too, which is what leaves their gap.
        advance += float((glyph ? glyph->width : strokefont::kGapWidth) + strokefont::kSpacing) * scale;
    }
}

void StrokeText::draw(kite::DrawList& out, const kite::AffineTransform& nodeToWorld) const {
    for (const Corners& corners : segments_) out.add(untextured(corners, nodeToWorld, colour_, opacity()));
}
