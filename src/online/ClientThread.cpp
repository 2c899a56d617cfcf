/*
 * Runs posted tasks on one thread: post() queues under the mutex, and loop() takes the whole queue
 * at once, runs it unlocked in order, then calls the batch hook.
 */
#include "online/ClientThread.h"

#include "engine/services/Log.h"

#include <exception>
#include <string>

namespace online {

ClientThread::ClientThread(std::function<void()> afterBatch) : afterBatch_(std::move(afterBatch))
{
    thread_ = std::thread([this] { loop(); });
}

ClientThread::~ClientThread()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void ClientThread::post(std::function<void()> task)
{
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void ClientThread::loop()
{
    for (;;) {
        std::deque<std::function<void()>> batch;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Empty here means stopping, because the wait ends for no other reason; tasks still
            // queued at destruction are therefore run first.
            if (queue_.empty())
                return;
            // Swapping lets tasks run without the mutex, so a task may itself call post(); the new
            // task lands in a later batch.
            batch.swap(queue_);
        }
        for (auto& task : batch) {
            try {
                task();
            } catch (const std::exception& e) {
                engine::Log::error(std::string("online: client task failed: ") + e.what());
            } catch (...) {
                engine::Log::error("online: client task failed");
            }
        }
        batch.clear();
        if (afterBatch_)
            afterBatch_();
    }
}

} // namespace online
