// Where background work runs: a job is any function that touches only what it owns
// (its own copies and the state it shares through locks), never the scene graph, the
// event log or the engine's random source.
//
//   InlineJobRunner: runs each job at once on the caller's thread (tests: nothing
//                    depends on thread timing).
//   WorkerPool:      a few threads that take jobs in the order they were posted, at
//                    background priority where threads have one. Its destructor drops
//                    the jobs not yet started and waits for the ones under way.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kite {

class JobRunner {
public:
    virtual ~JobRunner() = default;
    virtual void post(std::function<void()> job) = 0;
};

class InlineJobRunner : public JobRunner {
public:
    void post(std::function<void()> job) override { job(); }
};

class WorkerPool : public JobRunner {
public:
    // One thread less than the machine has cores, from 1 to 4: the game thread keeps a
    // core of its own.
    static int defaultThreads();

    explicit WorkerPool(int threads = defaultThreads());
    ~WorkerPool() override;
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void post(std::function<void()> job) override;
    // Blocks until every job posted so far has finished (measurements: "as if the
    // workers had all the time between two frames they get in real play").
    void waitIdle();

private:
    void loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    int running_ = 0;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace kite
