// Renders and writes the pack: pictures and sheet textures as PNG, frame lists and
// particle definitions as XML plists, sounds as WAV. Also the contact sheet.
#include "Pack.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#include "audio/Speech.h"
#include "draw/StrokeFont.h"
#include "io/Encoding.h"
#include "io/Plist.h"
#include "io/Png.h"
#include "io/Wav.h"

namespace assetgen {

namespace {

namespace fs = std::filesystem;

// Turns each manifest entry into a job that renders it in memory, encodes it and writes its file,
// and runs these jobs on several threads. Jobs share only the statistics and the job queue, each
// behind its own lock. The contact sheet is separate: it repaints everything as labelled
// thumbnails on one surface, on the calling thread. Failures travel as a false result with a
// message in the `error` string.
constexpr int kSheetPadding = 2;

// Creates missing parent folders and replaces an existing file. `error` must not be null here; the
// public functions see to that.
bool writeFile(const fs::path& file, const std::string& bytes, std::string* error) {
    std::error_code ec;
    if (!file.parent_path().empty()) fs::create_directories(file.parent_path(), ec);
    if (ec) {
        *error = "cannot create folder " + file.parent_path().string() + ": " + ec.message();
        return false;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        *error = "cannot write " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // Closing flushes the buffer, so a full disk may show up only now; the check has to follow the
    // close.
    out.close();
    if (!out) {
        *error = "cannot write " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool writeBytes(const fs::path& file, const std::vector<uint8_t>& bytes, std::string* error) {
    return writeFile(file, std::string(bytes.begin(), bytes.end()), error);
}

Surface renderPicture(const Picture& p) { return renderSurface(p.width, p.height, p.paint); }

// The rectangles are in the order of the sheet's frames, and renderSheet() relies on the shared
// index.
struct SheetLayout {
    int width = 0, height = 0;
    std::vector<FrameRect> rects;
};

// Lays the frames out row by row with 2 px around each. Five frames of 100 x 80 in 3 columns make
// 2 rows and a 308 x 166 texture; the frame with index 4 falls in column 1, row 1, at (104, 84).
SheetLayout layoutSheet(const Sheet& s) {
    SheetLayout l;
    // No more columns than frames, so a short sheet has no empty ones, and at least one, so the
    // division below is defined even for a sheet without frames.
    int cols = std::max(1, std::min(s.columns, int(s.frames.size())));
    int rows = (int(s.frames.size()) + cols - 1) / cols;
    l.width = kSheetPadding + cols * (s.frameWidth + kSheetPadding);
    l.height = kSheetPadding + rows * (s.frameHeight + kSheetPadding);
    for (size_t i = 0; i < s.frames.size(); ++i) {
        int col = int(i) % cols, row = int(i) / cols;
        l.rects.push_back({s.frames[i].name, kSheetPadding + col * (s.frameWidth + kSheetPadding),
                           kSheetPadding + row * (s.frameHeight + kSheetPadding), s.frameWidth, s.frameHeight});
    }
    return l;
}

Surface renderSheet(const Sheet& s, const SheetLayout& l) {
    return renderSurface(l.width, l.height, [&](const Canvas& c) {
        for (size_t i = 0; i < s.frames.size(); ++i) {
            const FrameRect& r = l.rects[i];
            // Clip and origin are set per frame and undone afterwards. Without the restore, the
            // next frame would be clipped to the overlap with this one, which is empty.
            cairo_save(c.cr);
            cairo_rectangle(c.cr, r.x, r.y, r.w, r.h);
            cairo_clip(c.cr);
            // Moves the origin after clipping, so the rectangle above is in sheet coordinates
            // while the painter draws from (0, 0) as if the frame were a picture of its own.
            cairo_translate(c.cr, r.x, r.y);
            s.frames[i].paint(Canvas{c.cr, double(r.w), double(r.h)});
            cairo_restore(c.cr);
        }
    });
}

// The spoken words when asked for and espeak-ng manages, else the tones. `why` says
// why a word sound could not be spoken (empty when it was, or was never to be).
Samples soundSamples(const Sound& s, const PackOptions& options, bool* spoken, std::string* why) {
    *spoken = false;
    // The availability test comes last, so it is made only for a sound that has words and when
    // speech is wanted. Where speech is not tried, `why` stays empty and the sound is not counted
    // as unspoken.
    if (options.speak && !s.spoken.empty() && speechAvailable()) {
        if (auto words = speak(s.spoken, s.speaker, why)) {
            normalize(*words, 0.8);
            fadeEnds(*words, 0.002, 0.01);
            *spoken = true;
            return *words;
        }
    }
    // Also reached when speaking failed: the pack still gets its sound, and `why` carries the
    // reason to the statistics.
    return s.synth();
}

// Runs the jobs on a few threads; each job writes its own file, so the order of work
// never changes the bytes. The first error wins.
bool runJobs(const std::vector<std::function<bool(std::string*)>>& jobs, std::string* error) {
    // Guards `next`, `failed` and `*error`, which all workers share.
    std::mutex lock;
    size_t next = 0;
    bool failed = false;
    auto worker = [&] {
        for (;;) {
            size_t i;
            {
                std::lock_guard<std::mutex> g(lock);
                // After a failure no new job is started, but those already running finish, so some
                // files may exist although the run failed.
                if (failed || next >= jobs.size()) return;
                i = next++;
            }
            std::string why;
            // Runs outside the lock, otherwise the jobs would follow one another. Each has its own
            // message string.
            if (!jobs[i](&why)) {
                std::lock_guard<std::mutex> g(lock);
                if (!failed) *error = why;
                failed = true;
            }
        }
    };
    // hardware_concurrency() may return 0 when it cannot tell; the clamp still gives one thread,
    // and at most eight.
    unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < n; ++t) threads.emplace_back(worker);
    // All workers must end before the locals they refer to go away.
    for (std::thread& t : threads) t.join();
    return !failed;
}

}  // namespace

bool writePack(const Manifest& m, const fs::path& outDir, const PackOptions& options, PackStats* stats,
               std::string* error) {
    // Stands in for a null `error`, so the code below can write a message without testing.
    std::string ignored;
    if (!error) error = &ignored;
    std::error_code ec;
    fs::create_directories(outDir, ec);
    // The second test catches a path that already exists but is not a folder.
    if (ec || !fs::is_directory(outDir)) {
        *error = "cannot create folder " + outDir.string() + ": " + (ec ? ec.message() : "not a folder");
        return false;
    }
    std::mutex statsLock;
    PackStats counted;
    // Called from inside jobs, hence on several threads at once, so it takes a lock of its own.
    auto count = [&](int files, int spoken, const std::string& speechError = "") {
        std::lock_guard<std::mutex> g(statsLock);
        counted.files += files;
        counted.spokenWords += spoken;
        if (!speechError.empty()) {
            // Counts each word sound that could not be spoken but keeps only the first reason.
            if (counted.unspokenWords++ == 0) counted.speechError = speechError;
        }
    };

    // Each job holds a reference to its manifest entry, not a copy, so the manifest must stay
    // unchanged until runJobs() returns.
    std::vector<std::function<bool(std::string*)>> jobs;
    for (const Picture& p : m.pictures)
        jobs.push_back([&, &p = p](std::string* why) {
            Surface s = renderPicture(p);
            auto png = encodePng(s.get(), why);
            if (!png) return false;
            count(1, 0);
            return writeBytes(outDir / p.path, *png, why);
        });
    for (const Sheet& sh : m.sheets)
        jobs.push_back([&, &sh = sh](std::string* why) {
            // One layout serves both the texture and the plist, so the listed rectangles match the
            // drawn pixels.
            SheetLayout l = layoutSheet(sh);
            Surface s = renderSheet(sh, l);
            auto png = encodePng(s.get(), why);
            if (!png || !writeBytes(outDir / sh.texturePath(), *png, why)) return false;
            // Two files: the texture and the frame list.
            count(2, 0);
            return writeFile(outDir / sh.plistPath, frameListPlist(l.rects, l.width, l.height, sh.textureName), why);
        });
    for (const ParticleEffect& p : m.particles)
        jobs.push_back([&, &p = p](std::string* why) {
            std::string data;
            // An embedded texture is encoded as PNG, then gzip, then base64; with a texture file
            // `data` stays empty and the plist gets the file name.
            if (p.textureFile.empty()) {
                Surface s = renderSurface(p.embeddedSize, p.embeddedSize, p.embedded);
                auto png = encodePng(s.get(), why);
                if (!png) return false;
                auto packed = gzip(*png, why);
                if (!packed) return false;
                data = base64(*packed);
            }
            count(1, 0);
            return writeFile(outDir / p.path, particlePlist(p.params, p.textureFile, data), why);
        });
    for (const Sound& snd : m.sounds)
        jobs.push_back([&, &snd = snd](std::string* why) {
            bool spoken = false;
            std::string speechError;
            Samples samples = soundSamples(snd, options, &spoken, &speechError);
            count(1, spoken ? 1 : 0, speechError);
            return writeBytes(outDir / snd.path, encodeWav(samples), why);
        });
    bool ok = runJobs(jobs, error);
    // Filled in even when a job failed, so the numbers describe a full pack only if the result is
    // true.
    if (stats) *stats = counted;
    return ok;
}

bool writeContactSheet(const Manifest& m, const fs::path& file, std::string* error) {
    std::string ignored;
    if (!error) error = &ignored;
    struct Tile {
        std::string name, folder;
        int w, h;
        std::function<void(const Canvas&)> paint;
    };
    std::vector<Tile> tiles;
    // "spa scene/soap.png" gives the folder "spa scene" and the name "soap.png".
    auto split = [](const std::string& path, std::string* folder) {
        size_t slash = path.rfind('/');
        *folder = slash == std::string::npos ? "(top level)" : path.substr(0, slash);
        return slash == std::string::npos ? path : path.substr(slash + 1);
    };
    for (const Picture& p : m.pictures) {
        std::string folder, name = split(p.path, &folder);
        tiles.push_back({name, folder, p.width, p.height, p.paint});
    }
    for (const Sheet& s : m.sheets)
        for (const Frame& f : s.frames) {
            std::string folder;
            // Only the folder is needed; the tile is named after its frame.
            split(s.plistPath, &folder);
            tiles.push_back({f.name, folder + " (sheet)", s.frameWidth, s.frameHeight, f.paint});
        }
    for (const ParticleEffect& p : m.particles)
        if (p.textureFile.empty()) {
            std::string folder, name = split(p.path, &folder);
            tiles.push_back({name + " texture", folder, p.embeddedSize, p.embeddedSize, p.embedded});
        }

    const int cols = 12, cell = 150, thumb = 136, labelHeight = 34;
    // Rounds up: 25 tiles need 3 rows of 12.
    const int rows = int(tiles.size() + cols - 1) / cols;
    Surface sheet = renderSurface(cols * cell, rows * (cell + labelHeight), [&](const Canvas& c) {
        cairo_rectangle(c.cr, 0, 0, c.w, c.h);
        paint(c.cr, flat(rgb(0xf4f1f8)));
        for (size_t i = 0; i < tiles.size(); ++i) {
            const Tile& t = tiles[i];
            // Centres the thumbnail in its cell, leaving 7 px on each side.
            double x0 = double(i % cols) * cell + (cell - thumb) / 2.0;
            double y0 = double(i / cols) * (cell + labelHeight) + 6;
            // A checkerboard shows what is transparent.
            for (int cy = 0; cy < thumb; cy += 8)
                for (int cx = 0; cx < thumb; cx += 8) {
                    cairo_rectangle(c.cr, x0 + cx, y0 + cy, 8, 8);
                    paint(c.cr, flat(((cx + cy) / 8) % 2 ? rgb(0xe2e2e2) : rgb(0xffffff)));
                }
            Surface pic = renderSurface(t.w, t.h, t.paint);
            // Fits the longer side into 136 px but enlarges at most four times: a 640 x 960
            // picture shrinks to about 91 x 136, while a 16 x 16 one grows to 64 x 64 and no
            // further.
            double scale = std::min({double(thumb) / t.w, double(thumb) / t.h, 4.0});
            double dx = x0 + (thumb - t.w * scale) / 2, dy = y0 + (thumb - t.h * scale) / 2;
            // The scale must not leak into the frame and labels drawn next.
            cairo_save(c.cr);
            cairo_translate(c.cr, dx, dy);
            cairo_scale(c.cr, scale, scale);
            cairo_set_source_surface(c.cr, pic.get(), 0, 0);
            // The filter belongs to the current source pattern, so it has to be set after the
            // source.
            cairo_pattern_set_filter(cairo_get_source(c.cr), CAIRO_FILTER_GOOD);
            cairo_paint(c.cr);
            cairo_restore(c.cr);
            cairo_rectangle(c.cr, x0, y0, thumb, thumb);
            paint(c.cr, outlineOnly(rgb(0x9e9e9e), 1));
            double cx = x0 + thumb / 2.0;
            // A name wider than the cell less 6 px is drawn smaller in proportion: one measuring
            // 288 px at size 8 is drawn at size 4. The lower bound of 1 avoids dividing by zero
            // for an empty name.
            drawText(c.cr, t.name, cx, y0 + thumb + 9, std::min(8.0, 8.0 * (cell - 6) / std::max(1.0, textWidth(t.name, 8))),
                     rgb(0x222222), Rgba{0, 0, 0, 0});
            std::string sub = t.folder + "  " + std::to_string(t.w) + "X" + std::to_string(t.h);
            drawText(c.cr, sub, cx, y0 + thumb + 22, std::min(6.0, 6.0 * (cell - 6) / std::max(1.0, textWidth(sub, 6))),
                     rgb(0x6a5a7a), Rgba{0, 0, 0, 0});
        }
    });
    auto png = encodePng(sheet.get(), error);
    if (!png) return false;
    return writeBytes(file, *png, error);
}

}  // namespace assetgen
