/*
 * Answers HTTP requests from an in-memory JSON tree on a thread of its own and injects faults on
 * demand. Each request goes through handle, which records it and then gives a queued canned
 * answer, reads the tree, or takes a write past the injected failures, the tag check and the body
 * check before changing the tree. The test thread and the handler share the tree, the record and
 * the fault counters under one mutex. A fault has to be set before the request it is meant for is
 * sent.
 */
#include "LoopbackServer.h"

#include "online/Ordering.h"
#include "online/Value.h"

#include <httplib.h>

#include <chrono>
#include <functional>

namespace online::test {

LoopbackServer::LoopbackServer() : server_(std::make_unique<httplib::Server>())
{
    for (const char* method : {"GET", "PUT", "PATCH", "DELETE"}) {
        std::string name = method;
        // The name is captured by value because the handlers outlive the loop. PATCH is routed as
        // well, so that it is recorded before being refused.
        auto handler = [this, name](const httplib::Request& request, httplib::Response& response) {
            handle(name, &request, &response);
        };
        if (name == "GET")
            server_->Get(R"(/.*)", handler);
        else if (name == "PUT")
            server_->Put(R"(/.*)", handler);
        else if (name == "PATCH")
            server_->Patch(R"(/.*)", handler);
        else
            server_->Delete(R"(/.*)", handler);
    }
    // Binding happens before the thread starts, so port_ is already set when url() can first be
    // called.
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Returning only once the server runs keeps the first request, or an early stop(), from racing
    // with the start of the thread.
    while (!server_->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer()
{
    // stop() makes listen_after_bind return; without it the join would never end, and destroying a
    // thread that was not joined terminates the program.
    server_->stop();
    thread_.join();
}

std::string LoopbackServer::url() const
{
    return "http://127.0.0.1:" + std::to_string(port_);
}

// Empty segments are dropped, so "/Leaders//Gold/" gives Leaders and Gold, and both "" and "/"
// give an empty list, the root. Paths from requests, with a leading slash, and paths from tests,
// without one, therefore name the same node.
std::vector<std::string> LoopbackServer::split(const std::string& path)
{
    std::vector<std::string> segments;
    size_t start = 0;
    while (start < path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        if (end > start)
            segments.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return segments;
}

// The tag depends on the value alone: writing back an earlier value brings back its tag, and an
// absent node has the tag of null.
std::string LoopbackServer::etagOf(const StoredJson& value)
{
    return "\"" + std::to_string(std::hash<std::string>{}(value.dump())) + "\"";
}

// The copy is made under the lock, so the caller can keep it while requests go on changing the
// tree. An absent node reads as null.
StoredJson LoopbackServer::node(const std::string& slashPath) const
{
    std::lock_guard lock(mutex_);
    const StoredJson* found = tree_.find(split(slashPath));
    return found ? *found : StoredJson();
}

void LoopbackServer::put(const std::string& slashPath, const StoredJson& value)
{
    std::lock_guard lock(mutex_);
    tree_.put(split(slashPath), value);
}

std::vector<LoopbackServer::Request> LoopbackServer::requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

void LoopbackServer::clearRequests()
{
    std::lock_guard lock(mutex_);
    requests_.clear();
}

void LoopbackServer::answerNext(Canned canned)
{
    std::lock_guard lock(mutex_);
    canned_.push_back(std::move(canned));
}

// The count is set, not added to, so a later call replaces what is left of an earlier one and 0
// turns the fault off. The three setters below work alike.
void LoopbackServer::failWrites(int n)
{
    std::lock_guard lock(mutex_);
    failWrites_ = n;
}

void LoopbackServer::dropBeforeWrite(int n)
{
    std::lock_guard lock(mutex_);
    dropBefore_ = n;
}

void LoopbackServer::dropAfterWrite(int n)
{
    std::lock_guard lock(mutex_);
    dropAfter_ = n;
}

void LoopbackServer::conflictNext(int n)
{
    std::lock_guard lock(mutex_);
    conflicts_ = n;
}

// Unlike the counted faults, the delay stays until it is set to 0. It is atomic because handle
// reads it before taking the lock.
void LoopbackServer::delayEach(int milliseconds)
{
    delayMs_ = milliseconds;
}

namespace {
// Ends the answer mid-way: the client sees the connection drop.
void drop(httplib::Response& response)
{
    // The answer announces 64 bytes, but the provider returns false without sending one, so the
    // promised length is never met.
    response.set_content_provider(
        64, "application/json", [](size_t, size_t, httplib::DataSink&) { return false; });
}
} // namespace

void LoopbackServer::handle(const std::string& method, const void* rawRequest, void* rawResponse)
{
    // The header declares only httplib::Server, so the request and response travel as void
    // pointers. The constructor's lambda is the one caller and passes exactly these types.
    const auto& request = *static_cast<const httplib::Request*>(rawRequest);
    auto& response = *static_cast<httplib::Response*>(rawResponse);
    // The sleep comes before the lock, so a delayed request does not hold up the test's own calls
    // or other requests.
    if (int delay = delayMs_.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));

    Request seen;
    seen.method = method;
    seen.target = request.target;
    seen.path = request.path;
    // "/Leaders/Gold.json" becomes "/Leaders/Gold", and "/.json" becomes "/", which split turns
    // into the root.
    if (seen.path.size() >= 5 && seen.path.ends_with(".json"))
        seen.path.resize(seen.path.size() - 5);
    for (const auto& [name, value] : request.params)
        seen.params[name] = value;
    // The copy is a plain std::map, so a test must look a header up in the case in which it was
    // sent; httplib's own lookup ignores case.
    for (const auto& [name, value] : request.headers)
        seen.headers[name] = value;
    seen.body = request.body;

    // The lock is held to the end, which makes the tag comparison and the write after it one step
    // even when requests overlap.
    std::lock_guard lock(mutex_);
    requests_.push_back(seen);
    // Canned answers come first and return at once, so they use up none of the other faults.
    if (!canned_.empty()) {
        Canned canned = canned_.front();
        canned_.pop_front();
        response.status = canned.status;
        for (const auto& [name, value] : canned.headers)
            response.set_header(name, value);
        response.set_content(canned.body, "application/json");
        return;
    }
    std::vector<std::string> path = split(seen.path);
    const StoredJson* current = tree_.find(path);
    StoredJson currentValue = current ? *current : StoredJson();
    bool wantsTag = request.has_header(kEtagHeader);

    if (method == "GET") {
        Query query;
        if (auto order = seen.params.find("orderBy"); order != seen.params.end()) {
            // The value must be JSON text, quotes included: "$key" in quotes orders by key and any
            // other quoted name by that child. A bare word does not parse and gets status 400.
            StoredJson name = StoredJson::parse(order->second, nullptr, false);
            if (name.is_string() && name.get<std::string>() == "$key") {
                query.order = Query::Order::Key;
            } else if (name.is_string()) {
                query.order = Query::Order::Child;
                query.child = name.get<std::string>();
            } else {
                response.status = 400;
                response.set_content("{\"error\":\"orderBy must be a JSON string\"}", "application/json");
                return;
            }
        }
        if (auto first = seen.params.find("limitToFirst"); first != seen.params.end())
            query.limitToFirst = std::stoi(first->second);
        if (auto last = seen.params.find("limitToLast"); last != seen.params.end())
            query.limitToLast = std::stoi(last->second);
        StoredJson answer;
        if (current && current->is_object() && !query.plain()) {
            // The selection is the query's; the order on the wire is not.
            answer = StoredJson::object();
            for (const std::string& key : Ordering::orderedKeys(*current, query))
                answer[key] = current->at(key);
        } else {
            answer = currentValue;
        }
        // Key-descending text so that the client has to order by itself.
        std::string body;
        // The text is put together by hand from the last key to the first, so {"a":1,"b":2} is
        // sent as {"b":2,"a":1}. Only the top level is reversed; nested values use their ordinary
        // dump.
        if (answer.is_object()) {
            body = "{";
            bool firstMember = true;
            for (auto it = answer.rbegin(); it != answer.rend(); ++it) {
                body += (firstMember ? "" : ",") + StoredJson(it.key()).dump() + ":" + it->dump();
                firstMember = false;
            }
            body += "}";
        } else {
            body = answer.dump();
        }
        // The tag covers the whole node even when a query limited the answer, because If-Match is
        // compared with the whole node too.
        if (wantsTag)
            response.set_header("ETag", etagOf(currentValue));
        response.set_content(body, "application/json");
        return;
    }

    // Writes.
    if (failWrites_ > 0) {
        // A failing write returns here, so with both faults set the 500 answers are used up before
        // the first dropped connection.
        --failWrites_;
        response.status = 500;
        response.set_content("{\"error\":\"injected\"}", "application/json");
        return;
    }
    if (dropBefore_ > 0) {
        --dropBefore_;
        drop(response);
        return;
    }
    // A write without If-Match skips this block and leaves conflicts_ as it is for the next
    // conditional one.
    if (request.has_header("If-Match")) {
        if (conflicts_ > 0 || request.get_header_value("If-Match") != etagOf(currentValue)) {
            if (conflicts_ > 0) {
                --conflicts_;
                // Someone else wrote meanwhile: the same value under a new tag
                // is enough to make the client read again.
            }
            // The refusal carries the current value and its tag, which is enough for another try
            // without a new GET.
            response.status = 412;
            response.set_header("ETag", etagOf(currentValue));
            response.set_content(currentValue.dump(), "application/json");
            return;
        }
    }
    // For DELETE this stays null, so a removal takes the same path through tree_.put as a write.
    Json written;
    if (method == "PUT") {
        Json parsed = Json::parse(seen.body, nullptr, false);
        std::string error;
        if (parsed.is_discarded() || !Value::normalize(parsed, written, error)) {
            response.status = 400;
            response.set_content("{\"error\":\"bad body\"}", "application/json");
            return;
        }
    } else if (method != "DELETE") {
        response.status = 405;
        return;
    }
    // The tree changes before the drop below, so the client loses the answer to a write that did
    // take effect.
    tree_.put(path, written);
    if (dropAfter_ > 0) {
        --dropAfter_;
        drop(response);
        return;
    }
    // The tag is taken from the stored form because later requests hash what the tree holds; the
    // written form may list its members in another order.
    if (wantsTag)
        response.set_header("ETag", etagOf(Value::toStored(written)));
    response.set_content(method == "DELETE" ? "null" : written.dump(), "application/json");
}

} // namespace online::test
