// The GLES2 renderer: frame collection, transitions, capture and the context-loss path.
#include "engine/render/gles2/Gles2Renderer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iterator>

#include "engine/assets/Texture.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace kite {

namespace {

// Each renderer, and each context a renderer is given after a loss, takes a generation
// no other has used, so a texture uploaded under another context is never mistaken for
// one of ours.
std::atomic<uint64_t> nextGeneration{1};

uint64_t freshGeneration() { return nextGeneration.fetch_add(1); }

// Pixels uploaded ahead per frame: on llvmpipe a 640 x 960 picture (2.4 MB) takes about
// 1.5 ms to upload, most of it the driver taking fresh memory for it.
constexpr size_t kUploadAheadBytesPerFrame = size_t(3) << 20;
// GL textures deleted per frame after a scene change: the driver frees each one's memory
// there and then.
constexpr size_t kDeletesPerFrame = 4;
// Frames drawn whole in a row on a kept surface before the work ahead goes on in them too.
constexpr int kBusyFramesBeforeWorkAhead = 30;

// What a driver that builds its shaders for the state it meets (llvmpipe: 1 to 2 ms a
// combination from Mesa's disk cache, tens of milliseconds cold) tells apart in the
// quads drawn here: the target (the surface, or a texture as the page turn draws into),
// the blending and whether the texture's sides are powers of two. Every combination is
// drawn once ahead, one a frame from a context's second frame on, so no play frame meets
// one first (a machine's very first run pays the cold builds in the title's first frames
// instead).
struct ShaderCombination {
    bool intoPage;
    GlBlend blend;
    bool widthIsPowerOfTwo, heightIsPowerOfTwo;
};
constexpr GlBlend kBlends[] = {GlBlend::Off, GlBlend::Alpha, GlBlend::Additive};
constexpr size_t kShaderCombinations = 2 * std::size(kBlends) * 4;

constexpr ShaderCombination shaderCombination(size_t k) {
    const size_t shape = k % 4;
    return {k >= kShaderCombinations / 2, kBlends[(k / 4) % std::size(kBlends)], (shape & 1) != 0, (shape & 2) != 0};
}

uint8_t toByte(float share) { return uint8_t(std::lround(std::clamp(share, 0.0f, 1.0f) * 255.0f)); }

// The clear colour is black from restoreDefaults on.
void clearToBlack(GlStateCache& state) {
    glClear(GL_COLOR_BUFFER_BIT);
    ++state.counts().state;
}

}  // namespace

Gles2Renderer::Gles2Renderer() : textures_(state_) { textures_.setGeneration(freshGeneration()); }

Gles2Renderer::~Gles2Renderer() { releaseResources(); }

bool Gles2Renderer::ensureResources() {
    if (shader_.ready() && batcher_.ready() && meshVertexBuffer_) return true;
    // A failure is reported once; a context reload clears it and tries again.
    if (resourcesFailed_) return false;
    reloadShaders();
    reloadPrimitives();
    if (resourcesFailed_) return false;
    if (!viewport_) {
        // A context first made current on a surface starts with the surface's viewport.
        GLint v[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_VIEWPORT, v);
        if (v[2] > 0 && v[3] > 0) viewport_ = std::make_pair(int(v[2]), int(v[3]));
    }
    restoreDefaults();
    return true;
}

void Gles2Renderer::buildMeshBuffers() {
    if (meshVertexBuffer_) return;
    GLuint buffers[2] = {0, 0};
    glGenBuffers(2, buffers);
    meshVertexBuffer_ = buffers[0];
    meshIndexBuffer_ = buffers[1];
}

void Gles2Renderer::releaseResources() {
    shader_.destroy();
    batcher_.destroy(state_);
    textures_.destroy();
    pageTarget_.destroy(state_);
    pageTexture_ = 0;
    captureTarget_.destroy(state_);
    if (meshVertexBuffer_) {
        GLuint buffers[2] = {meshVertexBuffer_, meshIndexBuffer_};
        for (GLuint b : buffers) state_.forgetBuffer(b);
        glDeleteBuffers(2, buffers);
    }
    meshVertexBuffer_ = meshIndexBuffer_ = 0;
}

