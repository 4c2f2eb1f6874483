// The generated asset pack, file by file: every manifest row is written and readable by
// independent readers, sheets and particle definitions are complete, sounds are valid
// WAV and loop cleanly, the word sounds are spoken (or tones without espeak-ng), and
// generating twice gives the same bytes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>

#include "Manifest.h"
#include "PackReaders.h"
#include "scenes/PictureSizes.h"

namespace {

namespace fs = std::filesystem;
using namespace assetgen;
using namespace packtest;

// A scratch folder removed when the test program ends.
class Scratch {
public:
    Scratch() : dir_(fs::temp_directory_path() / ("assetgen-test-" + std::to_string(getpid()))) {
        fs::create_directories(dir_);
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    const fs::path& dir() const { return dir_; }

private:
    fs::path dir_;
};

const Scratch& scratch() {
    static Scratch s;
    return s;
}

struct Generated {
    fs::path dir;
    std::string output;
};

// Runs the generator into scratch/`name`; `before` goes in front of the command (an
// environment setting), `options` after the program.
Generated generateWith(const std::string& name, const std::string& before = "", const std::string& options = "") {
    fs::path out = scratch().dir() / name;
    RunResult r = run(before + quote(ASSETGEN_EXE) + " " + options + " " + quote(out.string()));
    EXPECT_EQ(r.status, 0) << r.output;
    return {out, r.output};
}

fs::path generate(const std::string& name) { return generateWith(name).dir; }

// The pack every test reads, generated once per test program.
const Generated& defaultPack() {
    static const Generated p = generateWith("pack");
    return p;
}
const fs::path& pack() { return defaultPack().dir; }

// The pack with every sound synthesised, as on a machine without espeak-ng.
const fs::path& tonesPack() {
    static const fs::path p = generateWith("tones", "", "--tones").dir;
    return p;
}

std::vector<uint8_t> bytesOf(const fs::path& file) {
    auto b = readFile(file);
    return b ? *b : std::vector<uint8_t>{};
}

std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

TEST(AssetManifest, NoTwoRowsShareAPathAndFrameNamesAreUniqueAcrossSheets) {
    std::set<std::string> files, frames;
    for (const ManifestRow& r : manifestRows(manifest())) {
        // Sprite frames share one cache keyed by name, so a name may appear in one sheet only.
        auto& seen = r.kind == RowKind::Frame ? frames : files;
        EXPECT_TRUE(seen.insert(r.path).second) << "two rows for " << r.path;
    }
}

// The pictures take their sizes from the game's table: a row there that names no
// picture of the manifest is a size nothing is drawn at.
TEST(AssetManifest, EverySizeRowOfTheGamesTableIsAPictureOfThePack) {
    std::set<std::string> pictures;
    for (const Picture& p : manifest().pictures) pictures.insert(p.path);
    std::set<std::string> rows;
    for (const PictureSize& row : pictureSizes()) {
        EXPECT_TRUE(rows.insert(row.path).second) << "two size rows for " << row.path;
        EXPECT_TRUE(pictures.count(row.path)) << row.path << " has a size but is no picture of the pack";
    }
    EXPECT_EQ(rows.size(), pictures.size());
}

TEST(AssetPack, EveryManifestFileIsWritten) {
    for (const ManifestRow& r : manifestRows(manifest())) {
        if (r.kind == RowKind::Frame) continue;  // checked inside their sheets
        fs::path file = pack() / r.path;
        ASSERT_TRUE(fs::is_regular_file(file)) << r.path;
        EXPECT_GT(fs::file_size(file), 0u) << r.path;
    }
}

TEST(AssetPack, EveryPictureDecodesAtItsStatedSize) {
    for (const Picture& p : manifest().pictures) {
        std::string why;
        auto png = decodePng(bytesOf(pack() / p.path), &why);
        ASSERT_TRUE(png) << p.path << ": " << why;
        EXPECT_TRUE(png->rgba) << p.path;
        EXPECT_EQ(png->width, p.width) << p.path;
        EXPECT_EQ(png->height, p.height) << p.path;
    }
}

TEST(AssetPack, EverySheetListsItsFramesInsideItsTexture) {
    for (const Sheet& s : manifest().sheets) {
        SCOPED_TRACE(s.plistPath);
        std::string why;
        auto plist = parsePlist(bytesOf(pack() / s.plistPath), &why);
        ASSERT_TRUE(plist) << why;
        ASSERT_TRUE(plist->dicts.count("metadata") && plist->dicts.count("frames"));
        const PlistDict& meta = plist->dicts.at("metadata");
        EXPECT_EQ(meta.values.at("format"), "2");
        auto texture = decodePng(bytesOf(pack() / (folderOf(s.plistPath) + meta.values.at("textureFileName"))), &why);
        ASSERT_TRUE(texture) << why;
        EXPECT_EQ(meta.values.at("size"), "{" + std::to_string(texture->width) + "," + std::to_string(texture->height) + "}");

        const auto& frames = plist->dicts.at("frames").dicts;
        EXPECT_EQ(frames.size(), s.frames.size());
        for (const Frame& f : s.frames) {
            ASSERT_TRUE(frames.count(f.name)) << "missing frame " << f.name;
            const PlistDict& d = frames.at(f.name);
            auto rect = parseRect(d.values.at("frame"));
            ASSERT_TRUE(rect) << f.name;
            int x = (*rect)[0], y = (*rect)[1], w = (*rect)[2], h = (*rect)[3];
            EXPECT_EQ(w, s.frameWidth) << f.name;
            EXPECT_EQ(h, s.frameHeight) << f.name;
            EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= texture->width && y + h <= texture->height)
                << f.name << " at " << d.values.at("frame") << " outside " << texture->width << "x" << texture->height;
            EXPECT_EQ(d.values.at("rotated"), "false") << f.name;
            EXPECT_EQ(d.values.at("sourceSize"), "{" + std::to_string(w) + "," + std::to_string(h) + "}") << f.name;
        }
    }
}

TEST(AssetPack, EveryParticleDefinitionHasTheKeysAndATexture) {
    static const char* kRequired[] = {
        "maxParticles", "angle", "angleVariance", "duration", "blendFuncSource", "blendFuncDestination",
        "startColorRed", "startColorGreen", "startColorBlue", "startColorAlpha", "startColorVarianceRed",
        "startColorVarianceGreen", "startColorVarianceBlue", "startColorVarianceAlpha", "finishColorRed",
        "finishColorGreen", "finishColorBlue", "finishColorAlpha", "finishColorVarianceRed",
        "finishColorVarianceGreen", "finishColorVarianceBlue", "finishColorVarianceAlpha", "startParticleSize",
        "startParticleSizeVariance", "finishParticleSize", "finishParticleSizeVariance", "sourcePositionx",
        "sourcePositiony", "sourcePositionVariancex", "sourcePositionVariancey", "speed", "speedVariance",
        "gravityx", "gravityy", "radialAcceleration", "radialAccelVariance", "tangentialAcceleration",
        "tangentialAccelVariance", "emitterType", "maxRadius", "minRadius", "rotatePerSecond",
        "particleLifespan", "particleLifespanVariance", "rotationStart", "rotationStartVariance", "rotationEnd",
        "rotationEndVariance", "textureFileName", "textureImageData"};
    int embedded = 0, fromFile = 0;
    for (const ParticleEffect& p : manifest().particles) {
        SCOPED_TRACE(p.path);
        std::string why;
        auto plist = parsePlist(bytesOf(pack() / p.path), &why);
        ASSERT_TRUE(plist) << why;
        for (const char* key : kRequired) EXPECT_TRUE(plist->values.count(key)) << "no key " << key;
        // Scenes set the life to 0 and rely on the variance to show anything.
        EXPECT_GT(std::stod(plist->values["particleLifespanVariance"]), 0.0);
        EXPECT_GT(std::stoi(plist->values["maxParticles"]), 0);

        std::vector<uint8_t> png;
        if (!plist->values["textureImageData"].empty()) {
            auto packed = base64Decode(plist->values["textureImageData"]);
            ASSERT_TRUE(packed) << "textureImageData is not base64";
            auto unpacked = gunzip(*packed);
            ASSERT_TRUE(unpacked) << "textureImageData is not gzip";
            png = *unpacked;
            ++embedded;
        } else {
            ASSERT_FALSE(plist->values["textureFileName"].empty()) << "no texture at all";
            png = bytesOf(pack() / (folderOf(p.path) + plist->values["textureFileName"]));
            ++fromFile;
        }
        auto texture = decodePng(png, &why);
        ASSERT_TRUE(texture) << why;
        EXPECT_GT(texture->width, 0);
    }
    // Both ways of giving a particle its texture are in use.
    EXPECT_GT(embedded, 0);
    EXPECT_GT(fromFile, 0);
}

TEST(AssetPack, EverySoundIsMono16BitWavWithAMatchingDataSize) {
    for (const Sound& s : manifest().sounds) {
        SCOPED_TRACE(s.path);
        std::string why;
        auto wav = readWav(bytesOf(pack() / s.path), &why);
        ASSERT_TRUE(wav) << why;
        EXPECT_EQ(wav->format, 1);
        EXPECT_EQ(wav->channels, 1);
        EXPECT_EQ(wav->sampleRate, 22050u);
        EXPECT_EQ(wav->bitsPerSample, 16);
        EXPECT_EQ(wav->blockAlign, 2);
        EXPECT_EQ(wav->byteRate, 44100u);
        EXPECT_EQ(wav->dataSize, wav->fileSize - 44);
        EXPECT_EQ(wav->riffSize, wav->fileSize - 8);
        EXPECT_GT(wav->samples.size(), 22050u / 50) << "shorter than 20 ms";
        EXPECT_LT(wav->samples.size(), 22050u * 20) << "longer than 20 s";
    }
}

// A one-shot starts and ends near silence; a loop's last sample leads into its first no
// harder than the sound's own steps do (a cut-off loop clicks at the seam).
TEST(AssetPack, SoundsStartAndEndWithoutAClick) {
    for (const Sound& s : manifest().sounds) {
        SCOPED_TRACE(s.path);
        std::string why;
        auto wav = readWav(bytesOf(pack() / s.path), &why);
        ASSERT_TRUE(wav) << why;
        const std::vector<float>& x = wav->samples;
        ASSERT_GT(x.size(), 2u);
        if (s.loops) {
            std::vector<float> steps;
            for (size_t i = 0; i + 1 < x.size(); ++i) steps.push_back(std::abs(x[i + 1] - x[i]));
            std::sort(steps.begin(), steps.end());
            float typicalLargeStep = steps[steps.size() * 99 / 100];
            EXPECT_LE(std::abs(x.front() - x.back()), typicalLargeStep + 1e-4f);
        } else {
            EXPECT_LT(std::abs(x.front()), 0.05f);
            EXPECT_LT(std::abs(x.back()), 0.05f);
        }
    }
}

size_t countOf(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Every sound the scenes name after a word is said by espeak-ng: a real word, at once,
// not cut short, loud enough; the other sounds are the same tones as without speech.
TEST(AssetPack, WordSoundsAreSpokenByEspeakNg) {
    ASSERT_EQ(run("command -v espeak-ng").status, 0) << "espeak-ng is not on PATH: tools/setup.sh installs it";
    const std::set<std::string> wordSounds = {
        "sounds/delicious.wav", "sounds/Sweet.wav",          "sounds/Tasty.wav",   "sounds/Yummy.wav",
        "sounds/ouch.wav",      "sounds/Ouch Small Boy.wav", "sounds/It Hurts.wav"};
    EXPECT_NE(defaultPack().output.find("(" + std::to_string(wordSounds.size()) + " word sounds spoken by espeak-ng)"),
              std::string::npos)
        << defaultPack().output;
    for (const Sound& s : manifest().sounds) {
        SCOPED_TRACE(s.path);
        std::vector<uint8_t> spoken = bytesOf(pack() / s.path), tones = bytesOf(tonesPack() / s.path);
        if (!wordSounds.count(s.path)) {
            EXPECT_TRUE(spoken == tones) << "not a word sound, yet it changed";
            continue;
        }
        EXPECT_FALSE(spoken == tones) << "still the tones";
        std::string why;
        auto wav = readWav(spoken, &why);
        ASSERT_TRUE(wav) << why;
        const std::vector<float>& x = wav->samples;
        double seconds = double(x.size()) / wav->sampleRate, energy = 0;
        float peak = 0;
        for (float v : x) {
            energy += double(v) * v;
            peak = std::max(peak, std::abs(v));
        }
        EXPECT_GT(seconds, 0.3);
        EXPECT_LT(seconds, 1.5);
        EXPECT_GT(std::sqrt(energy / double(x.size())), 0.05) << "too quiet to be a word";
        auto loud = [peak](float v) { return std::abs(v) > 0.1f * peak; };
        size_t first = size_t(std::find_if(x.begin(), x.end(), loud) - x.begin());
        size_t afterLast = size_t(std::find_if(x.rbegin(), x.rend(), loud) - x.rbegin());
        EXPECT_LT(double(first) / wav->sampleRate, 0.02) << "silence before the word";
        EXPECT_LT(double(afterLast) / wav->sampleRate, 0.2) << "silence after the word";
    }
}

// Without espeak-ng on PATH, or with one that fails, the pack is written all the same,
// with the tones and one line saying so; --tones gives those bytes without a word about
// espeak-ng.
TEST(AssetPack, WithoutAWorkingEspeakNgTheWordSoundsAreTonesWithOneLineSayingSo) {
    fs::path failing = scratch().dir() / "failing-espeak";
    fs::create_directories(failing);
    std::ofstream(failing / "espeak-ng") << "#!/bin/sh\nexit 3\n";
    fs::permissions(failing / "espeak-ng", fs::perms::owner_all);
    struct Case {
        const char* name;
        fs::path path;
        const char* line;
    };
    const Case cases[] = {
        {"no-espeak", scratch().dir() / "empty-path", "espeak-ng is not on PATH, so the word sounds are tones"},
        {"espeak-fails", failing,
         "espeak-ng could not say 7 word sounds (espeak-ng failed with exit status 3), so they are tones"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Generated without = generateWith(c.name, "PATH=" + quote(c.path.string()) + " ");
        EXPECT_EQ(countOf(without.output, "\n"), 2u) << "one line besides the summary:\n" << without.output;
        EXPECT_NE(without.output.find(c.line), std::string::npos) << without.output;
        for (const Sound& s : manifest().sounds)
            EXPECT_TRUE(bytesOf(without.dir / s.path) == bytesOf(tonesPack() / s.path)) << s.path;
    }
    Generated tones = generateWith("tones-again", "", "--tones");
    EXPECT_EQ(countOf(tones.output, "espeak-ng"), 0u) << tones.output;
}

std::map<std::string, std::vector<uint8_t>> allFiles(const fs::path& root) {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) files[fs::relative(e.path(), root).string()] = bytesOf(e.path());
    return files;
}

TEST(AssetPack, GeneratingTwiceGivesIdenticalBytes) {
    auto first = allFiles(pack());
    auto second = allFiles(generate("again"));
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [path, bytes] : first) {
        ASSERT_TRUE(second.count(path)) << path << " missing from the second run";
        EXPECT_TRUE(bytes == second.at(path)) << path << " differs between runs";
    }
}

TEST(AssetPack, ContactSheetIsOnePicture) {
    fs::path sheet = scratch().dir() / "contact.png";
    RunResult r = run(quote(ASSETGEN_EXE) + " --contact-sheet " + quote(sheet.string()));
    ASSERT_EQ(r.status, 0) << r.output;
    std::string why;
    auto png = decodePng(bytesOf(sheet), &why);
    ASSERT_TRUE(png) << why;
    // Big enough for a thumbnail of every picture and frame.
    size_t tiles = manifest().pictures.size();
    for (const Sheet& s : manifest().sheets) tiles += s.frames.size();
    EXPECT_GE(size_t(png->width / 150) * size_t(png->height / 184), tiles);
}

}  // namespace
