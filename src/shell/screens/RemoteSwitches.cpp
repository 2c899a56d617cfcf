/*
 * Sends each static read through one replaceable source object. The default source asks the online
 * database and turns its result into a plain Answer before the callback sees it.
 */
#include "shell/screens/RemoteSwitches.h"

#include "online/Database.h"

namespace {
std::shared_ptr<RemoteSwitches>& current()
{
    // Built on first use, so a read before setCurrent already has a working source; the reference
    // returned lets setCurrent replace it in place.
    static std::shared_ptr<RemoteSwitches> source = std::make_shared<RemoteSwitches>();
    return source;
}

RemoteSwitches::Answer answerOf(const online::Result& result)
{
    RemoteSwitches::Answer answer;
    answer.ok = result.ok;
    // A failed read never counts as existing, so its snapshot is not touched and both strings stay
    // empty.
    answer.exists = result.ok && result.snapshot.exists();
    if (answer.exists) {
        answer.text = result.snapshot.valueText();
        answer.rawJson = result.snapshot.rawJson();
    }
    return answer;
}
} // namespace

void RemoteSwitches::read(const std::string& path, Thread thread, const engine::Object& owner, Callback callback)
{
    current()->fetch(path, thread, owner, std::move(callback));
}

void RemoteSwitches::setCurrent(std::shared_ptr<RemoteSwitches> source)
{
    current() = source ? std::move(source) : std::make_shared<RemoteSwitches>();
}

void RemoteSwitches::fetch(const std::string& path, Thread thread, const engine::Object& owner, Callback callback)
{
    // The reply is requested before the thread is chosen; only the delivery differs, and only the
    // main-thread branch ties the callback to the owner.
    online::Future reply = online::Database::defaultInstance()->root().childPath(path).get();
    auto answer = [callback = std::move(callback)](const online::Result& result) { callback(answerOf(result)); };
    if (thread == Thread::Worker)
        reply.thenOnWorker(std::move(answer));
    else
        reply.then(owner, std::move(answer));
}
