// The manifest of the placeholder asset pack: every picture, sheet (with its frames),
// particle definition and sound the game reads, by the exact relative path it uses.
// The rows live as data in the per-folder files under manifest/; this header holds their
// types and the flat listing used by `--list` and the tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "audio/Speech.h"
#include "audio/Synth.h"
#include "draw/Draw.h"
#include "io/ParticleParams.h"

namespace assetgen {

using Painter = std::function<void(const Canvas&)>;

// One PNG file of the pack. Its size is not typed in the row: the manifest takes it from
// the game's own table (scenes/PictureSizes.cpp), which the layouts are measured on.
struct Picture {
    std::string path;
    std::string what;
    Painter paint;
    int width = 0, height = 0;
};

// One named frame of a sheet; every frame of a sheet has the sheet's frame size.
struct Frame {
    std::string name;
    Painter paint;
};

// A frame-list plist and its texture, written side by side (the plist names the texture
// relative to its own folder).
struct Sheet {
    std::string plistPath;
    std::string textureName;
    int frameWidth = 0, frameHeight = 0;
    int columns = 1;
    std::string what;
    std::vector<Frame> frames;
    std::string texturePath() const;
};

// A particle definition. Its texture is either a picture of the pack (`textureFile`,
// relative to the plist's folder) or drawn here and embedded as base64 of gzip'd PNG.
struct ParticleEffect {
    std::string path;
    std::string what;
    ParticleParams params;
    std::string textureFile;
    int embeddedSize = 0;
    Painter embedded;
    std::string textureFilePath() const;
};

// A sound; `.mp3` paths get WAV content too (the engine goes by content, not name).
struct Sound {
    std::string path;
    bool loops = false;
    std::string what;
    std::function<Samples()> synth;
    // The words espeak-ng says in place of the tones when it is on PATH (empty: the
    // sound is always synthesised), and who says them.
    std::string spoken;
    Speaker speaker = Speaker::Mother;
};

struct Manifest {
    std::vector<Picture> pictures;
    std::vector<Sheet> sheets;
    std::vector<ParticleEffect> particles;
    std::vector<Sound> sounds;
};

// The whole manifest, built once.
const Manifest& manifest();

// The rows of each asset folder (manifest/*.cpp).
void addTitleAssets(Manifest& m);
void addParentsAssets(Manifest& m);
void addMotherCareAssets(Manifest& m);
void addCheckUpAssets(Manifest& m);
void addSurgeryAssets(Manifest& m);
void addNewbornAssets(Manifest& m);
void addSpaAssets(Manifest& m);
void addParticleAssets(Manifest& m);
void addSoundAssets(Manifest& m);

// The flat listing: one row per file, plus one per frame (`container` = its sheet).
enum class RowKind { Picture, SheetPlist, SheetTexture, Frame, Particle, Sound };
struct ManifestRow {
    RowKind kind;
    std::string path;
    std::string container;
    int width = 0, height = 0;
    std::string what;
};
std::vector<ManifestRow> manifestRows(const Manifest& m);
const char* kindName(RowKind k);

}  // namespace assetgen