void Gles2Renderer::render(const Frame& frame) {
    state_.resetCounts();
    keep(frame);
    lastDrawCalls_ = 0;
    if (!ensureResources()) return;
    int width = viewport_ ? viewport_->first : int(design_.width);
    int height = viewport_ ? viewport_->second : int(design_.height);
    const PixelBox wholeSurface{0, 0, width, height};
    // A page turn's first frame, its page still flat, looks like the old scene alone: on
    // a surface that keeps its pixels only what changed since is drawn there (the page's
    // texture is drawn whole all the same).
    const bool flatPage = transition_ == TransitionType::PageTurn && PageCurl::liesFlat(progress_);
    if (transition_ == TransitionType::None || flatPage) {
        damage_.begin(width, height, design_);
        damage_.add(flatPage ? outgoingList_ : sceneList_);
        damage_.add(overlayList_);
        lastChanged_ = damage_.finish(surfaceAge_);
    } else {
        damage_.drawWhole();
        lastChanged_ = wholeSurface;
    }
    // A frame like the one the surface holds is not drawn again.
    if (!lastChanged_.empty() || (flatPage && !pageIsKept(width, height)))
        lastDrawCalls_ = drawFrame(0, width, height, lastChanged_ == wholeSurface ? nullptr : &lastChanged_);
    if (lastChanged_.empty()) prepareAhead(width, height);
    doWorkAhead(lastChanged_ == wholeSurface, width, height);
    drewOnContext_ = true;
    lastGlCalls_ = state_.counts();
}

void Gles2Renderer::doWorkAhead(bool drawnWhole, int width, int height) {
    // After the frame's own draws, a slice of the work ahead: GL textures of the scenes
    // that went are given back, what the next scenes will draw goes up, one more shader
    // combination is drawn ahead. On a surface that keeps its pixels a frame drawn whole
    // (a scene's first frame) leaves it to the frames that draw a part or nothing, unless
    // there have been none for a while; where every frame is drawn whole, each takes its
    // slice. A transition's frames draw two scenes: no uploads there, and on a kept
    // surface nothing at all. A transition ends within a second or so, so its frames do
    // not count towards the while: the frame after it, the new scene's first drawn alone,
    // is as busy.
    const bool keptSurface = surfaceAge_ > 0;
    if (transition_ != TransitionType::None) {
        if (!keptSurface) textures_.deleteRetired(kDeletesPerFrame);
        return;
    }
    busyFrames_ = keptSurface && drawnWhole ? busyFrames_ + 1 : 0;
    if (busyFrames_ == 0 || busyFrames_ > kBusyFramesBeforeWorkAhead) {
        textures_.deleteRetired(kDeletesPerFrame);
        textures_.uploadAhead(kUploadAheadBytesPerFrame);
        warmNextShaderCombination(width, height);
    }
}

bool Gles2Renderer::shadersWarm() const { return warmedCombinations_ >= kShaderCombinations; }

void Gles2Renderer::warmNextShaderCombination(int width, int height) {
    // The first frame on a context shows as soon as it can: the warming starts after it.
    if (shadersWarm() || !drewOnContext_) return;
    const ShaderCombination c = shaderCombination(warmedCombinations_);
    // Into the page turn's target, made here if no frame has made it yet (a target the
    // driver refuses has nothing to warm).
    if (c.intoPage) {
        if (!pageTarget_.bind(state_, width, height)) {
            ++warmedCombinations_;
            return;
        }
    } else {
        state_.bindFramebuffer(0);
    }
    state_.setViewport(width, height);
    const PixelBox all{0, 0, width, height};
    state_.setScissor(&all);
    state_.setBlend(c.blend);
    // One quad wholly left of the design area: the driver builds the shader for the
    // draw, the clipper leaves it no pixel to touch.
    const GlVertex corners[4] = {{-8, 0, 0, 0, 255, 255, 255, 255},
                                 {-4, 0, 1, 0, 255, 255, 255, 255},
                                 {-4, 4, 1, 1, 255, 255, 255, 255},
                                 {-8, 4, 0, 1, 255, 255, 255, 255}};
    const uint16_t indices[6] = {0, 1, 2, 2, 3, 0};
    shader_.use(state_, design_);
    putMesh(corners, std::size(corners), indices, std::size(indices));
    drawMesh(textures_.plainOfShape(c.widthIsPowerOfTwo, c.heightIsPowerOfTwo), 0, std::size(indices));
    if (c.intoPage) state_.bindFramebuffer(0);
    ++warmedCombinations_;
}

