// Pictures decoded ahead of their use. The game thread asks for a list of paths; a job
// runner (a worker thread in the hosts, an inline runner in tests) reads and decodes
// each one quietly; the texture cache takes the finished pixels when the game asks for
// that path. Only the texture cache uses this.
//
// A prefetch never changes what the game does, only when decoding happens: it logs
// nothing, and a picture it could not read, decode or hold is simply loaded again the
// ordinary way (with that way's error lines, at that moment). When the game asks for a
// path whose job has not started, the game decodes it itself and the job is skipped;
// when the job is under way, the game waits for it rather than decoding twice.
//
// Upload ahead. A renderer may copy decoded pictures into GL textures before the game
// takes them (uploadAhead), a few a frame, so the frame that first draws a new scene
// finds them on the GPU; the copy goes with the pixels to the texture cache. A copy whose
// picture is never taken is handed back through takeRetiredGlNames for deletion.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetRoot.h"
#include "engine/assets/Image.h"

namespace kite {

class JobRunner;

class TexturePrefetch {
public:
    TexturePrefetch();
    ~TexturePrefetch();
    TexturePrefetch(const TexturePrefetch&) = delete;
    TexturePrefetch& operator=(const TexturePrefetch&) = delete;

    // Null (the default) turns prefetching off: request() does nothing.
    void setRunner(std::shared_ptr<JobRunner> runner) { runner_ = std::move(runner); }
    bool enabled() const { return runner_ != nullptr; }

    // Queues each path not already pending, tagged with `mark` (see dropOlderThan); one
    // already pending takes the newer mark.
    // The decoded pixels held at once stay under `limitBytes`; a picture that does
    // not fit is left to the ordinary load. The largest pictures are queued first: by
    // `knownPixels` (a path's width x height, 0 when not known) when it knows every
    // path, else by the files' sizes (each file opened here to learn it).
    void request(const std::vector<std::string>& paths, const AssetRoot& root, uint64_t mark, size_t limitBytes,
                 const std::function<uint64_t(const std::string&)>& knownPixels = nullptr);
    bool pending(const std::string& path) const { return slots_.count(path) != 0; }
    // The decoded picture of `path`, if its prefetch succeeded; the entry goes either way.
    // A GL copy made by uploadAhead goes with it into `copy` (name 0: none).
    struct GlCopy {
        uint32_t name = 0;
        uint64_t generation = 0;
    };
    // How take() found the picture: not asked for, its job not started (the caller
    // decodes it), under way (take waited for it) or done.
    enum class Found { NotAsked, NotStarted, Waited, Ready };
    std::optional<Image> take(const std::string& path, GlCopy* copy = nullptr, Found* found = nullptr);
    // Offers each decoded picture without a GL copy of `generation` to `upload`, which
    // returns the name it made (0 when it cannot, or not now: the picture is offered again
    // next time) and false to stop for this time. Never waits for a decoding job.
    void uploadAhead(uint64_t generation, const std::function<bool(const Image&, uint32_t& name)>& upload);
    // Frees `images` on the job runner when there is one (handing large blocks back to
    // the system takes long enough to be felt in a frame), else at once.
    void discard(std::vector<Image> images);
    // GL copies of pictures dropped before they were taken, with their generation.
    std::vector<std::pair<uint32_t, uint64_t>> takeRetiredGlNames() { return std::exchange(retiredGlNames_, {}); }
    // Drops what was asked for under an older mark and never taken.
    void dropOlderThan(uint64_t mark);
    void clear();
    // Bytes of decoded pixels held right now (for tests and benchmarks).
    size_t heldBytes() const;

private:
    struct Slot;
    struct Shared;
    static void decode(const std::shared_ptr<Slot>& slot, const std::shared_ptr<Shared>& shared);
    // Gives the slot up; the pixels it held, if any, come back for the caller to free.
    static std::optional<Image> abandon(Slot& slot, Shared& shared);
    void retireCopy(Slot& slot);

    std::shared_ptr<JobRunner> runner_;
    std::shared_ptr<Shared> shared_;
    std::map<std::string, std::shared_ptr<Slot>> slots_;
    std::vector<std::pair<uint32_t, uint64_t>> retiredGlNames_;
};

}  // namespace kite
