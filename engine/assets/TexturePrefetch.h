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
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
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
    // not fit is left to the ordinary load.
    void request(const std::vector<std::string>& paths, const AssetRoot& root, uint64_t mark, size_t limitBytes);
    bool pending(const std::string& path) const { return slots_.count(path) != 0; }
    // The decoded picture of `path`, if its prefetch succeeded; the entry goes either way.
    std::optional<Image> take(const std::string& path);
    // Drops what was asked for under an older mark and never taken.
    void dropOlderThan(uint64_t mark);
    void clear();
    // Bytes of decoded pixels held right now (for tests and benchmarks).
    size_t heldBytes() const;

private:
    struct Slot;
    struct Shared;
    static void decode(const std::shared_ptr<Slot>& slot, const std::shared_ptr<Shared>& shared);
    static void abandon(Slot& slot, Shared& shared);

    std::shared_ptr<JobRunner> runner_;
    std::shared_ptr<Shared> shared_;
    std::map<std::string, std::shared_ptr<Slot>> slots_;
};

}  // namespace kite
