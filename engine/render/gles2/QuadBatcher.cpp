// Quad batching: vertex building, the per-frame upload and the draw calls.
#include "engine/render/gles2/QuadBatcher.h"

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/gles2/GlStateCache.h"
#include "engine/render/gles2/GlTextures.h"

namespace kite {

namespace {

constexpr size_t kVerticesPerQuad = 4;
constexpr size_t kIndicesPerQuad = 6;

GlBlend glBlendFor(const Quad& q) {
    if (q.blend == BlendMode::Additive) return GlBlend::Additive;
    // Blending an opaque picture gives what it has: the driver is spared reading back
    // every pixel under the quad.
    return hidesWhatIsBelow(q) ? GlBlend::Off : GlBlend::Alpha;
}

uint8_t scaled(uint8_t channel, uint8_t light) { return uint8_t((unsigned(channel) * light + 127) / 255); }

}  // namespace

bool QuadBatcher::build(GlStateCache& state) {
    std::vector<uint16_t> indices(kMaxQuadsPerDraw * kIndicesPerQuad);
    // Corners run bottom-left, bottom-right, top-right, top-left: two triangles.
    for (size_t q = 0; q < kMaxQuadsPerDraw; ++q) {
        uint16_t v = uint16_t(q * kVerticesPerQuad);
        uint16_t* out = &indices[q * kIndicesPerQuad];
        out[0] = v;
        out[1] = uint16_t(v + 1);
        out[2] = uint16_t(v + 2);
        out[3] = uint16_t(v + 2);
        out[4] = uint16_t(v + 3);
        out[5] = v;
    }
    GLuint buffers[2] = {0, 0};
    glGenBuffers(2, buffers);
    if (!buffers[0] || !buffers[1]) {
        logError("render: cannot create vertex buffers (no GL context?)");
        return false;
    }
    vertexBuffer_ = buffers[0];
    indexBuffer_ = buffers[1];
    state.bindElementBuffer(indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    return true;
}

void QuadBatcher::forget() {
    vertexBuffer_ = 0;
    indexBuffer_ = 0;
    uploadedValid_ = false;
    pointedAt_ = kNotPointed;
}

void QuadBatcher::destroy(GlStateCache& state) {
    GLuint buffers[2] = {vertexBuffer_, indexBuffer_};
    for (GLuint b : buffers) state.forgetBuffer(b);
    if (vertexBuffer_) glDeleteBuffers(2, buffers);
    forget();
}

void QuadBatcher::begin() {
    vertices_.clear();
    batches_.clear();
    batchOpen_ = false;
}

void QuadBatcher::addQuad(const Quad& q, uint8_t light) {
    const GlBlend blend = glBlendFor(q);
    if (batchOpen_) {
        Batch& last = batches_.back();
        if (last.texture == q.texture && last.blend == blend && last.quadCount < kMaxQuadsPerDraw) {
            ++last.quadCount;
        } else {
            batches_.push_back({q.texture, blend, vertices_.size() / kVerticesPerQuad, 1});
        }
    } else {
        batches_.push_back({q.texture, blend, vertices_.size() / kVerticesPerQuad, 1});
        batchOpen_ = true;
    }
    uint8_t r = q.r, g = q.g, b = q.b;
    if (light != 255) {
        r = scaled(r, light);
        g = scaled(g, light);
        b = scaled(b, light);
    }
    for (int i = 0; i < 4; ++i)
        vertices_.push_back({q.corners[i].x, q.corners[i].y, q.uvs[i].x, q.uvs[i].y, r, g, b, q.a});
}

QuadRange QuadBatcher::append(const DrawList& list, uint8_t light) {
    QuadRange range{batches_.size(), 0};
    batchOpen_ = false;
    // A faded-out quad (a hidden face, spent foam) would cost its pixels for nothing.
    for (const Quad& q : list.quads())
        if (!invisible(q)) addQuad(q, light);
    batchOpen_ = false;
    range.end = batches_.size();
    return range;
}

QuadRange QuadBatcher::appendFill(Size design, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    Quad q;
    q.corners[0] = {0, 0};
    q.corners[1] = {design.width, 0};
    q.corners[2] = {design.width, design.height};
    q.corners[3] = {0, design.height};
    q.r = r;
    q.g = g;
    q.b = b;
    q.a = a;
    QuadRange range{batches_.size(), 0};
    batchOpen_ = false;
    addQuad(q);
    batchOpen_ = false;
    range.end = batches_.size();
    return range;
}

void QuadBatcher::upload(GlStateCache& state) {
    // A still frame draws from what the buffer already holds.
    if (uploadedValid_ && uploaded_.size() == vertices_.size() &&
        (vertices_.empty() || std::memcmp(uploaded_.data(), vertices_.data(), vertices_.size() * sizeof(GlVertex)) == 0))
        return;
    state.bindArrayBuffer(vertexBuffer_);
    // A fresh store each frame lets the driver keep drawing from the old one.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(GlVertex)),
                 vertices_.empty() ? nullptr : vertices_.data(), GL_STREAM_DRAW);
    ++state.counts().uploads;
    // Kept with its capacity: no allocation once the busiest frame has been seen.
    uploaded_.assign(vertices_.begin(), vertices_.end());
    uploadedValid_ = true;
}

int QuadBatcher::draw(QuadRange range, GlStateCache& state, GlTextures& textures, const QuadShader& shader) {
    int calls = 0;
    state.bindElementBuffer(indexBuffer_);
    for (size_t i = range.first; i < range.end && i < batches_.size(); ++i) {
        const Batch& batch = batches_[i];
        state.bindTexture(textures.nameFor(batch.texture));
        state.setBlend(batch.blend);
        // The 16-bit index list reaches kMaxQuadsPerDraw quads from where the attributes
        // point; a batch beyond that window moves the window to its own first quad.
        if (pointedAt_ == kNotPointed || batch.firstQuad < pointedAt_ ||
            batch.firstQuad + batch.quadCount > pointedAt_ + kMaxQuadsPerDraw) {
            state.bindArrayBuffer(vertexBuffer_);
            pointedAt_ = batch.firstQuad;
            shader.setVertexPointers(state, pointedAt_ * kVerticesPerQuad * sizeof(GlVertex));
        }
        const size_t firstIndex = (batch.firstQuad - pointedAt_) * kIndicesPerQuad;
        glDrawElements(GL_TRIANGLES, GLsizei(batch.quadCount * kIndicesPerQuad), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(firstIndex * sizeof(uint16_t)));
        ++state.counts().draws;
        ++calls;
    }
    return calls;
}

}  // namespace kite
