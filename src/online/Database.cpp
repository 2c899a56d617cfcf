/*
 * Gives out database clients and carries their calls to a backing on one thread. instance() picks
 * the backing from the address and keeps the client in a registry; open() wraps a given backing
 * without registering it. submit() queues a call and returns a pending future at once. The client
 * thread runs the call and parks its result in batch_, and finishBatch() flushes once for the
 * whole batch before completing the futures, so a write reports success only after the save.
 */
#include "online/Database.h"

#include "online/ClientThread.h"
#include "online/LocalBackend.h"
#include "online/RestBackend.h"

#include "engine/services/Application.h"
#include "engine/services/Log.h"
#include "engine/services/Settings.h"

#include <map>

namespace online {

namespace {
// A backing for an address nothing can serve: every call fails.
class RefusingBackend : public Backend {
public:
    explicit RefusingBackend(std::string why) : why_(std::move(why)) {}
    Result get(const std::vector<std::string>&, const Query&) override { return Result::failure(why_); }
    Result set(const std::vector<std::string>&, const Json&) override { return Result::failure(why_); }
    Result transaction(const std::vector<std::string>&, const TransactionFn&) override
    {
        return Result::failure(why_);
    }

private:
    std::string why_;
};

std::mutex registryMutex;
std::map<std::string, std::shared_ptr<Database>>& registry()
{
    static std::map<std::string, std::shared_ptr<Database>> instances;
    return instances;
}

bool isHttp(const std::string& address)
{
    return address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
}
} // namespace

std::string Database::endpoint()
{
    std::string value = engine::Settings::get("database.endpoint");
    return value.empty() ? "local" : value;
}

std::string Database::defaultAddress()
{
    std::string value = engine::Settings::get("database.default");
    return value.empty() ? endpoint() : value;
}

std::shared_ptr<Database> Database::instance(const std::string& address)
{
    std::string key = address;
    // The local key carries the data folder, as in "local:/data/a", so a changed folder gets its
    // own client.
    if (address == "local")
        key += ":" + engine::Application::persistentDataPath().string();
    // Held across lookup and insertion, so two threads asking for the same new address get one
    // client.
    std::lock_guard lock(registryMutex);
    auto found = registry().find(key);
    if (found != registry().end())
        return found->second;
    std::unique_ptr<Backend> backend;
    if (address == "local") {
        backend = std::make_unique<LocalBackend>(engine::Application::persistentDataPath());
    } else if (isHttp(address)) {
        backend = std::make_unique<RestBackend>(address, engine::Settings::get("database.authToken"),
                                                engine::Settings::get("database.etagHeader"));
    } else {
        std::string why = "the database address must be \"local\" or start with http:// or https://";
        engine::Log::error("online: " + why);
        backend = std::make_unique<RefusingBackend>(why);
    }
    std::shared_ptr<Database> database(new Database(std::move(backend), address));
    registry()[key] = database;
    return database;
}

std::shared_ptr<Database> Database::open(std::unique_ptr<Backend> backend, std::string address)
{
    return std::shared_ptr<Database>(new Database(std::move(backend), std::move(address)));
}

void Database::closeAll()
{
    // Declared outside the locked block so that clients whose last reference this is are destroyed
    // after the mutex is released. A destructor joins its thread, and a queued call that used
    // instance() would otherwise wait forever.
    std::map<std::string, std::shared_ptr<Database>> old;
    {
        std::lock_guard lock(registryMutex);
        old.swap(registry());
    }
}

Database::Database(std::unique_ptr<Backend> backend, std::string address)
    : address_(std::move(address)), backend_(std::move(backend))
{
    thread_ = std::make_shared<ClientThread>([this] { finishBatch(); });
}

Database::~Database()
{
    // Runs what is queued, then joins, before the backing goes away.
    thread_.reset();
}

Reference Database::root()
{
    return Reference(shared_from_this(), {});
}

Future Database::submit(std::function<Result(Backend&)> call, bool write)
{
    Future future = Future::pending(thread_);
    // Capturing this raw works because the destructor runs out the queue and joins before the
    // members go.
    thread_->post([this, call = std::move(call), future, write] {
        Result result;
        try {
            result = call(*backend_);
        } catch (const std::exception& e) {
            result = Result::failure(e.what());
        }
        batch_.push_back({future, std::move(result), write});
    });
    return future;
}

void Database::finishBatch()
{
    std::string error;
    bool saved = backend_->flush(error);
    if (!saved)
        engine::Log::error("online: " + error);
    std::vector<Done> batch;
    batch.swap(batch_);
    for (Done& done : batch) {
        // When the save failed, a successful read keeps its result, a successful write turns into
        // a failure with the save's error, and a call that had already failed keeps its own error.
        if (done.write && !saved && done.result.ok)
            done.result = Result::failure(error);
        done.future.complete(std::move(done.result));
    }
}

} // namespace online
