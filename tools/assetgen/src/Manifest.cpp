// Assembles the manifest from the per-folder rows and flattens it for listing.
#include "Manifest.h"

#include <cstdio>
#include <cstdlib>

#include "scenes/PictureSizes.h"

namespace assetgen {

namespace {

// Builds the manifest once, on the first call of manifest(), by letting each asset folder append
// its entries and then filling in the picture sizes from the game's table. manifestRows() flattens
// the result into one list for display and tests. Texture paths are stored relative to their plist
// and resolved here through the plist's folder, kept with its trailing slash.
std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// Every picture at its size in the game's table; a picture the table lacks stops the
// tool, since the game would measure nothing on it.
void takeSizes(Manifest& m) {
    for (Picture& p : m.pictures) {
        const PictureSize* size = findPictureSize(p.path);
        if (!size) {
            std::fprintf(stderr, "assetgen: \"%s\" has no size in scenes/PictureSizes.cpp\n", p.path.c_str());
            std::exit(1);
        }
        p.width = size->width;
        p.height = size->height;
    }
}

Manifest build() {
    Manifest m;
    addTitleAssets(m);
    addMotherCareAssets(m);
    addCheckUpAssets(m);
    addSurgeryAssets(m);
    addNewbornAssets(m);
    addSpaAssets(m);
    addParticleAssets(m);
    addSoundAssets(m);
    addParentsAssets(m);
    // Must come after all the add calls: a picture appended later would keep its size of 0 x 0.
    takeSizes(m);
    return m;
}

}  // namespace

// "a/b.plist" with texture "t.png" gives "a/t.png"; a plist without a folder gives just "t.png".
std::string Sheet::texturePath() const { return folderOf(plistPath) + textureName; }

std::string ParticleEffect::textureFilePath() const {
    // An empty name means the texture is embedded, so the result is empty too and not the bare
    // folder.
    return textureFile.empty() ? "" : folderOf(path) + textureFile;
}

const Manifest& manifest() {
    // A function-local static is initialised once even when threads race for it, and the reference
    // stays good until the program ends.
    static const Manifest m = build();
    return m;
}

// Rows keep the manifest's order: pictures, then each sheet followed by its texture and frames,
// then particles and sounds.
std::vector<ManifestRow> manifestRows(const Manifest& m) {
    std::vector<ManifestRow> rows;
    for (const Picture& p : m.pictures) rows.push_back({RowKind::Picture, p.path, "", p.width, p.height, p.what});
    for (const Sheet& s : m.sheets) {
        rows.push_back({RowKind::SheetPlist, s.plistPath, "", 0, 0, s.what});
        rows.push_back({RowKind::SheetTexture, s.texturePath(), s.plistPath, 0, 0, "texture of " + s.plistPath});
        for (const Frame& f : s.frames)
            rows.push_back({RowKind::Frame, f.name, s.plistPath, s.frameWidth, s.frameHeight, s.what});
    }
    for (const ParticleEffect& p : m.particles) {
        // A size is listed only for an embedded texture; one with its own file shows 0.
        int size = p.textureFile.empty() ? p.embeddedSize : 0;
        rows.push_back({RowKind::Particle, p.path, "", size, size, p.what});
    }
    for (const Sound& s : m.sounds)
        rows.push_back({RowKind::Sound, s.path, "", 0, 0, s.loops ? s.what + " (loops)" : s.what});
    return rows;
}

const char* kindName(RowKind k) {
    switch (k) {
        case RowKind::Picture: return "picture";
        case RowKind::SheetPlist: return "sheet";
        case RowKind::SheetTexture: return "texture";
        case RowKind::Frame: return "frame";
        case RowKind::Particle: return "particle";
        // Sound is the default, so a new kind needs its own case above.
        default: return "sound";
    }
}

}  // namespace assetgen
