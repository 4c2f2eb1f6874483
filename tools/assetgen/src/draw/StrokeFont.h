// A small built-in stroke font for the labels on the placeholder art. It draws capitals,
// digits and a little punctuation as rounded strokes, so the pictures come out the same
// on every machine whatever fonts are installed. Lower-case letters draw as capitals;
// characters it does not know draw as a gap.
#pragma once

#include <string>

#include "draw/Draw.h"

namespace assetgen {

// Width in pixels of `text` at a cap height of `capHeight` pixels.
double textWidth(const std::string& text, double capHeight);

// Draws `text` centred on (cx, cy) with a `halo` stroke behind the letters (a sticker
// look that stays readable on any background); a transparent halo is skipped.
void drawText(cairo_t* cr, const std::string& text, double cx, double cy, double capHeight,
              Rgba color, Rgba halo);

// The usual small label: dark letters on a white halo, shrunk to fit `maxWidth`.
void label(const Canvas& c, const std::string& text, double cx, double cy, double capHeight,
           double maxWidth = 0, Rgba color = rgb(0x3b2a4a));

}  // namespace assetgen