void Gles2Renderer::prepareAhead(int width, int height) {
    if (pageTarget_.texture() && pageTarget_.width() == width && pageTarget_.height() == height) return;
    // The page turn's target, made and drawn into once: the first page turn then pays
    // neither for its memory nor for the driver's first drawing into a texture. What it
    // holds is not a page (pageTexture_ stays as it was), so a turn still draws its own.
    if (!pageTarget_.bind(state_, width, height)) return;
    batcher_.begin();
    const QuadRange scene = batcher_.append(sceneList_);
    batcher_.upload(state_);
    shader_.use(state_, design_);
    const PixelBox all{0, 0, width, height};
    state_.setScissor(&all);
    clearToBlack(state_);
    batcher_.draw(scene, state_, textures_, shader_);
    state_.bindFramebuffer(0);
    state_.setViewport(width, height);
}

std::optional<Image> Gles2Renderer::captureFrame(const Frame& frame) {
    keep(frame);
    return capture();
}

void Gles2Renderer::keep(const Frame& frame) {
    sceneList_.clear();
    outgoingList_.clear();
    overlayList_.clear();
    // Drawing changes nothing: the walk only reads the scene graph.
    if (frame.scene) frame.scene->visit(sceneList_, AffineTransform::identity());
    if (frame.overlay) frame.overlay->visit(overlayList_, AffineTransform::identity());
    transition_ = frame.outgoing ? frame.transition : TransitionType::None;
    if (transition_ != TransitionType::None) frame.outgoing->visit(outgoingList_, AffineTransform::identity());
    progress_ = std::clamp(frame.progress, 0.0f, 1.0f);
    design_ = frame.designSize;
    hasFrame_ = true;
}

int Gles2Renderer::drawFrame(GLuint framebuffer, int width, int height, const PixelBox* inside) {
    batcher_.begin();
    // `shown` is what the frame shows over the black clear (or, drawing a part, over
    // `underlay`); a page turn also has the old page and the new scene under it.
    QuadRange shown, underlay, page, scene;
    // A list drawn as a frame of its own. A part is cleared with an opaque black quad
    // (the driver clears a scissored box by drawing with shaders of its own, compiled
    // the first time it does), unless the list's backdrop hides all of the surface anyway.
    auto appendAlone = [&](const DrawList& list) {
        const std::vector<Quad>& quads = list.quads();
        const bool backdrop = !quads.empty() && hidesAllOf(quads.front(), Rect{{0, 0}, design_});
        if (inside && !backdrop) underlay = batcher_.appendFill(design_, 0, 0, 0, 255);
        return batcher_.append(list);
    };
    const bool flatPage = transition_ == TransitionType::PageTurn && PageCurl::liesFlat(progress_);
    const bool curledPage = transition_ == TransitionType::PageTurn && !flatPage && progress_ < 1;
    switch (transition_) {
        case TransitionType::None:
            shown = appendAlone(sceneList_);
            break;
        case TransitionType::Fade: {
            // Down to black over the old scene, then up from black over the new one.
            const bool showOutgoing = progress_ < 0.5f;
            float black = showOutgoing ? progress_ * 2 : (1 - progress_) * 2;
            const uint8_t shade = toByte(black);
            // The scene is drawn with its colours darkened rather than under a black
            // quad: one pass over the screen less. Wholly black, nothing is drawn (the
            // clear is black too).
            if (shade < 255) shown = batcher_.append(showOutgoing ? outgoingList_ : sceneList_, uint8_t(255 - shade));
            break;
        }
        case TransitionType::PageTurn:
            // Lying flat, the page looks like the old scene drawn alone; it is drawn so
            // (a part of it where the surface keeps the rest), and into the page's own
            // texture for the frames that curl it.
            if (flatPage) {
                shown = page = appendAlone(outgoingList_);
            } else {
                page = batcher_.append(outgoingList_);
                scene = batcher_.append(sceneList_);
                if (!curledPage) shown = scene;
            }
            break;
    }
    // The overlay lies above everything, the faded scene and the curling page included.
    QuadRange overlay = batcher_.append(overlayList_);
    batcher_.upload(state_);
    shader_.use(state_, design_);

    int calls = 0;
    if (flatPage && !pageIsKept(width, height)) drawPage(page, width, height, calls);
    if (curledPage) {
        calls += drawPageTurn(page, scene, framebuffer, width, height);
    } else {
        state_.bindFramebuffer(framebuffer);
        state_.setViewport(width, height);
        // Every quad is drawn, but only the box's pixels are touched: inside it they come
        // out as a whole redraw gives them. A whole frame is scissored too (to all of the
        // target), so a part drawn later needs no other shader variant from the driver.
        const PixelBox all{0, 0, width, height};
        state_.setScissor(inside ? inside : &all);
        // A flat page over a surface that holds the old scene as it stands: only the
        // page's texture was drawn.
        if (inside && inside->empty()) return calls;
        if (inside)
            calls += batcher_.draw(underlay, state_, textures_, shader_);
        else
            clearToBlack(state_);
        calls += batcher_.draw(shown, state_, textures_, shader_);
    }
    calls += batcher_.draw(overlay, state_, textures_, shader_);
    return calls;
}

