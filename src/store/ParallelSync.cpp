/*
 * Hands one task at a time to a long-lived worker thread through a pointer and a done flag, both
 * guarded by the mutex. The caller posts the task, does its own half, then waits for the flag; one
 * condition variable serves both directions.
 */
#include "store/ParallelSync.h"

namespace Treewright {

ParallelSync::~ParallelSync()
{
    if (!worker.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    worker.join();
}

void ParallelSync::run(const std::function<void()>& there, const std::function<void()>& here)
{
    if (!worker.joinable())
        worker = std::thread([this] { loop(); });
    {
        std::lock_guard<std::mutex> lock(mutex);
        task = &there;
        taskDone = false;
        taskFailure = nullptr;
    }
    changed.notify_all();
    std::exception_ptr hereFailure;
    try {
        here();
    } catch (...) {
        // Held back rather than thrown here: the worker still uses the caller's function through a
        // pointer, so run must not return before it is done.
        hereFailure = std::current_exception();
    }
    std::exception_ptr thereFailure;
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return taskDone; });
        task = nullptr;
        thereFailure = taskFailure;
    }
    if (hereFailure)
        std::rethrow_exception(hereFailure);
    if (thereFailure)
        std::rethrow_exception(thereFailure);
}

void ParallelSync::loop()
{
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        // The done flag stops the worker from running the same task again before run clears the
        // pointer.
        changed.wait(lock, [this] { return stopping || (task && !taskDone); });
        if (stopping)
            return;
        const std::function<void()>* current = task;
        lock.unlock();
        std::exception_ptr failure;
        try {
            (*current)();
        } catch (...) {
            // An exception leaving the thread would end the process, so it travels back to run.
            failure = std::current_exception();
        }
        lock.lock();
        taskFailure = failure;
        taskDone = true;
        changed.notify_all();
    }
}

} // namespace Treewright
