// Shared pieces of the render tests: a surfaceless EGL context with a GLES2 renderer,
// in-memory pictures registered in the texture cache, a few scene-building functions and
// colour checks on captured frames (sample points and ranges, never whole-image goldens).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/World.h"
#include "engine/assets/Image.h"
#include "engine/assets/Texture.h"
#include "engine/director/Director.h"
#include "engine/render/DrawList.h"
#include "engine/render/gles2/EglOffscreenContext.h"
#include "engine/render/gles2/Gles2Renderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace rendertest {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kWhite{255, 255, 255};

inline ::testing::AssertionResult colourNear(const Rgb& actual, const Rgb& expected, int tolerance) {
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << expected << " +-" << tolerance << ", got " << actual;
}

// The pixel under design point (x, y) (origin bottom-left) of a top-down picture whose
// size is the design area.
inline Rgb pixelAt(const kite::Image& image, float x, float y) {
    int col = std::clamp(int(x), 0, image.width - 1);
    int row = std::clamp(image.height - 1 - int(y), 0, image.height - 1);
    const uint8_t* p = &image.rgba[(size_t(row) * size_t(image.width) + size_t(col)) * 4];
    return {p[0], p[1], p[2]};
}

inline kite::Image solidImage(int width, int height, Rgb c) {
    kite::Image image{width, height, {}};
    for (int i = 0; i < width * height; ++i)
        image.rgba.insert(image.rgba.end(), {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), 255});
    return image;
}

// Four colours, one per quarter as the picture is seen: top-left, top-right,
// bottom-left, bottom-right.
inline kite::Image quartersImage(int size, Rgb topLeft, Rgb topRight, Rgb bottomLeft, Rgb bottomRight) {
    kite::Image image{size, size, {}};
    for (int row = 0; row < size; ++row) {
        for (int col = 0; col < size; ++col) {
            bool top = row < size / 2, left = col < size / 2;
            Rgb c = top ? (left ? topLeft : topRight) : (left ? bottomLeft : bottomRight);
            image.rgba.insert(image.rgba.end(), {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), 255});
        }
    }
    return image;
}

// Framebuffer 0, the surface the renderer draws on, read back top row first, opaque.
inline kite::Image readSurface() {
    kite::Image image{640, 960, std::vector<uint8_t>(size_t(640) * 960 * 4)};
    std::vector<uint8_t> upsideDown(image.rgba.size());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 640, 960, GL_RGBA, GL_UNSIGNED_BYTE, upsideDown.data());
    const size_t row = 640 * 4;
    for (int y = 0; y < 960; ++y) std::copy_n(&upsideDown[size_t(959 - y) * row], row, &image.rgba[size_t(y) * row]);
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

// How many pixels two pictures differ in (pictures of other sizes differ in one more).
inline size_t differingPixels(const kite::Image& a, const kite::Image& b) {
    size_t n = 0;
    for (size_t i = 0; i + 3 < std::min(a.rgba.size(), b.rgba.size()); i += 4)
        if (!std::equal(&a.rgba[i], &a.rgba[i + 4], &b.rgba[i])) ++n;
    return n + (a.rgba.size() != b.rgba.size() ? 1 : 0);
}

// A sprite of an in-memory picture (registered under `key`), added to `parent`.
inline kite::Sprite* addSprite(kite::Node& parent, const std::string& key, const kite::Image& image,
                               kite::Vec2 position, int z = 0) {
    kite::textureCache().add(key, image);
    kite::Sprite* sprite = parent.addChild(kite::Sprite::create(key), z);
    sprite->setPosition(position);
    return sprite;
}

// A scene filled by one full-screen sprite of one colour.
inline std::unique_ptr<kite::Scene> solidScene(const std::string& key, Rgb c) {
    auto scene = std::make_unique<kite::Scene>();
    kite::Sprite* bg = addSprite(*scene, key, solidImage(64, 96, c), {320, 480});
    bg->setScale(10);
    return scene;
}

// A node that draws the quads it is given, as they are (blend mode included).
class QuadNode : public kite::Node {
public:
    std::vector<kite::Quad> quads;

protected:
    void draw(kite::DrawList& out, const kite::AffineTransform&) const override {
        for (const kite::Quad& q : quads) out.add(q);
    }
};

// An axis-aligned quad over `box` (design points) in one colour; no texture draws white.
inline kite::Quad boxQuad(kite::Rect box, Rgb c, uint8_t alpha = 255, kite::BlendMode blend = kite::BlendMode::Alpha,
                          const kite::Texture* texture = nullptr) {
    kite::Quad q;
    q.texture = texture;
    q.corners[0] = {box.minX(), box.minY()};
    q.corners[1] = {box.maxX(), box.minY()};
    q.corners[2] = {box.maxX(), box.maxY()};
    q.corners[3] = {box.minX(), box.maxY()};
    q.uvs[0] = {0, 1};
    q.uvs[1] = {1, 1};
    q.uvs[2] = {1, 0};
    q.uvs[3] = {0, 0};
    q.r = uint8_t(c.r);
    q.g = uint8_t(c.g);
    q.b = uint8_t(c.b);
    q.a = alpha;
    q.blend = blend;
    return q;
}

// A headless GL context and a GLES2 renderer on a fresh director. Skips (saying why)
// where EGL cannot be brought up.
class RenderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 640, kHeight = 960;

    void SetUp() override {
        resetWorld();
        std::string why;
        context_ = kite::EglOffscreenContext::create(kWidth, kHeight, &why);
        if (!context_) GTEST_SKIP() << "no headless EGL context: " << why;
        renderer_ = std::make_unique<kite::Gles2Renderer>();
    }

    void TearDown() override {
        renderer_.reset();
        context_.reset();
        resetWorld();
    }

    // Frames that draw nothing until the renderer has drawn each shader combination
    // ahead (one a frame): counted frames after it are the frame's own calls alone.
    void warmShaders() {
        kite::Scene empty;
        kite::Frame frame;
        frame.scene = &empty;
        for (int i = 0; i < 100 && !renderer_->shadersWarm(); ++i) renderer_->render(frame);
        ASSERT_TRUE(renderer_->shadersWarm());
    }

    kite::Image renderAndCapture(const kite::Frame& frame) {
        renderer_->render(frame);
        std::optional<kite::Image> shot = renderer_->capture();
        EXPECT_TRUE(shot.has_value());
        return shot ? *shot : kite::Image{};
    }

    kite::Image renderAndCapture(const kite::Node& scene) {
        kite::Frame frame;
        frame.scene = &scene;
        return renderAndCapture(frame);
    }

    std::unique_ptr<kite::EglOffscreenContext> context_;
    std::unique_ptr<kite::Gles2Renderer> renderer_;
};

}  // namespace rendertest
