// Counts the heap allocations (every form of operator new) made on the threads that
// asked to be counted. The test program that links AllocationCounter.cpp replaces the
// global allocation functions, so this is only for programs of their own.
#pragma once

#include <cstdint>

namespace alloctest {

// Counting on the calling thread starts or stops; other threads are never counted.
void countThisThread(bool on);
// Allocations counted so far, over every counted thread.
uint64_t allocationCount();

}  // namespace alloctest
