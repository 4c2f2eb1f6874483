// PNG encoding with libpng: cairo's premultiplied ARGB is turned into straight RGBA.
#include "io/Png.h"

#include <png.h>

#include <csetjmp>

namespace assetgen {

namespace {

// The state libpng hands back to the write callback. It only borrows the vector, which encodePng
// owns and keeps alive until writing ends.
struct PngSink {
    std::vector<uint8_t>* out;
};

void writeToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    sink->out->insert(sink->out->end(), data, data + length);
}

// There is nothing to flush in memory. Passing null instead would select libpng's default flush,
// which treats the io pointer as a FILE.
void noFlush(png_structp) {}

std::vector<uint8_t> straightRgba(cairo_surface_t* surface) {
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        // Rows are found by stride, which may be larger than w * 4. Reading whole 32-bit pixels
        // lets the shifts below work on either byte order.
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < w; ++x) {
            uint32_t p = row[x];
            uint32_t a = p >> 24, r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            uint8_t* o = &rgba[(size_t(y) * w + x) * 4];
            // Fully transparent pixels carry no colour, and the division below would be by zero.
            if (a == 0) {
                o[0] = o[1] = o[2] = o[3] = 0;
            } else {
                // Undoes the premultiplication, with a / 2 added to round to nearest: r = 64 at a
                // = 128 gives (16320 + 64) / 128 = 128.
                o[0] = uint8_t((r * 255 + a / 2) / a);
                o[1] = uint8_t((g * 255 + a / 2) / a);
                o[2] = uint8_t((b * 255 + a / 2) / a);
                o[3] = uint8_t(a);
            }
        }
    }
    return rgba;
}

}  // namespace

std::optional<std::vector<uint8_t>> encodePng(cairo_surface_t* surface, std::string* error) {
    // straightRgba reads four-byte pixels straight from the surface memory, so a failed surface or
    // another format has to be turned away first.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
        if (error) *error = "not an ARGB32 picture";
        return std::nullopt;
    }
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    // These vectors are created before setjmp, so an error jump does not skip their destructors.
    std::vector<uint8_t> rgba = straightRgba(surface);
    std::vector<uint8_t> out;
    PngSink sink{&out};

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        // Covers both failures: png itself is null, or png exists and only info is null.
        png_destroy_write_struct(&png, &info);
        if (error) *error = "libpng: out of memory";
        return std::nullopt;
    }
    // With no error handler installed, libpng reports a fatal error by jumping back here, so this
    // must precede the calls that write.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        if (error) *error = "libpng: encoding failed";
        return std::nullopt;
    }
    png_set_write_fn(png, &sink, writeToVector, noFlush);
    png_set_compression_level(png, 6);
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Rows are passed top first, each w * 4 bytes into the tightly packed buffer.
    for (int y = 0; y < h; ++y) png_write_row(png, &rgba[size_t(y) * w * 4]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace assetgen
