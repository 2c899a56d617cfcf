#pragma once

#include "engine/core/Object.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <type_traits>
#include <vector>

namespace engine {

// Worker threads for work that touches no scene object.
//
// run() queues `work` for a worker thread; its result continues on the main
// thread, at the routine phase of a later frame than the request, in the
// order the work finished. The continuation is dropped when its owner (a
// game object or component) was destroyed meanwhile, or when a newer request
// of the same owner and channel superseded it. Work that throws is logged
// (as the continuation's error) and has no continuation. Destroying the pool
// waits for running work and drops what is queued.
class WorkerPool {
public:
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // `work` runs on a worker; `then` runs on the main thread with its result.
    // `owner` must be alive when run() is called; `channel` non-empty makes
    // this request supersede earlier ones of the same owner and channel.
    template <class Work, class Then>
    void run(const Object& owner, Work work, Then then, const std::string& channel = "")
    {
        using Result = decltype(work());
        if constexpr (std::is_void_v<Result>) {
            submit(owner, channel, std::move(work), std::move(then));
        } else {
            auto result = std::make_shared<std::optional<Result>>();
            submit(owner, channel,
                   [work = std::move(work), result]() mutable { result->emplace(work()); },
                   [then = std::move(then), result]() mutable { then(std::move(**result)); });
        }
    }

    // Main thread: `then` waits for work done elsewhere (for example on a
    // network client's own thread) instead of on a worker. `ready` is called
    // on the main thread at each delivery and must be safe to call while the
    // other thread finishes; once it returns true, `then` is delivered like a
    // worker continuation (a later frame, the owner check, the channel rule,
    // the exception barrier). Nothing runs on a worker thread.
    void await(const Object& owner, std::function<bool()> ready, std::function<void()> then,
               const std::string& channel = "");

    // Main thread: the frame being run; requests made now belong to it.
    void setFrame(long frame);
    // Main thread: runs the continuations of requests made before frame
    // `frame` whose work is done (see run()); each behind the exception barrier.
    void deliver(long frame);

    // Tests: blocks until no work is queued or running.
    void waitIdle();

    // Requests queued or running, and results waiting for delivery.
    size_t pending() const;

private:
    struct Job {
        std::weak_ptr<detail::Anchor> owner;
        uint64_t ownerId = 0;
        std::string ownerPath;
        std::string channel;
        uint64_t ticket = 0;
        long requestFrame = 0;
        std::function<void()> work;
        std::function<void()> then;
        std::function<bool()> ready;
        std::string error;
    };

    Job makeJob(const Object& owner, const std::string& channel, std::function<void()> then);
    void submit(const Object& owner, const std::string& channel, std::function<void()> work, std::function<void()> then);
    void workerLoop();
    bool superseded(const Job& job) const;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> queue_;
    std::vector<Job> done_;
    // Jobs of await(), polled by deliver() (main thread only).
    std::vector<Job> awaiting_;
    size_t running_ = 0;
    bool stopping_ = false;
    uint64_t nextTicket_ = 1;
    long currentFrame_ = 0;
    // Latest ticket per (owner instance id, channel).
    std::map<std::tuple<uint64_t, std::string>, uint64_t> latest_;
    std::vector<std::thread> threads_;
};

} // namespace engine
