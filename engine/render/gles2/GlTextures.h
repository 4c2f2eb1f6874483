// GL textures for the engine's Texture objects. A texture is uploaded the first time it
// is drawn, and again whenever its glGeneration is not the renderer's current context
// generation (a new renderer, or a context that was lost and recreated). The pixels stay
// in the Texture, so nothing has to be read from disk again.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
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
    // Uploads every texture of the engine's texture cache now.
    void uploadAll();
    // Deletes the names of textures the cache has released since the last call (those
    // of other contexts went with their context).
    void deleteRetired();

    size_t ownedCount() const { return owned_.size(); }

    // The context is gone and took every name with it.
    void forget();
    // Deletes every name this object created (its context is current).
    void destroy();

private:
    GLuint upload(const Image& image, const std::string& label);

    GlStateCache& state_;
    uint64_t generation_ = 0;
    GLuint white_ = 0;
    std::vector<GLuint> owned_;
    // Paths whose upload failed already gave their `error` line.
    std::set<std::string> refused_;
};

}  // namespace kite
