// Global replacements of operator new and delete that count allocations on the threads
// that turned counting on, and otherwise behave like the standard ones (malloc-backed).
#include "tools/alloccount/AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace alloctest {

namespace {

// Every form of operator new goes through allocate(), which adds to one shared total when the
// calling thread has switched counting on. The total is never reset, so a measurement is the
// difference between two readings of allocationCount().
std::atomic<uint64_t> counted{0};
thread_local bool countingHere = false;

void* allocate(std::size_t size, std::size_t alignment) {
    // Relaxed order is enough for a plain total. The count rises before the memory is obtained, so
    // a failed attempt is counted too.
    if (countingHere) counted.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be taken for running out of memory below.
    if (size == 0) size = 1;
    void* p = nullptr;
    if (alignment > alignof(std::max_align_t)) {
        // aligned_alloc wants a size that is a multiple of the alignment.
        std::size_t rounded = (size + alignment - 1) / alignment * alignment;
        // For example, 100 bytes at alignment 64 become 128.
        p = std::aligned_alloc(alignment, rounded);
    } else {
        p = std::malloc(size);
    }
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

void countThisThread(bool on) { countingHere = on; }

uint64_t allocationCount() { return counted.load(std::memory_order_relaxed); }

}  // namespace alloctest

void* operator new(std::size_t size) { return alloctest::allocate(size, 0); }
void* operator new[](std::size_t size) { return alloctest::allocate(size, 0); }
void* operator new(std::size_t size, std::align_val_t a) { return alloctest::allocate(size, std::size_t(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return alloctest::allocate(size, std::size_t(a)); }
// Goes through the throwing path so that it is counted, and turns the exception into null because
// it must not leave a noexcept function.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return alloctest::allocate(size, 0);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return alloctest::allocate(size, 0);
    } catch (...) {
        return nullptr;
    }
}
// free() accepts memory from both malloc and aligned_alloc, so the sized and aligned forms can
// ignore their extra arguments.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
