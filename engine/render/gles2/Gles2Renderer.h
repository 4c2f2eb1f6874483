// The GLES2 renderer of the desktop and Android hosts. It draws the frame's draw lists
// with one textured-quad shader, batching consecutive quads of one texture and blend mode
// into one draw call, and maps the 640 x 960 design area onto the whole surface (exact
// fit: no bars, no crop).
//
// Transitions: a fade shows the outgoing scene darkening to black during the first half
// and the new scene coming out of black during the second (their colours scaled); a
// page turn draws the outgoing scene into an offscreen texture and curls it away over
// the new scene. The frame's overlay is drawn last, above all of it.
//
// Partial redraw: when the host says the surface still holds an earlier frame
// (setSurfaceAge), a frame without a transition (or a page turn's first, the page flat)
// is drawn only inside the box where its quads differ from what the surface shows
// (FrameDamage), scissored, and not at all when nothing changed; lastChangedPixels()
// then tells the host what to present.
//
// GL use: the renderer touches GL only inside its own calls, with the host's context
// current. Everything it needs is made on first use, so it may be constructed before the
// context exists. Textures upload the first time they are drawn and are marked with the
// renderer's context generation; after a frame on the surface a slice of what is yet
// to be drawn goes up ahead (textures not drawn yet, pictures decoded for the next
// scenes), so a new scene's first frame has little or nothing left to upload. On a
// surface that keeps its pixels that slice, and the deleting of textures let go of,
// waits for frames that draw a part or nothing. Quads of opaque pictures at full alpha
// are drawn without blending, and quads that draw nothing are skipped.
//
// After a context loss the host calls, in order, invalidateStateCache (forget every GL
// name and cached state: the context took them), reloadShaders, reloadPrimitives,
// reloadTextures (upload every cached texture again from the pixels the Texture kept)
// and restoreDefaults.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "engine/render/DrawList.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/Renderer.h"
#include "engine/render/gles2/GlStateCache.h"
#include "engine/render/gles2/GlTextures.h"
#include "engine/render/gles2/PageCurl.h"
#include "engine/render/gles2/QuadBatcher.h"
#include "engine/render/gles2/QuadShader.h"
#include "engine/render/gles2/RenderTarget.h"

namespace kite {

class Gles2Renderer : public Renderer {
public:
    Gles2Renderer();
    // Deletes what it made; the context it drew with should still be current.
    ~Gles2Renderer() override;
    Gles2Renderer(const Gles2Renderer&) = delete;
    Gles2Renderer& operator=(const Gles2Renderer&) = delete;

    // Draws into the bound surface (framebuffer 0) with the surface's viewport.
    void render(const Frame& frame) override;
    // The last rendered frame drawn again into an offscreen target of design size and
    // read back, rows top to bottom, opaque. Nothing before the first frame. Its
    // textures must still be in the texture cache (they are until the cache is cleared or
    // the next scene change releases them).
    std::optional<Image> capture() override;
    // `frame` drawn straight into the offscreen target and read back: the surface is
    // not drawn.
    std::optional<Image> captureFrame(const Frame& frame) override;

    void invalidateStateCache() override;
    void reloadShaders() override;
    void reloadPrimitives() override;
    void reloadTextures() override;
    void restoreDefaults() override;
    // The surface size in pixels; until the first call the viewport GL gave the surface
    // when the context was first made current is used.
    void setViewport(int width, int height) override;

    // Draw calls of the last render().
    int lastDrawCalls() const { return lastDrawCalls_; }
    // Every GL call of the last render(), by kind (uploads ahead included).
    const GlCallCounts& lastGlCallCounts() const { return lastGlCalls_; }
    int lastGlCalls() const override { return lastGlCalls_.total(); }
    // With a surface that keeps its pixels, a frame redraws (scissored) only the box
    // where its quads differ from those of the frames the surface lacks (FrameDamage);
    // a transition is drawn whole, but for a page turn's first frame, whose page still
    // lies flat: it looks like the old scene alone.
    void setSurfaceAge(int presentsAgo) override { surfaceAge_ = presentsAgo; }
    std::optional<PixelBox> lastChangedPixels() const override { return lastChanged_; }
    // The context generation textures are uploaded under; changes after a context loss.
    uint64_t contextGeneration() const { return textures_.generation(); }
    // GL textures this renderer made in its current context (the white one included).
    size_t ownedTextureCount() const { return textures_.ownedCount(); }
    // Whether every shader combination the renderer draws with has been drawn once ahead.
    bool shadersWarm() const;

private:
    bool ensureResources();
    // Keeps the frame's draw lists for drawing and capture.
    void keep(const Frame& frame);
    void buildMeshBuffers();
    void releaseResources();
    // Draws the kept frame into the framebuffer of size width x height; with `inside`,
    // only within that box (a frame without a transition, or a page turn's flat first).
    int drawFrame(GLuint framebuffer, int width, int height, const PixelBox* inside = nullptr);
    // The old page into its texture; false when the driver gives no target for it.
    bool drawPage(QuadRange outgoing, int width, int height, int& calls);
    int drawPageTurn(QuadRange outgoing, QuadRange scene, GLuint framebuffer, int width, int height);
    // Whether the page target already holds the old page as outgoingList_ draws it.
    bool pageIsKept(int width, int height) const;
    // The curl's vertices and index lists into the mesh buffers.
    void uploadMesh();
    // Any triangle mesh into the mesh buffers, the shader's attributes pointed at them.
    void putMesh(const GlVertex* vertices, size_t vertexCount, const uint16_t* indices, size_t indexCount);
    // Triangles of the mesh put up last, from `firstIndex`, with `texture`.
    void drawMesh(GLuint texture, size_t firstIndex, size_t indexCount);
    // After a frame's draws: retired textures deleted, pictures of the scenes ahead
    // uploaded, a shader combination drawn ahead.
    void doWorkAhead(bool drawnWhole, int width, int height);
    void warmNextShaderCombination(int width, int height);
    // In a frame that drew nothing, what a later frame would otherwise do in its own time.
    void prepareAhead(int width, int height);

    GlStateCache state_;
    QuadShader shader_;
    QuadBatcher batcher_;
    GlTextures textures_;
    RenderTarget pageTarget_;
    // What the page target holds: the old page drawn from these quads, whose textures had
    // these GL names, into this target texture. The old scene is frozen while its page
    // turns, so the page is drawn once a turn rather than every frame.
    std::vector<Quad> pageQuads_;
    std::vector<GLuint> pageNames_;
    GLuint pageTexture_ = 0;
    RenderTarget captureTarget_;
    PageCurl curl_;
    GLuint meshVertexBuffer_ = 0, meshIndexBuffer_ = 0;
    std::vector<uint16_t> meshIndices_;
    bool resourcesFailed_ = false;

    // The last frame, kept for capture().
    DrawList sceneList_, outgoingList_, overlayList_;
    TransitionType transition_ = TransitionType::None;
    float progress_ = 0;
    Size design_{640, 960};
    bool hasFrame_ = false;

    FrameDamage damage_;
    int surfaceAge_ = 0;
    PixelBox lastChanged_;
    // Frames drawn whole in a row on a kept surface, transitions aside (see doWorkAhead).
    int busyFrames_ = 0;
    // Shader combinations drawn ahead so far (see warmNextShaderCombination).
    size_t warmedCombinations_ = 0;
    bool drewOnContext_ = false;

    std::optional<std::pair<int, int>> viewport_;
    int lastDrawCalls_ = 0;
    GlCallCounts lastGlCalls_;
};

}  // namespace kite
