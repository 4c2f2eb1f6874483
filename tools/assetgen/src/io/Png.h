// PNG output: cairo pictures to RGBA PNG bytes through libpng, with no time stamp or
// other varying chunk, so the same picture always gives the same bytes.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "draw/Draw.h"

namespace assetgen {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// A transparent ARGB picture of the given size with `paint` drawn on it.
template <class PaintFn>
Surface renderSurface(int width, int height, const PaintFn& paint) {
    Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    cairo_t* cr = cairo_create(s.get());
    paint(Canvas{cr, double(width), double(height)});
    cairo_destroy(cr);
    cairo_surface_flush(s.get());
    return s;
}

// Straight-alpha RGBA PNG of an ARGB32 surface; nothing (with the reason) on failure.
std::optional<std::vector<uint8_t>> encodePng(cairo_surface_t* surface, std::string* error);

}  // namespace assetgen