bool Gles2Renderer::drawPage(QuadRange outgoing, int width, int height, int& calls) {
    // The old page, flat, into its own texture at the target's resolution, scissored to
    // all of it as every frame is drawn: one set of shaders.
    if (!pageTarget_.bind(state_, width, height)) return false;
    const PixelBox all{0, 0, width, height};
    state_.setScissor(&all);
    clearToBlack(state_);
    calls += batcher_.draw(outgoing, state_, textures_, shader_);
    pageQuads_.assign(outgoingList_.quads().begin(), outgoingList_.quads().end());
    pageNames_.clear();
    for (const Quad& q : pageQuads_) pageNames_.push_back(q.texture ? q.texture->glName : 0);
    pageTexture_ = pageTarget_.texture();
    return true;
}

int Gles2Renderer::drawPageTurn(QuadRange outgoing, QuadRange scene, GLuint framebuffer, int width, int height) {
    // A page whose quads are those already drawn into its texture is not drawn again
    // (its first, flat frame drew it, unless the old scene changed since).
    int calls = 0;
    const bool havePage = pageIsKept(width, height) || drawPage(outgoing, width, height, calls);
    state_.bindFramebuffer(framebuffer);
    state_.setViewport(width, height);
    const PixelBox all{0, 0, width, height};
    state_.setScissor(&all);
    clearToBlack(state_);
    if (!havePage) return calls + batcher_.draw(scene, state_, textures_, shader_);

    // The new scene shows only where the page no longer lies flat: it is drawn inside
    // that box alone (the flat page, opaque, covers everything else).
    curl_.build(design_, progress_);
    const Rect open = curl_.uncoveredBounds();
    if (open.size.width > 0 && open.size.height > 0) {
        const PixelBox lifted = surfacePixelsAround(open, design_, width, height);
        state_.setScissor(&lifted);
        calls += batcher_.draw(scene, state_, textures_, shader_);
        state_.setScissor(&all);
    }
    uploadMesh();
    const size_t frontCount = curl_.frontIndices().size(), backCount = curl_.backIndices().size();
    // The page is opaque paper: no blending, so its edge cannot show through.
    state_.setBlend(GlBlend::Off);
    if (frontCount) {
        drawMesh(pageTarget_.texture(), 0, frontCount);
        ++calls;
    }
    if (backCount) {
        drawMesh(textures_.white(), frontCount, backCount);
        ++calls;
    }
    return calls;
}

bool Gles2Renderer::pageIsKept(int width, int height) const {
    if (!pageTexture_ || pageTarget_.texture() != pageTexture_ || pageTarget_.width() != width ||
        pageTarget_.height() != height)
        return false;
    const std::vector<Quad>& quads = outgoingList_.quads();
    if (quads.size() != pageQuads_.size()) return false;
    for (size_t i = 0; i < quads.size(); ++i) {
        // A texture replaced in place, or uploaded again, may hold other pixels.
        const GLuint name = quads[i].texture ? quads[i].texture->glName : 0;
        if (!sameQuad(quads[i], pageQuads_[i]) || name != pageNames_[i]) return false;
    }
    return true;
}

