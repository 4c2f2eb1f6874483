// Test fixture for the asset tests: a fresh asset root in a temporary folder (removed
// afterwards), empty texture, frame and particle-definition caches, and the event log
// captured so a test can read the `error` lines its case produced.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <span>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/assets/AssetRoot.h"
#include "engine/assets/Image.h"
#include "engine/assets/ParticleDefinition.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/Texture.h"
#include "engine/automation/EventLog.h"

namespace kite::testing {

class TempAssetRoot : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("kite-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + info->name());
        std::filesystem::create_directories(dir_);
        previousRoot_ = assets().root();
        assets().setRoot(dir_);
        clearCaches();
        // Expected error lines go to a sink instead of cluttering the test output.
        eventLog().setOutput(&sink_);
        eventLog().setCapture(true);
        eventLog().clear();
    }

    void TearDown() override {
        clearCaches();
        eventLog().setCapture(false);
        eventLog().setOutput(nullptr);
        eventLog().clear();
        assets().setRoot(previousRoot_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    const std::filesystem::path& dir() const { return dir_; }

    // Frames and particle definitions point at textures, so they go first.
    static void clearCaches() {
        particleDefinitions().clear();
        spriteFrameCache().clear();
        textureCache().clear();
    }

    void write(const std::string& relativePath, std::span<const uint8_t> bytes) {
        auto full = dir_ / relativePath;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    void write(const std::string& relativePath, const std::string& text) {
        write(relativePath, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    }
    // A solid-colour PNG of the given size.
    static std::vector<uint8_t> pngBytes(int w, int h, uint8_t r = 10, uint8_t g = 20, uint8_t b = 30) {
        Image image;
        image.width = w;
        image.height = h;
        for (int i = 0; i < w * h; ++i) image.rgba.insert(image.rgba.end(), {r, g, b, 255});
        return *encodePng(image);
    }
    void writePng(const std::string& relativePath, int w, int h) { write(relativePath, pngBytes(w, h)); }

    std::vector<std::string> errors() const { return eventLog().linesOfKind("error"); }
    // Joined for readable failure messages.
    std::string errorText() const {
        std::string all;
        for (const auto& e : errors()) all += e + "\n";
        return all;
    }

private:
    std::filesystem::path dir_;
    std::filesystem::path previousRoot_;
    std::ostringstream sink_;
};

// `<?xml …?><plist version="1.0">BODY</plist>`, as tools write it.
inline std::string plistDocument(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">" +
           body + "</plist>\n";
}

}  // namespace kite::testing
