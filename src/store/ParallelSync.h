#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace Treewright {

// Runs two independent waits at once: one on a worker thread of its own,
// one on the caller's. The store uses it to sync its block file and its
// tree file's new nodes in one round. The worker starts on first use and
// stops with the object; one caller at a time.
class ParallelSync {
public:
    ParallelSync() = default;
    ~ParallelSync();
    ParallelSync(const ParallelSync&) = delete;
    ParallelSync& operator=(const ParallelSync&) = delete;

    // Runs `there` on the worker and `here` on the calling thread, and
    // returns once both are done. A failure of `here` is rethrown first,
    // else one of `there`.
    void run(const std::function<void()>& there, const std::function<void()>& here);

private:
    void loop();

    std::mutex mutex;
    std::condition_variable changed;
    const std::function<void()>* task = nullptr;
    bool taskDone = false;
    bool stopping = false;
    std::exception_ptr taskFailure;
    std::thread worker;
};

} // namespace Treewright
