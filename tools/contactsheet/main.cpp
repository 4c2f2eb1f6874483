// `contactsheet SHOTS_DIR OUT.png [--columns N]`: every PNG of a folder of screenshots,
// in file-name order, as one picture of captioned thumbnails. The caption is the file
// name without its extension, dashes and underscores read as spaces ("07-checkup-drip"
// -> "07 checkup drip"). It draws with the asset generator's cairo helpers and stroke
// lettering, so it needs no fonts on the machine.
#include <cairo.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "draw/Draw.h"
#include "draw/StrokeFont.h"
#include "io/Png.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// The box each picture is fitted into, not a forced size. A 640 x 960 picture fills it exactly, at
// scale 0.28125.
constexpr int kThumbWidth = 180, kThumbHeight = 270;
constexpr int kGap = 14, kCaptionHeight = 30;
constexpr double kCaptionCap = 11;

// An empty reason means help was asked for: the text goes to stdout and the exit code is 0.
// Otherwise it is 2, which keeps 1 for failures while making the sheet.
int usage(const std::string& why) {
    if (!why.empty()) std::fprintf(stderr, "contactsheet: %s\n", why.c_str());
    std::fprintf(why.empty() ? stdout : stderr, "usage: contactsheet SHOTS_DIR OUT.png [--columns N]\n");
    return why.empty() ? 0 : 2;
}

std::string captionOf(const fs::path& file) {
    std::string caption = file.stem().string();
    std::replace(caption.begin(), caption.end(), '-', ' ');
    std::replace(caption.begin(), caption.end(), '_', ' ');
    return caption;
}

// The path travels with its picture because unreadable files are skipped, so indexes into the file
// list and the shot list can differ.
struct Shot {
    fs::path file;
    Surface picture;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) return usage("");
    int columns = 6;
    std::vector<std::string> paths;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--columns") {
            if (i + 1 >= args.size()) return usage("--columns needs a number");
            const std::string& v = args[++i];
            // Parsing stops at the first non-digit, so "6x" is caught by the end check, an
            // overflowing number by the error code, and "-3" by the range.
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), columns);
            if (ec != std::errc() || end != v.data() + v.size() || columns < 1 || columns > 40)
                return usage("--columns: \"" + v + "\" is not a number from 1 to 40");
        } else {
            // A misspelled option lands here too and is caught by the count below: "--column 4"
            // makes four paths with the two real ones.
            paths.push_back(args[i]);
        }
    }
    if (paths.size() != 2) return usage("expected SHOTS_DIR and OUT.png");
    const fs::path dir = paths[0], out = paths[1];

    std::error_code ec;
    std::vector<fs::path> files;
    // The extension match is case-sensitive, so ".PNG" is passed over. Leaving out the output path
    // keeps an earlier sheet in the same folder from becoming a thumbnail.
    for (const fs::directory_entry& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".png" && e.path() != out) files.push_back(e.path());
    if (ec) {
        std::fprintf(stderr, "contactsheet: cannot read %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    if (files.empty()) {
        std::fprintf(stderr, "contactsheet: no PNG pictures in %s\n", dir.c_str());
        return 1;
    }
    // Directory order is unspecified. The sort compares text, so "10-x" precedes "2-x" unless
    // numbers are zero-padded.
    std::sort(files.begin(), files.end());

    std::vector<Shot> shots;
    for (const fs::path& f : files) {
        Surface picture(cairo_image_surface_create_from_png(f.c_str()));
        // On failure cairo returns a surface in an error state rather than null, so the status
        // must be asked.
        if (cairo_surface_status(picture.get()) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "contactsheet: %s is not a readable PNG; left out\n", f.c_str());
            continue;
        }
        shots.push_back({f, std::move(picture)});
    }
    if (shots.empty()) return 1;

    // Capping at the shot count avoids blank columns. Rows round up: 13 shots in 6 columns give
    // (13 + 5) / 6 = 3.
    const int cols = std::min(columns, int(shots.size()));
    const int rows = (int(shots.size()) + cols - 1) / cols;
    const int cellW = kThumbWidth + kGap, cellH = kThumbHeight + kCaptionHeight + kGap;
    // Each cell includes the gap to its right and below; the extra gap supplies the left and top
    // margins. Six columns make 6 * 194 + 14 = 1178 pixels.
    Surface sheet = renderSurface(cols * cellW + kGap, rows * cellH + kGap, [&](const Canvas& c) {
        cairo_rectangle(c.cr, 0, 0, c.w, c.h);
        paint(c.cr, flat(rgb(0x2b2238)));
        for (size_t i = 0; i < shots.size(); ++i) {
            const double x0 = kGap + double(i % cols) * cellW, y0 = kGap + double(i / cols) * cellH;
            cairo_surface_t* pic = shots[i].picture.get();
            const double w = cairo_image_surface_get_width(pic), h = cairo_image_surface_get_height(pic);
            // The smaller ratio keeps the whole picture visible: 1920 x 1080 gets 0.09375,
            // becoming 180 x 101.25, centred in the box.
            const double scale = std::min(kThumbWidth / w, kThumbHeight / h);
            cairo_save(c.cr);
            cairo_translate(c.cr, x0 + (kThumbWidth - w * scale) / 2, y0 + (kThumbHeight - h * scale) / 2);
            cairo_scale(c.cr, scale, scale);
            cairo_set_source_surface(c.cr, pic, 0, 0);
            // The filter belongs to the pattern created by setting the source, so it must follow
            // that call.
            cairo_pattern_set_filter(cairo_get_source(c.cr), CAIRO_FILTER_GOOD);
            cairo_paint(c.cr);
            cairo_restore(c.cr);
            const std::string caption = captionOf(shots[i].file);
            // Long captions shrink to fit, short ones stay at full size: a width of 352 gives 11 *
            // 176 / 352 = 5.5. The floor of 1 prevents division by zero.
            const double cap = std::min(kCaptionCap, kCaptionCap * (kThumbWidth - 4) /
                                                          std::max(1.0, textWidth(caption, kCaptionCap)));
            drawText(c.cr, caption, x0 + kThumbWidth / 2.0, y0 + kThumbHeight + kCaptionHeight / 2.0, cap,
                     rgb(0xfdf6e3), Rgba{0, 0, 0, 0});
        }
    });
    std::string error;
    auto png = encodePng(sheet.get(), &error);
    if (!png) {
        std::fprintf(stderr, "contactsheet: %s\n", error.c_str());
        return 1;
    }
    // Written whole under a temporary name first, so a failed write leaves no half picture.
    const fs::path temporary = out.string() + ".part";
    {
        // The enclosing block closes the stream before the rename below.
        std::ofstream file(temporary, std::ios::binary);
        file.write(reinterpret_cast<const char*>(png->data()), std::streamsize(png->size()));
        if (!file) {
            std::fprintf(stderr, "contactsheet: cannot write %s\n", out.c_str());
            fs::remove(temporary, ec);
            return 1;
        }
    }
    fs::rename(temporary, out, ec);
    if (ec) {
        std::fprintf(stderr, "contactsheet: cannot write %s: %s\n", out.c_str(), ec.message().c_str());
        // Removal reuses the error code, so it must come after the message that prints it.
        fs::remove(temporary, ec);
        return 1;
    }
    std::printf("contactsheet: %zu shots in %s\n", shots.size(), out.c_str());
    return 0;
}
