/*
 * Each request becomes a Job that moves between containers guarded by one mutex. submit() queues
 * it, a worker thread takes it, runs the work and moves it to done_, and deliver() takes it from
 * there and calls the continuation on its own caller's thread. await() bypasses the workers and
 * parks the job in awaiting_, where deliver() polls it. A job is stamped with currentFrame_ and
 * held back until deliver() is called with a higher frame, so the frame number has to be kept
 * current through setFrame() or deliver().
 */
#include "engine/core/WorkerPool.h"

#include "engine/core/Component.h"
#include "engine/core/ExceptionBarrier.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"

#include <algorithm>

namespace engine {

namespace {
std::string describeOwner(const Object& owner)
{
    if (const auto* component = dynamic_cast<const Component*>(&owner))
        return ExceptionBarrier::describe(component);
    if (const auto* object = dynamic_cast<const GameObject*>(&owner))
        return object->path();
    return "object " + std::to_string(owner.instanceId());
}
} // namespace

WorkerPool::WorkerPool(int threads)
{
    // Zero or a negative count still gives one worker, as queued work would otherwise never run.
    int count = std::max(1, threads);
    for (int i = 0; i < count; ++i)
        threads_.emplace_back([this] { workerLoop(); });
}

WorkerPool::~WorkerPool()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

WorkerPool::Job WorkerPool::makeJob(const Object& owner, const std::string& channel, std::function<void()> then)
{
    Job job;
    // The owner is held weakly, and its id and path are copied now, because it may be gone when
    // the result is delivered or a failure is logged.
    job.owner = owner.anchor();
    job.ownerId = owner.instanceId();
    job.ownerPath = describeOwner(owner);
    job.channel = channel;
    job.then = std::move(then);
    // The caller holds mutex_.
    job.ticket = nextTicket_++;
    job.requestFrame = currentFrame_;
    // Two requests with tickets 5 and 6 on one channel leave 6 here, so superseded() rejects job
    // 5. Jobs without a channel leave no entry and do not replace each other.
    if (!channel.empty())
        latest_[{job.ownerId, channel}] = job.ticket;
    return job;
}

void WorkerPool::submit(const Object& owner, const std::string& channel, std::function<void()> work,
                        std::function<void()> then)
{
    {
        std::lock_guard lock(mutex_);
        Job job = makeJob(owner, channel, std::move(then));
        job.work = std::move(work);
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void WorkerPool::await(const Object& owner, std::function<bool()> ready, std::function<void()> then,
                       const std::string& channel)
{
    std::lock_guard lock(mutex_);
    Job job = makeJob(owner, channel, std::move(then));
    job.ready = std::move(ready);
    awaiting_.push_back(std::move(job));
}

void WorkerPool::workerLoop()
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Tested before the queue is touched, so a worker that wakes during destruction starts
            // no further job.
            if (stopping_)
                return;
            job = std::move(queue_.front());
            queue_.pop_front();
            ++running_;
        }
        try {
            job.work();
        } catch (const std::exception& e) {
            job.error = e.what();
            job.then = nullptr;
        } catch (...) {
            job.error = "an exception that is not a std::exception";
            job.then = nullptr;
        }
        // The work's captures are released here, on the worker.
        job.work = nullptr;
        {
            std::lock_guard lock(mutex_);
            --running_;
            // Pushed under the same lock that lowers running_, so once waitIdle() returns, the
            // finished job is already in done_.
            done_.push_back(std::move(job));
        }
        idle_.notify_all();
    }
}

void WorkerPool::deliver(long frame)
{
    std::vector<Job> ready;
    {
        std::lock_guard lock(mutex_);
        currentFrame_ = frame;
        // A job requested in frame 7 stays in done_ during deliver(7) and leaves with deliver(8).
        // The stable partition keeps the finishing order on both sides.
        auto later = std::stable_partition(done_.begin(), done_.end(),
                                           [frame](const Job& job) { return job.requestFrame < frame; });
        ready.assign(std::make_move_iterator(done_.begin()), std::make_move_iterator(later));
        done_.erase(done_.begin(), later);
        for (auto it = awaiting_.begin(); it != awaiting_.end();) {
            // ready() runs with mutex_ held, so it must not call back into the pool.
            if (it->requestFrame < frame && it->ready()) {
                ready.push_back(std::move(*it));
                it = awaiting_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // The mutex is free again, so a continuation can make new requests; they carry this frame and
    // wait for a later delivery.
    for (Job& job : ready) {
        if (!job.error.empty()) {
            Log::error("worker task of " + job.ownerPath + " failed: " + job.error);
            continue;
        }
        std::shared_ptr<detail::Anchor> owner = job.owner.lock();
        // Tested right before each call, because an earlier continuation in this batch may have
        // destroyed the owner or made a newer request on the channel.
        if (!owner || !owner->target || owner->target->pendingDestroy() || superseded(job))
            continue;
        ExceptionBarrier::run("worker continuation", std::string_view(job.ownerPath), job.then);
    }
}

bool WorkerPool::superseded(const Job& job) const
{
    if (job.channel.empty())
        return false;
    std::lock_guard lock(mutex_);
    auto it = latest_.find({job.ownerId, job.channel});
    return it != latest_.end() && it->second != job.ticket;
}

void WorkerPool::setFrame(long frame)
{
    std::lock_guard lock(mutex_);
    currentFrame_ = frame;
}

void WorkerPool::waitIdle()
{
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
}

size_t WorkerPool::pending() const
{
    std::lock_guard lock(mutex_);
    return queue_.size() + running_ + done_.size() + awaiting_.size();
}

} // namespace engine
