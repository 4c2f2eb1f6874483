// Page-curl geometry: a grid over the page, each vertex moved as if the paper wrapped
// around a cylinder lying on the page along the fold line.
#include "engine/render/gles2/PageCurl.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kite {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Direction across the fold, towards the side that curls: mostly right, a little down,
// so the bottom-right corner lifts first.
constexpr float kFoldX = 1.0f, kFoldY = -0.3f;
// The cylinder's radius as a share of the page width.
constexpr float kRadiusShare = 0.1f;
// Colour of the paper's back and how much the turned paper darkens.
constexpr float kPaperR = 246, kPaperG = 242, kPaperB = 232;
constexpr float kFrontShade = 0.45f, kBackShade = 0.35f;
constexpr int kMaxCells = 255;

uint8_t channel(float v) { return uint8_t(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

}  // namespace

// 16-bit indices: at most 256 x 256 vertices.
PageCurl::PageCurl(int columns, int rows)
    : columns_(std::clamp(columns, 1, kMaxCells)), rows_(std::clamp(rows, 1, kMaxCells)) {}

void PageCurl::build(Size design, float progress) {
    progress = std::clamp(progress, 0.0f, 1.0f);
    const float w = design.width, h = design.height;
    const float length = std::sqrt(kFoldX * kFoldX + kFoldY * kFoldY);
    const Vec2 n{kFoldX / length, kFoldY / length};
    const float radius = std::max(kRadiusShare * w, 1.0f);
    // Distances along n of the corner that lifts first and of the one that goes last.
    const float first = std::max({0.0f, w * n.x, h * n.y, w * n.x + h * n.y});
    const float last = std::min({0.0f, w * n.x, h * n.y, w * n.x + h * n.y});
    // Nothing of the rolled page reaches beyond fold + radius, so this end leaves the
    // page area empty.
    const float fold = first + (last - radius - 1.0f - first) * progress;

    const int cols = columns_ + 1, rows = rows_ + 1;
    vertices_.resize(size_t(cols) * size_t(rows));
    turn_.resize(vertices_.size());
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < cols; ++i) {
            const float u = float(i) / float(columns_), v = float(j) / float(rows_);
            const Vec2 rest{u * w, v * h};
            const float past = rest.x * n.x + rest.y * n.y - fold;
            float across = past, theta = 0;
            if (past > 0) {
                theta = past / radius;
                // Up and over the cylinder, then flat on top, running back.
                across = theta < kPi ? radius * std::sin(theta) : -(past - kPi * radius);
            }
            const Vec2 at = rest - n * (past - across);
            // Light falls straight down: the front darkens as it tilts away, the back
            // brightens as it lies down again.
            const float front = 1.0f - kFrontShade * std::sin(std::min(theta, kPi / 2));
            const float back = 1.0f - kBackShade * std::max(0.0f, std::sin(std::min(theta, kPi)));
            const size_t k = size_t(j) * size_t(cols) + size_t(i);
            turn_[k] = theta;
            GlVertex& out = vertices_[k];
            out.x = at.x;
            out.y = at.y;
            out.u = u;
            out.v = v;
            if (theta <= kPi / 2) {
                out.r = out.g = out.b = channel(255 * front);
            } else {
                out.r = channel(kPaperR * back);
                out.g = channel(kPaperG * back);
                out.b = channel(kPaperB * back);
            }
            out.a = 255;
        }
    }

    front_.clear();
    back_.clear();
    float left = w, bottom = h, right = 0, top = 0;
    for (int j = 0; j < rows_; ++j) {
        for (int i = 0; i < columns_; ++i) {
            const uint16_t bl = uint16_t(j * cols + i), br = uint16_t(bl + 1);
            const uint16_t tl = uint16_t(bl + cols), tr = uint16_t(tl + 1);
            if (turn_[bl] > 0 || turn_[br] > 0 || turn_[tl] > 0 || turn_[tr] > 0) {
                left = std::min(left, float(i) / float(columns_) * w);
                right = std::max(right, float(i + 1) / float(columns_) * w);
                bottom = std::min(bottom, float(j) / float(rows_) * h);
                top = std::max(top, float(j + 1) / float(rows_) * h);
            }
            const float meanTurn = (turn_[bl] + turn_[br] + turn_[tl] + turn_[tr]) / 4;
            // Past the top of the cylinder the paper shows its back.
            std::vector<uint16_t>& out = meanTurn > kPi / 2 ? back_ : front_;
            out.insert(out.end(), {bl, br, tr, tr, tl, bl});
        }
    }
    uncovered_ = right > left ? Rect{left, bottom, right - left, top - bottom} : Rect{};
}

}  // namespace kite
