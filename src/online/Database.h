#pragma once

#include "online/Backend.h"
#include "online/Reference.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace online {

class ClientThread;

// A database client: one backing and the one thread that talks to it.
//
// Instances are shared per address: "local" is the tree kept in the data
// folder (LocalBackend), an http:// or https:// address the hosted tree
// (RestBackend, with the settings "database.authToken" and
// "database.etagHeader"). Calls run in the order they were made. The last
// reference to a client must not be dropped on the client's own thread
// (inside a thenOnWorker continuation): its destructor joins that thread.
class Database : public std::enable_shared_from_this<Database> {
public:
    // The address the boards and promo codes use: the setting
    // "database.endpoint" ("local" when unset).
    static std::string endpoint();
    // The address of the default instance: "database.default", else endpoint().
    static std::string defaultAddress();

    // The shared instance for an address (created on first use; a local one
    // per data folder). An address that is neither "local" nor http(s) gives
    // an instance whose every call fails; that is logged once.
    static std::shared_ptr<Database> instance(const std::string& address);
    static std::shared_ptr<Database> defaultInstance() { return instance(defaultAddress()); }
    static std::shared_ptr<Database> endpointInstance() { return instance(endpoint()); }
    // A client over a backing of the caller's (tests: a spy), not shared.
    static std::shared_ptr<Database> open(std::unique_ptr<Backend> backend, std::string address = "custom");
    // Forgets every shared instance (their queued calls still run). Tests.
    static void closeAll();

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Reference root();
    const std::string& address() const { return address_; }

    // Reference's side: queue a call. `write` calls fail when the batch's
    // save fails. Returns the call's future.
    Future submit(std::function<Result(Backend&)> call, bool write);
    std::weak_ptr<ClientThread> thread() const { return thread_; }

private:
    Database(std::unique_ptr<Backend> backend, std::string address);
    void finishBatch();

    struct Done {
        Future future;
        Result result;
        bool write;
    };

    std::string address_;
    std::unique_ptr<Backend> backend_;
    // Touched on the client thread only.
    std::vector<Done> batch_;
    std::shared_ptr<ClientThread> thread_;
};

} // namespace online
