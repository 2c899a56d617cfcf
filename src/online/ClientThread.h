#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace online {

// The one thread of a database client. Tasks run in the order posted; after
// each batch of tasks that were waiting together, the batch hook runs (the
// local backing saves its file there, so writes made during a save go into
// the next one). Destruction runs what is queued, then joins.
class ClientThread {
public:
    explicit ClientThread(std::function<void()> afterBatch);
    ~ClientThread();
    ClientThread(const ClientThread&) = delete;
    ClientThread& operator=(const ClientThread&) = delete;

    // Any thread: queues a task.
    void post(std::function<void()> task);
    // True on this client's thread.
    bool onThread() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    void loop();

    std::function<void()> afterBatch_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace online
