// Every placeholder drawing stays inside its canvas: no picture, sheet frame or particle
// texture has opaque pixels on an edge of its canvas, so nothing shows cut off flat in the
// game (hair, hands, fruit, bubbles are round all the way). Only the pictures below,
// which fill the screen or run on past it by design, may reach the edges they name.
#include <gtest/gtest.h>

#include <cairo.h>

#include <map>
#include <string>

#include "Manifest.h"
#include "io/Png.h"

namespace {

using namespace assetgen;

// Pixels at least half opaque on an edge count as cut off.
constexpr int kOpaque = 128;

// Edges (T, B, L, R) that a picture may reach, and why.
const std::map<std::string, std::string> kReachesEdges = {
    // Whole screens and the floor strip fill their canvas.
    {"main/bg.png", "TBLR"},
    {"mommycare/bg.png", "TBLR"},
    {"checkup scene/bg.png", "TBLR"},
    {"checkup scene/grid.png", "TBLR"},
    {"surgery scene/bg-0.png", "TBLR"},
    {"surgery scene/body.png", "TBLR"},
    {"operationscene/door.png", "TBLR"},
    {"baby scene/bg.png", "TBLR"},
    {"spa scene/bg.png", "TBLR"},
    {"vellumoor scene/last 2.png", "TBLR"},
    {"parents/rest.png", "TBLR"},
    // The bath water runs from one side of the tub to the other.
    {"spa scene/water-1.png", "LR"},
    {"spa scene/water-2.png", "LR"},
    // The cord starts under the navel at the left edge and runs off the screen's right.
    {"baby scene/vein.png", "LR"},
};

// The edges of the drawing that have opaque pixels, as a subset of "TBLR".
std::string edgesReached(int width, int height, const Painter& paint) {
    Surface s = renderSurface(width, height, paint);
    const unsigned char* data = cairo_image_surface_get_data(s.get());
    const int stride = cairo_image_surface_get_stride(s.get());
    auto opaque = [&](int x, int y) {
        return int(reinterpret_cast<const uint32_t*>(data + y * stride)[x] >> 24) >= kOpaque;
    };
    bool top = false, bottom = false, left = false, right = false;
    for (int x = 0; x < width; ++x) {
        top = top || opaque(x, 0);
        bottom = bottom || opaque(x, height - 1);
    }
    for (int y = 0; y < height; ++y) {
        left = left || opaque(0, y);
        right = right || opaque(width - 1, y);
    }
    return std::string(top ? "T" : "") + (bottom ? "B" : "") + (left ? "L" : "") + (right ? "R" : "");
}

bool allowed(const std::string& reached, const std::string& mayReach) {
    for (char edge : reached)
        if (mayReach.find(edge) == std::string::npos) return false;
    return true;
}

TEST(Drawings, NoDrawingIsCutOffAtTheEdgeOfItsCanvas) {
    for (const Picture& p : manifest().pictures) {
        auto listed = kReachesEdges.find(p.path);
        std::string mayReach = listed == kReachesEdges.end() ? "" : listed->second;
        std::string reached = edgesReached(p.width, p.height, p.paint);
        EXPECT_TRUE(allowed(reached, mayReach)) << p.path << " reaches the edges " << reached;
    }
    for (const Sheet& s : manifest().sheets)
        for (const Frame& f : s.frames) {
            std::string reached = edgesReached(s.frameWidth, s.frameHeight, f.paint);
            EXPECT_EQ(reached, "") << s.plistPath << " " << f.name << " reaches the edges " << reached;
        }
    for (const ParticleEffect& e : manifest().particles) {
        if (!e.embedded) continue;
        std::string reached = edgesReached(e.embeddedSize, e.embeddedSize, e.embedded);
        EXPECT_EQ(reached, "") << e.path << "'s texture reaches the edges " << reached;
    }
}

}  // namespace
