// GL textures for the engine's Texture objects. A texture is uploaded the first time it
// is drawn, and again whenever its glGeneration is not the renderer's current context
// generation (a new renderer, or a context that was lost and recreated). The pixels stay
// in the Texture, so nothing has to be read from disk again.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace kite {

class GlStateCache;
struct Image;
struct Texture;

class GlTextures {
public:
    explicit GlTextures(GlStateCache& state) : state_(state) {}

    // The generation that uploaded names belong to; see Gles2Renderer.
    void setGeneration(uint64_t generation) { generation_ = generation; }
    uint64_t generation() const { return generation_; }

    // The GL name to draw `texture` with, uploading it if needed. Null, empty or
    // unloadable textures draw as plain white (so the vertex colour shows).
    GLuint nameFor(const Texture* texture);
    // A 1 x 1 white texture for untextured fills (the fade's black, the page's back).
    GLuint white();
    // A tiny white texture whose width and height are, or are not, powers of two: drivers
    // that build shaders for the textures they meet tell these apart. Not counted among
    // the owned textures.
    GLuint plainOfShape(bool widthIsPowerOfTwo, bool heightIsPowerOfTwo);
    // Uploads every texture of the engine's texture cache now.
    void uploadAll();
    // Uploads ahead of their first draw, up to about `budgetBytes` of pixels (and at
    // least one picture): cached textures not uploaded yet, then pictures the prefetch
    // decoded for the scenes that may come next. Quiet: a picture GL cannot take is left
    // for the draw that needs it, which reports it.
    void uploadAhead(size_t budgetBytes);
    // Deletes the names of textures the cache has released (those of other contexts went
    // with their context), at most `most` of them this time; the rest wait for the next
    // call, so a scene change's worth of GL memory is given back over a few frames.
    void deleteRetired(size_t most = SIZE_MAX);

    size_t ownedCount() const { return owned_.size(); }

    // The context is gone and took every name with it.
    void forget();
    // Deletes every name this object created (its context is current).
    void destroy();

private:
    // Can GL take this picture?
    bool uploadable(const Image& image);
    GLuint upload(const Image& image, const std::string& label);
    GLuint uploadPixels(const Image& image);

    GlStateCache& state_;
    uint64_t generation_ = 0;
    GLuint white_ = 0;
    GLuint shapes_[4] = {0, 0, 0, 0};  // 3 x 3, 1 x 3, 3 x 1, 1 x 1
    GLint maxSize_ = 0;  // GL_MAX_TEXTURE_SIZE, asked once a context
    bool unpackAlignmentSet_ = false;
    std::vector<GLuint> owned_;
    std::vector<GLuint> retired_;  // released by the cache, not deleted yet
    // Paths whose upload failed already gave their `error` line.
    std::set<std::string> refused_;
};

}  // namespace kite
