// Textures keep their pixels so a renderer can upload them again after the graphics
// context was lost. The cache loads each path once; a failure is logged once per path
// and the "missing" checker stands in.
//
// Memory. The cache holds at most a budget of decoded pixels (128 MB unless set). A
// picture that would go past it is not decoded: the checker stands in and one `error`
// line says the budget is spent (one line until a release brings the cache back under
// it), so an oversized pack degrades instead of exhausting memory.
// Textures no scene needs any more go when the scene changes: every look-up (get, add,
// missingTexture, and the frame cache on its hits; find() only looks) stamps the
// texture with the current use mark; beginUseMark() starts a new mark before a scene is
// built, and releaseOlderThan(mark) drops every texture last used before `mark`. Never
// released: the checkers that stand in for files that failed (so each failure is still
// reported once) and pinned textures (particle definitions keep theirs). A released
// texture's GL name is handed to the renderer through takeRetiredGlNames().
//
// Stand-ins. A picture that fails gets the checker at the size its own header states
// when that much is whole; otherwise at the size the game says the picture has
// (setKnownSizes: its layouts are measured on it), so what is placed on or in the
// picture keeps its geometry; otherwise 64 x 64. A picture refused for the budget
// always gets the small checker.
//
// Prefetch. prefetch(paths) decodes pictures ahead of their use on the job runner set
// with setPrefetchRunner (none by default: prefetch does nothing); get() takes the
// finished pixels. See TexturePrefetch.h: the game behaves and logs exactly the same
// whether or not a prefetch finished.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Image.h"
#include "engine/assets/TexturePrefetch.h"

namespace kite {

struct Texture {
    std::string path;
    Image image;
    bool missing = false;         // the checker stands in for a file that failed
    bool overBudget = false;      // the checker stands in because the budget was spent
    bool inMemory = false;        // made by add(), not read from a file
    mutable uint32_t glName = 0;  // renderer-side handle, 0 = not uploaded
    mutable uint64_t glGeneration = 0;  // context generation of glName
    mutable uint64_t useMark = 0;       // the use mark of its last look-up
    mutable bool pinned = false;        // never released (see TextureCache)
    // Tells apart what a texture showed at two moments: new for every texture stored and
    // for every replacement in place, never given twice (an address or a GL name can be).
    uint64_t pixelsStamp = 0;
    int width() const { return image.width; }
    int height() const { return image.height; }
};

class TextureCache {
public:
    static constexpr size_t kDefaultBudgetBytes = size_t(128) << 20;

    // Never null.
    const Texture* get(const std::string& path);
    // Adds a texture made in memory (a particle definition's embedded image).
    const Texture* add(const std::string& key, Image image);
    const Texture* find(const std::string& path) const;
    // The shared checker texture (missing = true), for a user with no file to name,
    // such as a particle definition without any texture.
    const Texture* missingTexture();
    // For the renderer's reload after a context loss: every texture, in path order.
    template <class F>
    void forEach(F&& f) const {
        for (const auto& [k, t] : textures_) f(*t);
    }
    // Empties the cache and the prefetch, turns prefetching off and forgets the known sizes.
    void clear();

    // --- stand-ins ----------------------------------------------------------------
    // The size each picture path is known to have, for its stand-in (see above); a size
    // no picture may have (pictureSizeAllowed) is ignored. Replaces what was known.
    void setKnownSizes(std::map<std::string, std::pair<int, int>, std::less<>> sizes) { knownSizes_ = std::move(sizes); }

    // --- memory -----------------------------------------------------------------
    void setBudget(size_t bytes) { budget_ = bytes; }
    size_t budget() const { return budget_; }
    // Decoded bytes the cached textures hold.
    size_t bytesInUse() const { return bytesInUse_; }
    size_t textureCount() const { return textures_.size(); }
    // Starts a new use mark and returns it.
    uint64_t beginUseMark() { return ++useMark_; }
    uint64_t useMark() const { return useMark_; }
    // Stamps a texture another cache handed out with the current use mark.
    void touch(const Texture* texture) const;
    void pin(const Texture* texture) const;
    // Drops every texture whose last look-up came before `mark` (see above). Whoever
    // points at textures must forget the doomed ones first: releaseAssetsOlderThan
    // (AssetMemory.h) does both.
    void releaseOlderThan(uint64_t mark);
    // Would releaseOlderThan(mark) drop this texture?
    bool releasable(const Texture& texture, uint64_t mark) const;
    // GL names of released textures with their context generation; the caller deletes
    // the names of its own context and the list is emptied.
    std::vector<std::pair<uint32_t, uint64_t>> takeRetiredGlNames();

    // --- prefetch ---------------------------------------------------------------
    // How the pictures get() loaded were found, since the last resetLoadCounts (clear()
    // keeps them): for timings, to see whether decoding ahead came in time.
    struct LoadCounts {
        uint64_t ready = 0;       // decoded ahead and done
        uint64_t waited = 0;      // decoded ahead, still under way: the game waited
        uint64_t notStarted = 0;  // asked for ahead, not started: the game decoded it
        uint64_t notAsked = 0;    // never asked for ahead: the game decoded it
    };
    const LoadCounts& loadCounts() const { return loadCounts_; }
    void resetLoadCounts() { loadCounts_ = {}; }
    void setPrefetchRunner(std::shared_ptr<JobRunner> runner) { prefetch_.setRunner(std::move(runner)); }
    // Decodes, ahead of their use, the pictures among `paths` that are not cached yet;
    // they are tagged with the current use mark (a picture asked for again takes it).
    void prefetch(const std::vector<std::string>& paths);
    // Drops prefetched pictures last asked for before `mark` and never taken.
    void dropPrefetchedOlderThan(uint64_t mark) { prefetch_.dropOlderThan(mark); }
    const TexturePrefetch& prefetched() const { return prefetch_; }
    // See TexturePrefetch::uploadAhead: the renderer's copies of pictures decoded ahead.
    void uploadPrefetchedAhead(uint64_t generation, const std::function<bool(const Image&, uint32_t& name)>& upload) {
        prefetch_.uploadAhead(generation, upload);
    }

private:
    const Texture* store(const std::string& key, std::unique_ptr<Texture> texture);
    // True when `bytes` more fit the budget; otherwise reports once and says no.
    bool fitsBudget(const std::string& path, size_t bytes);
    void retire(const Texture& texture);

    std::map<std::string, std::unique_ptr<Texture>> textures_;
    size_t budget_ = kDefaultBudgetBytes;
    size_t bytesInUse_ = 0;
    bool budgetReported_ = false;
    uint64_t useMark_ = 0;
    std::vector<std::pair<uint32_t, uint64_t>> retiredGlNames_;
    TexturePrefetch prefetch_;
    LoadCounts loadCounts_;
    std::map<std::string, std::pair<int, int>, std::less<>> knownSizes_;
};

TextureCache& textureCache();

}  // namespace kite