void Gles2Renderer::uploadMesh() {
    const auto& front = curl_.frontIndices();
    const auto& back = curl_.backIndices();
    // Kept between frames so a page turn allocates nothing once its first frame is drawn.
    std::vector<uint16_t>& indices = meshIndices_;
    indices.clear();
    indices.insert(indices.end(), front.begin(), front.end());
    indices.insert(indices.end(), back.begin(), back.end());
    putMesh(curl_.vertices().data(), curl_.vertices().size(), indices.data(), indices.size());
}

void Gles2Renderer::putMesh(const GlVertex* vertices, size_t vertexCount, const uint16_t* indices,
                            size_t indexCount) {
    state_.bindArrayBuffer(meshVertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexCount * sizeof(GlVertex)), vertices, GL_STREAM_DRAW);
    state_.bindElementBuffer(meshIndexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indexCount * sizeof(uint16_t)), indices, GL_STREAM_DRAW);
    state_.counts().uploads += 2;
    shader_.setVertexPointers(state_, 0);
    batcher_.forgetVertexPointers();
}

void Gles2Renderer::drawMesh(GLuint texture, size_t firstIndex, size_t indexCount) {
    state_.bindTexture(texture);
    glDrawElements(GL_TRIANGLES, GLsizei(indexCount), GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(firstIndex * sizeof(uint16_t)));
    ++state_.counts().draws;
}

std::optional<Image> Gles2Renderer::capture() {
    if (!hasFrame_ || !ensureResources()) return std::nullopt;
    // A run that draws only for its shots gives back here what the scenes since the last
    // one let go of; otherwise their GL copies would pile up scene after scene.
    textures_.deleteRetired();
    const int width = int(std::lround(design_.width)), height = int(std::lround(design_.height));
    if (!captureTarget_.bind(state_, width, height)) return std::nullopt;
    drawFrame(captureTarget_.framebuffer(), width, height);

    Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(size_t(width) * size_t(height) * 4);
    std::vector<uint8_t> upsideDown(image.rgba.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, upsideDown.data());
    // GL reads bottom row first; pictures run top to bottom.
    const size_t rowBytes = size_t(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(&upsideDown[size_t(height - 1 - y) * rowBytes], rowBytes, &image.rgba[size_t(y) * rowBytes]);
    // A frame on screen is opaque, whatever the target's alpha holds.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;

    state_.bindFramebuffer(0);
    if (viewport_) state_.setViewport(viewport_->first, viewport_->second);
    return image;
}

void Gles2Renderer::invalidateStateCache() {
    // The context that owned every name is gone: forget them without deleting.
    state_.invalidate();
    shader_.forget();
    batcher_.forget();
    textures_.forget();
    pageTarget_.forget();
    pageTexture_ = 0;
    captureTarget_.forget();
    meshVertexBuffer_ = meshIndexBuffer_ = 0;
    textures_.setGeneration(freshGeneration());
    resourcesFailed_ = false;
    warmedCombinations_ = 0;
    drewOnContext_ = false;
    // The surface of a new context holds nothing of ours.
    damage_.drawWhole();
}

void Gles2Renderer::reloadShaders() {
    if (!shader_.ready() && !shader_.build(state_)) resourcesFailed_ = true;
}

void Gles2Renderer::reloadPrimitives() {
    if (!batcher_.ready() && !batcher_.build(state_)) resourcesFailed_ = true;
    buildMeshBuffers();
}

void Gles2Renderer::reloadTextures() { textures_.uploadAll(); }

void Gles2Renderer::restoreDefaults() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    state_.setScissor(nullptr);
    glDepthMask(GL_FALSE);
    glClearColor(0, 0, 0, 1);
    state_.setBlend(GlBlend::Alpha);
    state_.bindFramebuffer(0);
    if (viewport_) state_.setViewport(viewport_->first, viewport_->second);
}

void Gles2Renderer::setViewport(int width, int height) {
    if (width <= 0 || height <= 0) {
        logError("render: ignoring a surface of %d x %d pixels", width, height);
        return;
    }
    viewport_ = std::make_pair(width, height);
}

}  // namespace kite
