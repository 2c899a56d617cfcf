/*
 * Carries one call's result from the client thread to whoever waits for it. Copies of a Future
 * share one State; complete() fills it, sets done and runs the waiting worker continuations.
 * then() has the engine check done and deliver on the main thread, while thenOnWorker() stores its
 * callback in the State or, once done, posts it to the client thread.
 */
#include "online/Future.h"

#include "online/ClientThread.h"

#include "engine/core/Engine.h"
#include "engine/services/Log.h"

namespace online {

Future Future::pending(std::weak_ptr<ClientThread> thread)
{
    Future future;
    future.state_ = std::make_shared<State>();
    future.state_->thread = std::move(thread);
    return future;
}

Future Future::failed(std::string error, std::weak_ptr<ClientThread> thread)
{
    Future future = pending(std::move(thread));
    {
        std::lock_guard lock(future.state_->mutex);
        future.state_->result = Result::failure(std::move(error));
        future.state_->done.store(true, std::memory_order_release);
    }
    return future;
}

void Future::complete(Result result) const
{
    std::vector<Continuation> callbacks;
    {
        std::lock_guard lock(state_->mutex);
        state_->result = std::move(result);
        // The release store comes after the result is written, so a reader that sees done through
        // an acquire load can read the result without the mutex, as then() does.
        state_->done.store(true, std::memory_order_release);
        // Taken under the same lock that sets done: a concurrent thenOnWorker() either got its
        // callback into this list or sees done and posts it, so it is neither lost nor run twice.
        callbacks.swap(state_->onWorker);
    }
    state_->finished.notify_all();
    for (auto& callback : callbacks)
        callback(state_->result);
}

bool Future::done() const
{
    return state_ && state_->done.load(std::memory_order_acquire);
}

const Result& Future::result() const
{
    static const Result kNone = Result::failure("no call was made");
    return state_ ? state_->result : kNone;
}

bool Future::wait(std::chrono::milliseconds timeout) const
{
    if (!state_)
        return false;
    std::unique_lock lock(state_->mutex);
    // On the client's own thread, waiting for a pending call uses up the whole timeout, because
    // complete() runs there.
    return state_->finished.wait_for(lock, timeout, [this] { return state_->done.load(std::memory_order_acquire); });
}

void Future::then(const engine::Object& owner, Continuation fn, const std::string& channel) const
{
    engine::Engine* running = engine::Engine::currentOrNull();
    if (!running || !state_) {
        engine::Log::error("online: a continuation needs a running engine; dropped");
        return;
    }
    std::shared_ptr<State> state = state_;
    running->workers().await(
        owner, [state] { return state->done.load(std::memory_order_acquire); },
        [state, fn = std::move(fn)] { fn(state->result); }, channel);
}

void Future::thenOnWorker(Continuation fn) const
{
    if (!state_)
        return;
    std::shared_ptr<State> state = state_;
    {
        std::lock_guard lock(state->mutex);
        if (!state->done.load(std::memory_order_acquire)) {
            state->onWorker.push_back(std::move(fn));
            return;
        }
    }
    if (auto thread = state->thread.lock())
        thread->post([state, fn = std::move(fn)] { fn(state->result); });
}

} // namespace online
