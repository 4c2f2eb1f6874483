// The background workers: a few threads sharing one queue of jobs.
#include "engine/base/JobRunner.h"

#include <algorithm>

#if defined(__linux__)
#include <cerrno>

#include <sys/resource.h>
#include <unistd.h>
#endif

namespace kite {

namespace {

constexpr int kMostThreads = 4;
// Workers yield the cores to the game and to the driver's own threads while a frame is
// being drawn: what they do is ahead of time, and in the time between frames the cores
// are theirs anyway. Android's background priority; nothing changes where threads have
// no niceness of their own.
constexpr int kWorkerNiceness = 10;

void runInBackground() {
#if defined(__linux__)
    // Linux gives each thread its own niceness: this one's alone is raised, never lowered
    // (a game started under nice keeps its workers below it).
    const id_t self = id_t(gettid());
    errno = 0;
    const int niceness = getpriority(PRIO_PROCESS, self);
    if (errno == 0 && niceness < kWorkerNiceness) setpriority(PRIO_PROCESS, self, kWorkerNiceness);
#endif
}

}  // namespace

int WorkerPool::defaultThreads() {
    const int cores = int(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, kMostThreads);
}

WorkerPool::WorkerPool(int threads) {
    for (int i = 0; i < std::max(1, threads); ++i)
        threads_.emplace_back([this] {
            runInBackground();
            loop();
        });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void WorkerPool::post(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return;
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void WorkerPool::loop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            ++running_;
        }
        job();
        std::lock_guard<std::mutex> lock(mutex_);
        --running_;
        if (running_ == 0 && jobs_.empty()) idle_.notify_all();
    }
}

void WorkerPool::waitIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return stopping_ || (running_ == 0 && jobs_.empty()); });
}

}  // namespace kite
