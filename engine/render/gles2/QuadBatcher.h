// Turns draw lists into as few draw calls as texture and blend changes allow. Every quad
// of a frame goes into one vertex array, uploaded once per frame into one vertex buffer;
// a shared index buffer turns each run of quads into triangles. The attributes point at
// the buffer once and each draw starts at its own place in the index list, so a batch
// costs a draw call and whatever texture or blending change it needs, nothing more; a
// frame just like the last one is not uploaded again.
//
//   batcher.begin();
//   QuadRange a = batcher.append(list);      // any number of lists and fills
//   batcher.upload(state);
//   batcher.draw(a, ...);                    // one glDrawElements per batch
#pragma once

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/gles2/GlStateCache.h"
#include "engine/render/gles2/QuadShader.h"

namespace kite {

class GlStateCache;
class GlTextures;

// Batches [first, end) of what the batcher collected since begin().
struct QuadRange {
    size_t first = 0, end = 0;
};

class QuadBatcher {
public:
    // 16-bit indices reach 65,536 vertices: longer runs are split.
    static constexpr size_t kMaxQuadsPerDraw = 16384;

    // Creates the vertex and index buffers; false (with an `error` line) on failure.
    bool build(GlStateCache& state);
    bool ready() const { return vertexBuffer_ != 0; }
    void forget();
    void destroy(GlStateCache& state);

    void begin();
    // `light` scales every quad's colour (255: as it is): a scene faded towards black
    // without a black quad over it. With normal and additive blending over a black clear,
    // scaling each quad's colour scales what they make together.
    QuadRange append(const DrawList& list, uint8_t light = 255);
    // A quad over the whole design area in one colour (straight alpha).
    QuadRange appendFill(Size design, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    // Sends the frame's vertices, unless they are those the buffer already holds.
    void upload(GlStateCache& state);
    // Someone else pointed the vertex attributes elsewhere (the page curl's mesh).
    void forgetVertexPointers() { pointedAt_ = kNotPointed; }
    // Draws the batches of `range` with the shader already in use; returns the number
    // of draw calls made.
    int draw(QuadRange range, GlStateCache& state, GlTextures& textures, const QuadShader& shader);

    size_t batchCount() const { return batches_.size(); }

private:
    struct Batch {
        const Texture* texture;
        GlBlend blend;
        size_t firstQuad;
        size_t quadCount;
    };
    void addQuad(const Quad& q, uint8_t light = 255);

    static constexpr size_t kNotPointed = SIZE_MAX;

    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    std::vector<GlVertex> vertices_;
    // What the vertex buffer holds, and the quad the attributes point at.
    std::vector<GlVertex> uploaded_;
    bool uploadedValid_ = false;
    size_t pointedAt_ = kNotPointed;
    std::vector<Batch> batches_;
    // The last batch may still grow: quads of another list with the same texture and
    // blend must not join it, since lists are drawn at different moments.
    bool batchOpen_ = false;
};

}  // namespace kite
