#pragma once

#include "online/Result.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace online {

class ClientThread;

// The pending outcome of a database call. Nothing blocks a frame: attach a
// continuation instead.
class Future {
public:
    using Continuation = std::function<void(const Result&)>;

    Future() = default;

    // Main thread, inside a running engine: `fn` runs on the main thread with
    // the worker continuations of a later frame, behind the exception
    // barrier, and is dropped when `owner` is gone (or being destroyed) by
    // then, or when a later then() of the same owner and non-empty `channel`
    // superseded it. Without a running engine the continuation is dropped
    // and an error logged.
    void then(const engine::Object& owner, Continuation fn, const std::string& channel = "") const;
    // `fn` runs on the client's thread once the call is done; it must touch
    // only atomics and the database client. Dropped when the client is gone.
    void thenOnWorker(Continuation fn) const;

    bool done() const;
    // The outcome; only meaningful once done().
    const Result& result() const;
    // Tests and tools: blocks until done or the timeout; true when done.
    bool wait(std::chrono::milliseconds timeout = std::chrono::seconds(30)) const;

    // The client side: a pending future bound to a client thread, and its
    // completion (called once, on that thread).
    static Future pending(std::weak_ptr<ClientThread> thread);
    static Future failed(std::string error, std::weak_ptr<ClientThread> thread);
    void complete(Result result) const;

private:
    struct State {
        std::mutex mutex;
        std::condition_variable finished;
        std::atomic<bool> done{false};
        Result result;
        std::vector<Continuation> onWorker;
        std::weak_ptr<ClientThread> thread;
    };
    std::shared_ptr<State> state_;
};

} // namespace online
