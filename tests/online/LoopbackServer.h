#pragma once

#include "online/Tree.h"

#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace online::test {

// A JSON-tree REST server on 127.0.0.1 (an ephemeral port) for the network
// backing's tests, with the faults a hosted database shows. It keeps its
// tree in an online::Tree, answers in key-descending order (so the client's
// own ordering is what the tests see) and records every request.
class LoopbackServer {
public:
    static constexpr const char* kEtagHeader = "X-Loopback-ETag";

    struct Request {
        std::string method;
        std::string target; // path and query as sent, percent-encoded
        std::string path;   // decoded, without ".json"
        std::map<std::string, std::string> params;
        std::map<std::string, std::string> headers;
        std::string body;
    };

    struct Canned {
        int status = 200;
        std::string body;
        std::map<std::string, std::string> headers;
    };

    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // "http://127.0.0.1:<port>".
    std::string url() const;

    // The tree (under a lock).
    StoredJson node(const std::string& slashPath) const;
    void put(const std::string& slashPath, const StoredJson& value);
    std::vector<Request> requests() const;
    void clearRequests();

    // Faults, each for the next n matching requests.
    void answerNext(Canned canned);            // any request: this answer, tree untouched
    void failWrites(int n);                    // PUT/DELETE: 500, not applied
    void dropBeforeWrite(int n);               // PUT/DELETE: connection dropped, not applied
    void dropAfterWrite(int n);                // PUT/DELETE: applied, then connection dropped
    void conflictNext(int n);                  // conditional writes: 412 with the current value
    void delayEach(int milliseconds);          // every request

private:
    void handle(const std::string& method, const void* request, void* response);
    static std::vector<std::string> split(const std::string& path);
    static std::string etagOf(const StoredJson& value);

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    Tree tree_;
    std::vector<Request> requests_;
    std::deque<Canned> canned_;
    int failWrites_ = 0, dropBefore_ = 0, dropAfter_ = 0, conflicts_ = 0;
    std::atomic<int> delayMs_{0};
};

} // namespace online::test
