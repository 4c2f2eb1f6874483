// Particle definitions (keys, defaults, embedded textures) and the emitter: rate,
// duration, stop and reset, world-space particles, the emitter's transform at emission,
// both simulation modes, drawing and replayable randomness.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <map>
#include <numbers>

#include "engine/assets/ParticleDefinition.h"
#include "engine/base/Random.h"
#include "engine/render/DrawList.h"
#include "engine/scene/ParticleSystem.h"
#include "tests/engine/TempAssetRoot.h"

namespace kite {
namespace {

using ::testing::HasSubstr;
using testing::plistDocument;
using Keys = std::map<std::string, std::string>;

constexpr float kPi = std::numbers::pi_v<float>;

// `<key>k</key><real>v</real>` for numbers, `<string>` for everything else.
std::string definitionBody(const Keys& keys) {
    std::string body = "<dict>";
    for (const auto& [k, v] : keys) {
        // A value counts as a number when every character could belong to one, so "-1" and "1e12"
        // become reals and "spark.png" a string. The empty check is needed because an empty value
        // also has no foreign character and would give an empty real. Values go in without XML
        // escaping, so they must not contain markup characters.
        bool number = !v.empty() && v.find_first_not_of("-+.0123456789e") == std::string::npos;
        body += "<key>" + k + "</key>" + (number ? "<real>" + v + "</real>" : "<string>" + v + "</string>");
    }
    return body + "</dict>";
}

// Packs three bytes into 24 bits and writes them as four 6-bit digits, padding a short last group
// with '='. The single byte 0xFF gives the chunk 0xFF0000, whose digits 63 and 48 make "/w==".
std::string base64(const std::vector<uint8_t>& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t chunk = uint32_t(bytes[i]) << 16;
        if (i + 1 < bytes.size()) chunk |= uint32_t(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) chunk |= bytes[i + 2];
        out += digits[(chunk >> 18) & 63];
        out += digits[(chunk >> 12) & 63];
        out += i + 1 < bytes.size() ? digits[(chunk >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? digits[chunk & 63] : '=';
        // Tools wrap the data in lines.
        if (i % 57 == 54) out += "\n";
    }
    return out;
}

// windowBits 15 + 16 writes a gzip wrapper, plain 15 a zlib one.
std::vector<uint8_t> compress(const std::vector<uint8_t>& in, bool gzip) {
    // The whole input is compressed by a single deflate call with Z_FINISH, which works because
    // the output buffer is sized for the worst case beforehand. deflateBound depends on the chosen
    // settings, so it has to come after deflateInit2.
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, gzip ? 15 + 16 : 15, 8, Z_DEFAULT_STRATEGY);
    std::vector<uint8_t> out(deflateBound(&z, uLong(in.size())) + 64);
    // The zlib field may be declared without const, hence the cast; deflate only reads from the
    // input.
    z.next_in = const_cast<Bytef*>(in.data());
    z.avail_in = uInt(in.size());
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    // The buffer was sized for the worst case, so it is cut to the bytes really written. Leftover
    // zeros would otherwise follow the stream into the base64 text.
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// Gives each test a small texture on disk, a neutral set of keys to vary, and a way to turn keys
// into a live emitter. The usual path is base(), a few overrides, make(), then update() calls
// whose effect is read from the particles.
class ParticleTest : public testing::TempAssetRoot {
protected:
    void SetUp() override {
        TempAssetRoot::SetUp();
        // The generator is shared, so reseeding keeps a test's random draws independent of the
        // tests that ran before it.
        random().seed(1);
        writePng("particles/spark.png", 4, 4);
    }

    // A still, white, long-lived burst: every key a test does not name is neutral.
    Keys base() const {
        // With 100 particles over 10 seconds the default rate is 10 per second, which several
        // tests count on. Duration -1 means emission has no end, and a finish size of -1 keeps the
        // start size for the whole life.
        return {{"maxParticles", "100"}, {"particleLifespan", "10"}, {"textureFileName", "spark.png"},
                {"duration", "-1"},      {"startParticleSize", "8"}, {"finishParticleSize", "-1"}};
    }

    std::unique_ptr<ParticleSystem> make(const Keys& keys, const std::string& path = "particles/test.plist") {
        // The file must be written and the cache cleared before create() runs. Two calls with the
        // default path would otherwise share the first definition, and the second set of keys
        // would have no effect.
        write(path, plistDocument(definitionBody(keys)));
        // Definitions are read once per path; each call here writes the file anew.
        particleDefinitions().clear();
        return ParticleSystem::create(path);
    }
};

TEST_F(ParticleTest, ReadsEveryKeyOfTheDefinition) {
    // Keys that are easily confused, such as a value and its variance or the x and y of a pair,
    // get different numbers, so a field filled from the wrong key fails. A few colour keys are
    // left out on purpose to show the defaults beside their siblings.
    Keys keys = {
        {"maxParticles", "250"},          {"angle", "90"},
        {"angleVariance", "10"},          {"duration", "0.5"},
        {"emitterType", "1"},             {"gravityx", "3"},
        {"gravityy", "-700"},             {"speed", "120"},
        {"speedVariance", "20"},          {"sourcePositionVariancex", "7"},
        {"sourcePositionVariancey", "8"}, {"radialAcceleration", "500"},
        {"radialAccelVariance", "5"},     {"tangentialAcceleration", "-30"},
        {"tangentialAccelVariance", "4"}, {"maxRadius", "100"},
        {"maxRadiusVariance", "9"},       {"minRadius", "2"},
        {"rotatePerSecond", "45"},        {"rotatePerSecondVariance", "6"},
        {"particleLifespan", "1.5"},      {"particleLifespanVariance", "0.25"},
        {"startParticleSize", "32"},      {"startParticleSizeVariance", "3"},
        {"finishParticleSize", "50"},     {"finishParticleSizeVariance", "11"},
        {"rotationStart", "10"},          {"rotationStartVariance", "12"},
        {"rotationEnd", "-10"},           {"rotationEndVariance", "13"},
        {"startColorRed", "0.1"},         {"startColorGreen", "0.2"},
        {"startColorBlue", "0.3"},        {"startColorAlpha", "0.4"},
        {"startColorVarianceRed", "0.5"}, {"startColorVarianceAlpha", "0.6"},
        {"finishColorRed", "0.7"},        {"finishColorAlpha", "0"},
        {"finishColorVarianceBlue", "0.8"},
        {"blendFuncSource", "770"},       {"blendFuncDestination", "1"},
        {"textureFileName", "spark.png"},
    };
    write("particles/full.plist", plistDocument(definitionBody(keys)));
    auto def = loadParticleDefinition("particles/full.plist");
    ASSERT_TRUE(def) << errorText();
    EXPECT_TRUE(errors().empty()) << errorText();
    // Integer fields are cast to float so that one table can hold everything; values such as 250
    // and 770 are exact in a float. Rows marked absent expect 0 for a variance and 1 for a colour
    // channel.
    const struct {
        const char* key;
        float actual, expected;
    } values[] = {
        {"maxParticles", float(def->maxParticles), 250},
        {"duration", def->duration, 0.5f},
        {"emitterType", float(def->emitterType), 1},
        {"angle", def->angle, 90},
        {"angleVariance", def->angleVariance, 10},
        {"speed", def->speed, 120},
        {"speedVariance", def->speedVariance, 20},
        {"gravityx", def->gravity.x, 3},
        {"gravityy", def->gravity.y, -700},
        {"sourcePositionVariancex", def->sourcePositionVariance.x, 7},
        {"sourcePositionVariancey", def->sourcePositionVariance.y, 8},
        {"radialAcceleration", def->radialAcceleration, 500},
        {"radialAccelVariance", def->radialAccelVariance, 5},
        {"tangentialAcceleration", def->tangentialAcceleration, -30},
        {"tangentialAccelVariance", def->tangentialAccelVariance, 4},
        {"maxRadius", def->maxRadius, 100},
        {"maxRadiusVariance", def->maxRadiusVariance, 9},
        {"minRadius", def->minRadius, 2},
        {"rotatePerSecond", def->rotatePerSecond, 45},
        {"rotatePerSecondVariance", def->rotatePerSecondVariance, 6},
        {"particleLifespan", def->lifespan, 1.5f},
        {"particleLifespanVariance", def->lifespanVariance, 0.25f},
        {"startParticleSize", def->startSize, 32},
        {"startParticleSizeVariance", def->startSizeVariance, 3},
        {"finishParticleSize", def->finishSize, 50},
        {"finishParticleSizeVariance", def->finishSizeVariance, 11},
        {"rotationStart", def->rotationStart, 10},
        {"rotationStartVariance", def->rotationStartVariance, 12},
        {"rotationEnd", def->rotationEnd, -10},
        {"rotationEndVariance", def->rotationEndVariance, 13},
        {"startColorRed", def->startColor.r, 0.1f},
        {"startColorGreen", def->startColor.g, 0.2f},
        {"startColorBlue", def->startColor.b, 0.3f},
        {"startColorAlpha", def->startColor.a, 0.4f},
        {"startColorVarianceRed", def->startColorVariance.r, 0.5f},
        {"startColorVarianceGreen (absent)", def->startColorVariance.g, 0},
        {"startColorVarianceAlpha", def->startColorVariance.a, 0.6f},
        {"finishColorRed", def->finishColor.r, 0.7f},
        {"finishColorGreen (absent)", def->finishColor.g, 1},
        {"finishColorAlpha", def->finishColor.a, 0},
        {"finishColorVarianceBlue", def->finishColorVariance.b, 0.8f},
        {"blendFuncSource", float(def->blendSource), 770},
        {"blendFuncDestination", float(def->blendDestination), 1},
    };
    for (const auto& v : values) EXPECT_FLOAT_EQ(v.actual, v.expected) << v.key;
    // The texture name is resolved against the definition's own directory, so "spark.png" becomes
    // "particles/spark.png". Comparing with the cache entry shows that the texture is shared and
    // not loaded a second time.
    EXPECT_EQ(def->texture, textureCache().find("particles/spark.png"));
}

TEST_F(ParticleTest, MissingKeysTakeNeutralDefaults) {
    const struct {
        const char* name;
        Keys keys;
        const char* error;  // "" for none
    } cases[] = {
        {"required keys only", {{"maxParticles", "5"}, {"particleLifespan", "2"}, {"textureFileName", "spark.png"}}, ""},
        {"no maxParticles", {{"particleLifespan", "2"}, {"textureFileName", "spark.png"}},
         "particle definition \"particles/test.plist\" lacks \"maxParticles\""},
        {"neither required key", {{"textureFileName", "spark.png"}},
         "particle definition \"particles/test.plist\" lacks \"maxParticles\", \"particleLifespan\""},
        {"absurd maxParticles", {{"maxParticles", "1e12"}, {"particleLifespan", "2"}, {"textureFileName", "spark.png"}},
         "maxParticles 2147483647 out of range, using 20000"},
    };
    // A missing required key is reported but still yields a usable definition. The value 1e12 does
    // not fit an int: it is first held at 2147483647, the number in the message, and then replaced
    // by 20000.
    for (const auto& c : cases) {
        eventLog().clear();
        write("particles/test.plist", plistDocument(definitionBody(c.keys)));
        // The same path is rewritten for each case without clearing particleDefinitions(), so this
        // relies on loadParticleDefinition reading the file anew on each call.
        auto def = loadParticleDefinition("particles/test.plist");
        ASSERT_TRUE(def) << c.name;
        if (*c.error) {
            // Exactly one error is expected even when two keys are missing, since both are listed
            // in the same message.
            ASSERT_EQ(errors().size(), 1u) << c.name << "\n" << errorText();
            EXPECT_THAT(errors()[0], HasSubstr(c.error)) << c.name;
        } else {
            EXPECT_TRUE(errors().empty()) << c.name << "\n" << errorText();
        }
        // Nothing varies and nothing pulls unless the file says so.
        EXPECT_EQ(def->duration, -1) << c.name;
        EXPECT_EQ(def->emitterType, 0) << c.name;
        EXPECT_EQ(def->gravity, (Vec2{0, 0})) << c.name;
        EXPECT_EQ(def->speed, 0) << c.name;
        // -1 is not a size but a mark that the particle keeps its start size; a default of 0 would
        // make particles shrink away.
        EXPECT_EQ(def->finishSize, -1) << c.name;
        for (float v : {def->startColorVariance.r, def->startColorVariance.g, def->startColorVariance.b,
                        def->startColorVariance.a, def->finishColorVariance.a})
            EXPECT_EQ(v, 0) << c.name;
        EXPECT_EQ(def->startColor.a, 1) << c.name;
        EXPECT_EQ(def->blendDestination, 771) << c.name;
        EXPECT_FALSE(def->texture->missing) << c.name;
    }
}

// Each bad file must still produce an emitter that can be updated and reset without emitting, so a
// scene that names it keeps running.
TEST_F(ParticleTest, BadDefinitionsGiveAnEmptyEmitterAndOneErrorPerFile) {
    std::string whole = plistDocument(definitionBody(base()));
    // Half of a valid document ends before its closing tags, which makes it malformed XML and not
    // merely a dict with fewer keys.
    write("particles/cut.plist", whole.substr(0, whole.size() / 2));
    write("particles/array.plist", plistDocument("<array/>"));
    // Lacks both the maximum and a texture, to check that the two gaps are joined in one message.
    write("particles/bare.plist", plistDocument(definitionBody({{"particleLifespan", "2"}})));
    const struct {
        const char* path;
        const char* error;
    } cases[] = {
        {"particles/none.plist", "cannot read \"particles/none.plist\": no such file"},
        {"particles/cut.plist", "cannot read particle definition \"particles/cut.plist\": malformed XML"},
        {"particles/array.plist", "cannot read particle definition \"particles/array.plist\": not a dict"},
        {"particles/bare.plist",
         "particle definition \"particles/bare.plist\" lacks \"maxParticles\", a texture "
         "(\"textureFileName\" or \"textureImageData\")"},
        {"/abs/star.plist", "refused path \"/abs/star.plist\": absolute path"},
        {"particles/../../star.plist", "refused path \"particles/../../star.plist\": climbs out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Cleared once per path and not per pass, so the count below covers both creations and
        // shows that the second one adds no error.
        eventLog().clear();
        // Made twice, as a scene entered again would: the file is reported once.
        for (int i = 0; i < 2; ++i) {
            auto system = ParticleSystem::create(c.path);
            system->update(1);
            // A reset starts emission again, so the update is repeated after it: an emitter
            // without a usable definition must stay empty then too.
            system->reset();
            system->update(1);
            EXPECT_EQ(system->particleCount(), 0);
            EXPECT_TRUE(system->definition().texture->missing);
        }
        ASSERT_EQ(errors().size(), 1u) << errorText();
        EXPECT_THAT(errors()[0], HasSubstr(c.error));
    }
}

TEST_F(ParticleTest, EmbeddedTextureWinsThenFileThenChecker) {
    // The candidates differ in width, so the width alone tells which one was used: 3 for the
    // embedded picture, 7 for the file and 64 for the checker.
    std::vector<uint8_t> png = pngBytes(3, 5, 200, 100, 50);
    // 17 MiB of zeros compress to a small stream, so the embedded data looks harmless in size and
    // passes the limit only while it is being inflated.
    std::vector<uint8_t> bigZeros(17u << 20, 0);
    writePng("particles/file.png", 7, 7);
    const struct {
        const char* name;
        std::string data;         // textureImageData, or "" for none
        const char* file;         // textureFileName, or "" for none
        int width;                // of the texture used
        bool missing;
        const char* error;        // "" for none
    } cases[] = {
        {"gzip", base64(compress(png, true)), "file.png", 3, false, ""},
        {"zlib", base64(compress(png, false)), "file.png", 3, false, ""},
        {"plain png", base64(png), "", 3, false, ""},
        {"file only", "", "file.png", 7, false, ""},
        {"an empty embedded image means none", " \n ", "file.png", 7, false, ""},
        {"bad base64 falls back to the file", "@@@@", "file.png", 7, false, "bad embedded texture: not base64"},
        {"truncated gzip", base64([&] { auto z = compress(png, true); z.resize(z.size() / 2); return z; }()),
         "file.png", 7, false, "truncated or corrupt"},
        {"gzip of something else", base64(compress(std::vector<uint8_t>(100, 'x'), true)), "", 64, true,
         "bad embedded texture: not a PNG"},
        {"inflates too far", base64(compress(bigZeros, true)), "", 64, true, "past the size limit"},
        {"no texture at all", "", "", 64, true, "lacks a texture"},
        {"a file name that climbs out", "", "../../x.png", 64, true, "refused path \"particles/../../x.png\""},
        {"missing file", "", "absent.png", 64, true, "cannot read \"particles/absent.png\""},
    };
    // Bad embedded data falls back to the named file if there is one and to the checker otherwise.
    // In each failing case the definition itself still loads and exactly one error is logged.
    int n = 0;
    for (const auto& c : cases) {
        eventLog().clear();
        Keys keys = base();
        // base() names a texture file, so it is removed first; the "no texture at all" case would
        // otherwise find spark.png.
        keys.erase("textureFileName");
        if (!c.data.empty()) keys["textureImageData"] = c.data;
        if (*c.file) keys["textureFileName"] = c.file;
        // A fresh path each time: embedded textures are cached under their file's name.
        std::string path = "particles/embedded" + std::to_string(n++) + ".plist";
        write(path, plistDocument(definitionBody(keys)));
        auto def = loadParticleDefinition(path);
        ASSERT_TRUE(def) << c.name;
        EXPECT_EQ(def->texture->width(), c.width) << c.name;
        EXPECT_EQ(def->texture->missing, c.missing) << c.name;
        if (*c.error) {
            EXPECT_EQ(errors().size(), 1u) << c.name << "\n" << errorText();
            EXPECT_THAT(errorText(), HasSubstr(c.error)) << c.name;
        } else {
            EXPECT_TRUE(errors().empty()) << c.name << "\n" << errorText();
        }
    }
    // The embedded picture's pixels arrive intact.
    Keys keys = base();
    keys["textureImageData"] = base64(compress(png, true));
    write("particles/pixels.plist", plistDocument(definitionBody(keys)));
    auto def = loadParticleDefinition("particles/pixels.plist");
    ASSERT_TRUE(def);
    // The expected pixels come from decoding the same PNG directly, so this compares the base64
    // and gzip path with the plain one. The keys also name spark.png, and the embedded picture
    // must win over it.
    EXPECT_EQ(def->texture->image.rgba, decodePng(png, nullptr)->rgba);
}

TEST_F(ParticleTest, EmissionRateDefaultsToMaxParticlesOverLifespan) {
    const struct {
        const char* max;
        const char* life;
        const char* variance;
        float rate;
    } cases[] = {
        {"50", "5", "0", 10},
        {"60", "0.5", "3", 120},
        // No lifespan: the variance gives the time scale, and failing that one second.
        {"10", "0", "2", 5},
        {"10", "0", "0", 10},
        {"10", "-1", "0.5", 10},
        {"0", "1", "0", 0},
    };
    // A positive lifespan ignores the variance: 60 / 0.5 is 120 whatever the variance of 3. With
    // lifespan -1 and variance 0.5 even the longest draw, -0.5, is no life, so the one-second
    // fallback gives 10 and not 10 / 0.5 = 20.
    for (const auto& c : cases) {
        Keys keys = base();
        keys["maxParticles"] = c.max;
        keys["particleLifespan"] = c.life;
        keys["particleLifespanVariance"] = c.variance;
        auto system = make(keys);
        EXPECT_FLOAT_EQ(system->emissionRate(), c.rate) << c.max << " / " << c.life;
        // Later life changes (the scenes set life 0) keep the file's rate.
        system->setLife(0);
        EXPECT_FLOAT_EQ(system->emissionRate(), c.rate) << c.max << " / " << c.life;
    }
}

TEST_F(ParticleTest, EmitsAtTheRateUpToMaxParticles) {
    Keys keys = base();
    keys["maxParticles"] = "6";
    keys["particleLifespan"] = "1";
    auto system = make(keys);  // 6 per second
    system->update(0.5f);
    EXPECT_EQ(system->particleCount(), 3);
    // After 0.75 seconds at 6 per second 4.5 particles are due, and only the 4 whole ones exist.
    system->update(0.25f);
    EXPECT_EQ(system->particleCount(), 4);
    // Older particles die as new ones come, and the count never passes the maximum.
    for (int i = 0; i < 40; ++i) {
        system->update(0.125f);
        EXPECT_LE(system->particleCount(), 6);
    }
    // However high the rate, a fresh emitter fills only to the maximum.
    auto flood = make(keys);
    // A quarter second at 1000 per second asks for 250 particles, far more than the 6 places.
    flood->setEmissionRate(1000);
    flood->update(0.25f);
    EXPECT_EQ(flood->particleCount(), 6);
}

TEST_F(ParticleTest, EmitsOnlyWithinTheDurationWhateverTheStep) {
    // The steps are powers of two, so their sums are exact and meet the 0.5 second end precisely.
    // At 0.0625 each step is due 0.625 of a particle, so the fraction must carry over for eight
    // steps to give 5.
    for (float step : {0.5f, 0.25f, 0.125f, 0.0625f}) {
        Keys keys = base();
        keys["duration"] = "0.5";
        keys["maxParticles"] = "100";
        keys["particleLifespan"] = "10";  // 10 per second
        auto system = make(keys);
        // Runs on to 2 seconds, well past the duration but within the 10 second life. Nothing
        // dies, so the final count equals the number emitted.
        for (float t = 0; t < 2; t += step) system->update(step);
        EXPECT_EQ(system->particleCount(), 5) << "step " << step;
        EXPECT_FALSE(system->isActive()) << "step " << step;
    }
    // A step longer than the duration emits only the duration's share.
    Keys keys = base();
    keys["duration"] = "0.5";
    auto system = make(keys);
    // Counting the whole step would give 4 * 10 = 40 particles; cutting it to the half second of
    // duration gives 5.
    system->update(4);
    EXPECT_EQ(system->particleCount(), 5);
}

TEST_F(ParticleTest, StopLetsLiveParticlesFinish) {
    Keys keys = base();
    keys["particleLifespan"] = "1";
    keys["maxParticles"] = "8";
    auto system = make(keys);
    // Eight per second for half a second gives 4 particles. Each is charged with the full step in
    // which it was emitted, so they age together: 0.5, then 0.75, then 1, when all four die at
    // once.
    system->update(0.5f);
    ASSERT_EQ(system->particleCount(), 4);
    system->stop();
    EXPECT_FALSE(system->isActive());
    system->update(0.25f);
    EXPECT_EQ(system->particleCount(), 4);
    system->update(0.25f);
    // The first ones, emitted in the first step, have now lived their second.
    EXPECT_EQ(system->particleCount(), 0);
    // A long step after the last death shows that a stopped emitter does not start again by
    // itself.
    system->update(5);
    EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(ParticleTest, ResetKillsLiveParticlesAndRestartsTheDuration) {
    Keys keys = base();
    keys["duration"] = "0.5";
    auto system = make(keys);  // 10 per second for half a second
    // Stopped before its first update, the emitter has produced nothing, so whatever appears after
    // the reset is due to the reset.
    system->stop();
    system->update(1);
    EXPECT_EQ(system->particleCount(), 0);

    system->reset();
    // A quarter second at 10 per second is 2.5 particles, so 2 are alive and half the duration is
    // spent when the second reset comes.
    system->update(0.25f);
    ASSERT_EQ(system->particleCount(), 2);
    system->reset();
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_TRUE(system->isActive());
    // The full duration is available again.
    system->update(0.5f);
    system->update(0.5f);
    // A duration that merely continued would have had 0.25 seconds left, enough for two or three
    // particles. Five proves a full restart.
    EXPECT_EQ(system->particleCount(), 5);
    EXPECT_FALSE(system->isActive());
}

TEST_F(ParticleTest, ParticlesWithoutLifeAreNeverEmitted) {
    Keys keys = base();
    keys["particleLifespan"] = "0";
    auto lifeless = make(keys);
    // A huge step must neither hang nor emit.
    lifeless->update(1e6f);
    EXPECT_EQ(lifeless->particleCount(), 0);

    // The lifespan of 1 is there to fix the rate at 1000 per second when the emitter is made;
    // setLife(0) afterwards leaves that rate alone.
    keys["particleLifespan"] = "1";
    keys["particleLifespanVariance"] = "0.5";
    keys["maxParticles"] = "1000";
    auto someLive = make(keys);
    someLive->setLife(0);
    someLive->update(0.0625f);
    // Life 0 with a variance of 0.5: about half the draws live, each with a life in (0, 0.5).
    EXPECT_GT(someLive->particleCount(), 0);
    // The step is due 62.5 particles and 1000 / 16 is 62 in integer division, so a count below it
    // shows that some draws were discarded.
    EXPECT_LT(someLive->particleCount(), 1000 / 16);
    for (const Particle& p : someLive->particles()) {
        EXPECT_GT(p.timeToLive, 0);
        EXPECT_LT(p.timeToLive, 0.5f);
    }
}

TEST_F(ParticleTest, EmittedParticlesDoNotFollowTheEmitter) {
    Node parent;
    parent.setPosition(100, 50);
    parent.setScale(2);
    Keys keys = base();
    keys["maxParticles"] = "10";
    keys["particleLifespan"] = "10";  // one per second, standing still
    // The parent takes ownership of the emitter, so this pointer is only borrowed and is valid
    // while the parent lives.
    auto* system = parent.addChild(make(keys));
    system->setPosition(10, 20);
    system->update(1);
    ASSERT_EQ(system->particleCount(), 1);
    // Local (10, 20) under the parent's scale 2 and offset (100, 50).
    EXPECT_EQ(system->particles()[0].pos, (Vec2{120, 90}));

    system->setPosition(-10, 0);
    // Both the emitter and its parent move, so the first particle must ignore changes at either
    // level. The new one starts at -10 * 2 + 0 = -20.
    parent.setPosition(0, 0);
    system->update(1);
    ASSERT_EQ(system->particleCount(), 2);
    EXPECT_EQ(system->particles()[0].pos, (Vec2{120, 90}));
    EXPECT_EQ(system->particles()[1].pos, (Vec2{-20, 0}));
}

TEST_F(ParticleTest, TheEmitterTransformTurnsAndScalesWhatItEmits) {
    Keys keys = base();
    keys["maxParticles"] = "1";
    keys["particleLifespan"] = "1";
    keys["angle"] = "90";
    keys["speed"] = "100";
    keys["gravityy"] = "-10";
    const struct {
        float rotation, scale;
        Vec2 velocity, gravity;
        float size;
    } cases[] = {
        {0, 1, {0, 100}, {0, -10}, 8},
        {90, 1, {100, 0}, {-10, 0}, 8},
        {-60, 0.5f, {-0.5f * 100 * std::sin(60 * kPi / 180), 0.5f * 100 * std::cos(60 * kPi / 180)},
         {0.5f * 10 * std::sin(60 * kPi / 180), -0.5f * 10 * std::cos(60 * kPi / 180)},
         4},
    };
    // Positive rotation is clockwise: at 90 degrees an upward velocity (0, 100) becomes (100, 0)
    // and a downward gravity (0, -10) becomes (-10, 0). Scale multiplies speed, gravity and size
    // alike, so 0.5 halves the size from 8 to 4.
    for (const auto& c : cases) {
        auto system = make(keys);
        // The default rate of 1 per second would emit nothing in so short a step. At 10000 about
        // 9.8 particles are due, enough to fill the single place.
        system->setEmissionRate(10000);
        system->setRotation(c.rotation);
        system->setScale(c.scale);
        // The step is short so that the particle is seen almost as emitted: gravity changes the
        // velocity by only 10 / 1024, about 0.01, which the 0.05 tolerance covers.
        system->update(1.0f / 1024);
        ASSERT_EQ(system->particleCount(), 1);
        const Particle& p = system->particles()[0];
        EXPECT_NEAR(p.gravity.x, c.gravity.x, 1e-3) << c.rotation;
        EXPECT_NEAR(p.gravity.y, c.gravity.y, 1e-3) << c.rotation;
        // One tiny step of gravity has already acted on the velocity.
        EXPECT_NEAR(p.dir.x, c.velocity.x, 0.05) << c.rotation;
        EXPECT_NEAR(p.dir.y, c.velocity.y, 0.05) << c.rotation;
        EXPECT_FLOAT_EQ(p.size, c.size) << c.rotation;
        EXPECT_NEAR(p.rotation, c.rotation, 1e-3) << c.rotation;
    }
}

TEST_F(ParticleTest, GravityModeFollowsItsAccelerations) {
    Keys keys = base();
    keys["maxParticles"] = "1";
    keys["particleLifespan"] = "100";
    keys["speed"] = "10";  // angle 0: to the right
    keys["radialAcceleration"] = "-20";
    keys["tangentialAcceleration"] = "5";
    auto system = make(keys);
    system->setEmissionRate(10000);
    system->setPosition(50, 50);
    system->update(0.001f);
    // Pulled back towards the emission point by the radial acceleration, pushed
    // anticlockwise (up, from the right side) by the tangential one.
    Vec2 first = system->particles()[0].pos;
    // The run lasts 0.2 seconds. The radial pull of 20 takes about 4 off the starting speed of 10,
    // so the particle has slowed but still moves right; after roughly half a second it would turn
    // back and the position check would no longer hold.
    for (int i = 0; i < 200; ++i) system->update(0.001f);
    const Particle& p = system->particles()[0];
    EXPECT_GT(p.pos.x, first.x);
    EXPECT_LT(p.dir.x, 10);
    EXPECT_GT(p.dir.y, 0);
    EXPECT_GT(p.pos.y, 50);
}

TEST_F(ParticleTest, RadialModeCirclesInFromMaxToMinRadius) {
    Keys keys = base();
    keys["emitterType"] = "1";
    keys["maxParticles"] = "1";
    keys["particleLifespan"] = "2";
    keys["maxRadius"] = "100";
    keys["minRadius"] = "20";
    keys["angle"] = "0";
    keys["rotatePerSecond"] = "90";
    auto system = make(keys);
    // At the default rate of 0.5 per second the first step would emit nothing, and the particle
    // would be younger than the numbers below assume.
    system->setEmissionRate(100);
    system->setPosition(300, 400);
    system->update(0.5f);
    system->update(0.5f);
    ASSERT_EQ(system->particleCount(), 1);
    const Particle& p = system->particles()[0];
    // Emitted at the first step: one second of its two, so a quarter turn and half way in.
    EXPECT_NEAR(p.radius, 60, 1e-3);
    EXPECT_NEAR(p.pos.x, 300, 1e-3);
    EXPECT_NEAR(p.pos.y, 460, 1e-3);
}

TEST_F(ParticleTest, DrawsOneQuadPerParticleAtItsWorldPlace) {
    Node parent;
    parent.setPosition(200, 100);
    parent.setRotation(30);
    Keys keys = base();
    keys["maxParticles"] = "2";
    keys["particleLifespan"] = "2";
    // Start and finish colours are equal, as are the two rotations below, so the expected quad
    // does not depend on the particle's age.
    keys["startColorRed"] = "1";
    keys["startColorGreen"] = "0.5";
    keys["startColorBlue"] = "0";
    keys["startColorAlpha"] = "0.8";
    keys["finishColorRed"] = "1";
    keys["finishColorGreen"] = "0.5";
    keys["finishColorBlue"] = "0";
    keys["finishColorAlpha"] = "0.8";
    keys["rotationStart"] = "-30";  // cancels the parent's turn: an upright square
    keys["rotationEnd"] = "-30";
    keys["blendFuncDestination"] = "1";
    auto* system = parent.addChild(make(keys));
    system->setEmissionRate(1);
    system->update(1);
    ASSERT_EQ(system->particleCount(), 1);
    Vec2 at = system->particles()[0].pos;

    DrawList list;
    // The visit starts at the parent, whose transform is already part of the particle's world
    // position. Applying it again would move and turn the quad away from the expected corners.
    parent.visit(list, AffineTransform::identity());
    ASSERT_EQ(list.quads().size(), 1u);
    const Quad& q = list.quads()[0];
    EXPECT_EQ(q.blend, BlendMode::Additive);
    EXPECT_EQ(q.texture, textureCache().find("particles/spark.png"));
    // Channels are scaled to 255 and rounded: 0.5 gives 127.5 and so 128, and 0.8 gives 204.
    EXPECT_EQ((std::array<int, 4>{q.r, q.g, q.b, q.a}), (std::array<int, 4>{255, 128, 0, 204}));
    // Half of size 8 on each side, starting at the bottom left and going anticlockwise.
    const Vec2 expected[4] = {{-4, -4}, {4, -4}, {4, 4}, {-4, 4}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(q.corners[k].x, at.x + expected[k].x, 1e-3) << k;
        EXPECT_NEAR(q.corners[k].y, at.y + expected[k].y, 1e-3) << k;
    }

    // The default blend is alpha blending.
    Keys plain = base();
    auto alpha = make(plain, "particles/plain.plist");
    alpha->update(0.5f);
    DrawList second;
    alpha->visit(second, AffineTransform::identity());
    ASSERT_FALSE(second.quads().empty());
    EXPECT_EQ(second.quads()[0].blend, BlendMode::Alpha);
}

TEST_F(ParticleTest, TheSameSeedGivesTheSameParticles) {
    Keys keys = base();
    keys["angleVariance"] = "180";
    keys["speed"] = "50";
    keys["speedVariance"] = "40";
    keys["sourcePositionVariancex"] = "30";
    keys["particleLifespanVariance"] = "3";
    keys["startParticleSizeVariance"] = "4";
    keys["startColorVarianceRed"] = "0.5";
    // Seeds before the emitter is made, so all of its draws come from the given seed, then
    // simulates about half a second. The recorded values cover position, size, colour and life,
    // each of which is affected by at least one variance set above.
    auto run = [&](uint64_t seed) {
        random().seed(seed);
        auto system = make(keys);
        for (int i = 0; i < 30; ++i) system->update(1.0f / 60);
        std::vector<float> state;
        for (const Particle& p : system->particles())
            state.insert(state.end(), {p.pos.x, p.pos.y, p.size, p.color.r, p.timeToLive});
        return state;
    };
    auto first = run(7);
    // Two empty runs would compare equal and the replay check would prove nothing.
    ASSERT_FALSE(first.empty());
    // Exact float equality is intended: the same seed and the same steps repeat the same
    // arithmetic.
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
}

}  // namespace
}  // namespace kite
