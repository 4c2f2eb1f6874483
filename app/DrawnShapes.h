// Nodes that draw themselves without any picture, so they look the same whatever asset
// pack is in use: a filled box and a line of stroke-font text. Both draw untextured
// quads in one colour (the renderers fill a quad without a texture in plain white, tinted).
// Content sizes are in design points; the anchor stays at the centre.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

struct Colour {
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

// A rectangle of its content size, filled with one colour (times the node's opacity).
class FilledBox : public kite::Node {
public:
    static std::unique_ptr<FilledBox> create(kite::Size size, Colour colour);
    Colour colour() const { return colour_; }
    void setColour(Colour c) { colour_ = c; }

protected:
    void draw(kite::DrawList& out, const kite::AffineTransform& nodeToWorld) const override;

private:
    Colour colour_;
};

// One line of text in the shared stroke font: capitals `capHeight` points tall, strokes
// `weight` points wide with square ends. The content size is the text's width by the
// cap height, grown by the weight on every side, since strokes stand out by half their
// weight. Lower case shows as capitals; unknown characters leave a gap.
class StrokeText : public kite::Node {
public:
    static std::unique_ptr<StrokeText> create(const std::string& text, float capHeight, float weight,
                                              Colour colour);
    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    // The width the text would take at `capHeight`, strokes included (for fitting).
    static float widthOf(const std::string& text, float capHeight, float weight);
    int segmentCount() const { return int(segments_.size()); }

protected:
    void draw(kite::DrawList& out, const kite::AffineTransform& nodeToWorld) const override;

private:
    // Quad corners of each stroke segment in content space, worked out when the text is set.
    using Corners = std::array<kite::Vec2, 4>;
    void layOut();

    std::string text_;
    float capHeight_ = 0, weight_ = 0;
    Colour colour_;
    std::vector<Corners> segments_;
};
