// Prefetched pictures: one slot per path, shared between the game thread and the job
// that decodes it. The slot's state moves Queued -> Decoding -> Done on the worker, or
// Queued -> Taken when the game gets there first; the game waits only on Decoding.
#include "engine/assets/TexturePrefetch.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <new>
#include <utility>

#include "engine/base/JobRunner.h"

namespace kite {

struct TexturePrefetch::Slot {
    enum State { Queued, Decoding, Done, Taken };
    std::string path;
    AssetRoot root;
    uint64_t mark = 0;
    std::mutex mutex;
    std::condition_variable done;
    State state = Queued;
    // The game no longer wants the result: the job frees it as soon as it has it.
    bool abandoned = false;
    std::optional<Image> image;
    size_t bytes = 0;  // reserved against the limit while the pixels are held
    // The game thread's own: the GL copy a renderer made ahead (see uploadAhead).
    uint32_t glName = 0;
    uint64_t glGeneration = 0;
};

// What outlives the prefetcher for jobs still in a runner's queue.
struct TexturePrefetch::Shared {
    std::atomic<size_t> held{0};
    std::atomic<size_t> limit{0};
};

namespace {

size_t pixelBytes(int width, int height) { return size_t(width) * size_t(height) * 4; }

// Reserves `bytes` under `limit`, or changes nothing and says no.
bool reserve(std::atomic<size_t>& held, size_t limit, size_t bytes) {
    size_t now = held.load();
    do {
        if (bytes > limit || now > limit - bytes) return false;
    } while (!held.compare_exchange_weak(now, now + bytes));
    return true;
}

}  // namespace

TexturePrefetch::TexturePrefetch() : shared_(std::make_shared<Shared>()) {}

TexturePrefetch::~TexturePrefetch() { clear(); }

void TexturePrefetch::decode(const std::shared_ptr<Slot>& slot, const std::shared_ptr<Shared>& shared) {
    {
        std::lock_guard<std::mutex> lock(slot->mutex);
        if (slot->state != Slot::Queued) return;
        slot->state = Slot::Decoding;
    }
    std::optional<Image> image;
    size_t bytes = 0;
    std::string error;
    // Memory running out on the worker only costs the prefetch: the game thread loads the
    // picture the ordinary way and reports what it finds then.
    try {
        if (auto file = slot->root.readQuietly(slot->path, error, fileCaps::kPicture)) {
            int width = 0, height = 0;
            // Room is reserved before any pixel memory is taken.
            if (pngSize(*file, width, height) && pictureSizeAllowed(uint64_t(width), uint64_t(height)) &&
                reserve(shared->held, shared->limit.load(), pixelBytes(width, height))) {
                bytes = pixelBytes(width, height);
                image = decodePng(*file, &error);
            }
        }
    } catch (const std::bad_alloc&) {
        image.reset();
    }
    if (bytes && (!image || pixelBytes(image->width, image->height) != bytes)) {
        image.reset();
        shared->held.fetch_sub(bytes);
        bytes = 0;
    }
    std::lock_guard<std::mutex> lock(slot->mutex);
    if (slot->abandoned) {
        if (bytes) shared->held.fetch_sub(bytes);
        image.reset();
        bytes = 0;
    }
    slot->image = std::move(image);
    slot->bytes = bytes;
    slot->state = Slot::Done;
    slot->done.notify_all();
}

void TexturePrefetch::request(const std::vector<std::string>& paths, const AssetRoot& root, uint64_t mark,
                              size_t limitBytes, const std::function<uint64_t(const std::string&)>& knownPixels) {
    if (!runner_) return;
    shared_->limit.store(limitBytes);
    // Largest files first: one big picture decodes on one thread however many there
    // are, so it is the one to start early.
    std::vector<std::pair<uintmax_t, const std::string*>> bySize;
    bool everySizeKnown = true;
    for (const std::string& path : paths) {
        // Asked for again: it is wanted under the newer mark too.
        if (auto known = slots_.find(path); known != slots_.end()) {
            known->second->mark = std::max(known->second->mark, mark);
            continue;
        }
        const uint64_t pixels = knownPixels ? knownPixels(path) : 0;
        everySizeKnown = everySizeKnown && pixels > 0;
        bySize.emplace_back(pixels, &path);
    }
    // Opening files takes the game thread a millisecond or two a scene change: only
    // when the sizes are not known already.
    if (!everySizeKnown) {
        for (auto& [size, path] : bySize) {
            std::string error;
            std::unique_ptr<AssetFile> file = root.openQuietly(*path, error);
            size = file ? file->size() : 0;
        }
    }
    std::stable_sort(bySize.begin(), bySize.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [size, pathPointer] : bySize) {
        const std::string& path = *pathPointer;
        // A path named twice in one request is queued once.
        if (slots_.count(path)) continue;
        auto slot = std::make_shared<Slot>();
        slot->path = path;
        slot->root = root;
        slot->mark = mark;
        slots_.emplace(path, slot);
        std::shared_ptr<Shared> shared = shared_;
        runner_->post([slot, shared] { decode(slot, shared); });
    }
}

std::optional<Image> TexturePrefetch::take(const std::string& path, GlCopy* copy, Found* found) {
    Found ignored;
    Found& how = found ? *found : ignored;
    how = Found::NotAsked;
    auto it = slots_.find(path);
    if (it == slots_.end()) return std::nullopt;
    std::shared_ptr<Slot> slot = std::move(it->second);
    slots_.erase(it);
    if (copy && slot->glName) {
        *copy = {slot->glName, slot->glGeneration};
        slot->glName = 0;
    }
    retireCopy(*slot);
    std::unique_lock<std::mutex> lock(slot->mutex);
    if (slot->state == Slot::Queued) {
        // Not started: decoding here is as quick as waiting for the worker to start.
        slot->state = Slot::Taken;
        how = Found::NotStarted;
        return std::nullopt;
    }
    how = slot->state == Slot::Done ? Found::Ready : Found::Waited;
    slot->done.wait(lock, [&] { return slot->state == Slot::Done; });
    if (slot->bytes) shared_->held.fetch_sub(slot->bytes);
    slot->bytes = 0;
    slot->state = Slot::Taken;
    return std::move(slot->image);
}

std::optional<Image> TexturePrefetch::abandon(Slot& slot, Shared& shared) {
    std::lock_guard<std::mutex> lock(slot.mutex);
    if (slot.state == Slot::Decoding) {
        slot.abandoned = true;
        return std::nullopt;
    }
    if (slot.bytes) shared.held.fetch_sub(slot.bytes);
    slot.bytes = 0;
    slot.state = Slot::Taken;
    return std::exchange(slot.image, std::nullopt);
}

void TexturePrefetch::discard(std::vector<Image> images) {
    if (!runner_ || images.empty()) return;
    auto doomed = std::make_shared<std::vector<Image>>(std::move(images));
    runner_->post([doomed]() mutable { doomed.reset(); });
}

void TexturePrefetch::retireCopy(Slot& slot) {
    if (slot.glName) retiredGlNames_.emplace_back(slot.glName, slot.glGeneration);
    slot.glName = 0;
    slot.glGeneration = 0;
}

void TexturePrefetch::uploadAhead(uint64_t generation,
                                  const std::function<bool(const Image&, uint32_t& name)>& upload) {
    for (auto& [path, slot] : slots_) {
        if (slot->glName && slot->glGeneration == generation) continue;
        {
            std::lock_guard<std::mutex> lock(slot->mutex);
            if (slot->state != Slot::Done) continue;
        }
        // Done: the worker is finished with the slot, only this thread touches it now.
        if (!slot->image) continue;
        // A copy of another context went with that context.
        uint32_t name = 0;
        const bool more = upload(*slot->image, name);
        if (name) {
            slot->glName = name;
            slot->glGeneration = generation;
        }
        if (!more) return;
    }
}

void TexturePrefetch::dropOlderThan(uint64_t mark) {
    std::vector<Image> doomed;
    for (auto it = slots_.begin(); it != slots_.end();) {
        if (it->second->mark >= mark) {
            ++it;
            continue;
        }
        retireCopy(*it->second);
        if (std::optional<Image> pixels = abandon(*it->second, *shared_)) doomed.push_back(std::move(*pixels));
        it = slots_.erase(it);
    }
    // Pictures of scenes that can no longer come: megabytes, given back off the game thread.
    discard(std::move(doomed));
}

void TexturePrefetch::clear() {
    for (auto& [path, slot] : slots_) abandon(*slot, *shared_);
    slots_.clear();
    // The GL names went with the renderer that made them.
    retiredGlNames_.clear();
}

size_t TexturePrefetch::heldBytes() const { return shared_->held.load(); }

}  // namespace kite
