/*
 * Keeps one scripted Answer per path and plays it back through the worker pool. fetch() logs the
 * path, then parks the read in held_ while hold is raised, or passes it to deliver(). The answer
 * is looked up in deliver(), so a held read gets what is scripted when release() runs, not when it
 * was asked.
 */
#include "shell/screens/FakeRemoteSwitches.h"

#include "engine/core/Engine.h"

#include <nlohmann/json.hpp>

void FakeRemoteSwitches::answer(const std::string& path, const std::string& rawJson)
{
    Answer value;
    value.ok = true;
    value.exists = true;
    value.rawJson = rawJson;
    // Throws on invalid JSON before the map is touched, so an earlier answer for the path
    // survives.
    const nlohmann::json parsed = nlohmann::json::parse(rawJson);
    // Both 2 and "2" end up as the text 2, while rawJson keeps them apart.
    if (parsed.is_string())
        value.text = parsed.get<std::string>();
    else if (parsed.is_boolean())
        value.text = parsed.get<bool>() ? "True" : "False";
    else
        value.text = parsed.dump();
    answers_[path] = value;
}

// ok keeps its default here, whereas deliver() raises it for a path that has no entry.
void FakeRemoteSwitches::fail(const std::string& path) { answers_[path] = Answer{}; }

void FakeRemoteSwitches::fetch(const std::string& path, Thread thread, const engine::Object& owner, Callback callback)
{
    reads.push_back(path);
    if (hold) {
        held_.push_back({path, thread, engine::Handle<engine::Object>(const_cast<engine::Object*>(&owner)),
                         std::move(callback)});
        return;
    }
    deliver(path, thread, owner, std::move(callback));
}

void FakeRemoteSwitches::release()
{
    // Moved out first, so a read held during the loop joins the emptied held_ and not the vector
    // being walked. A read whose owner is gone is dropped without a callback.
    std::vector<Held> held = std::move(held_);
    held_.clear();
    for (Held& read : held)
        if (engine::Object* owner = read.owner.get())
            deliver(read.path, read.thread, *owner, std::move(read.callback));
}

void FakeRemoteSwitches::deliver(const std::string& path, Thread thread, const engine::Object& owner,
                                 Callback callback)
{
    Answer value;
    auto found = answers_.find(path);
    if (found != answers_.end())
        value = found->second;
    else
        value.ok = true;
    auto& workers = engine::Engine::current().workers();
    // The callback goes in as the pool's work for a worker read, and as the follow-up to empty
    // work for a main-thread read.
    if (thread == Thread::Worker)
        workers.run(owner, [callback = std::move(callback), value] { callback(value); }, [] {});
    else
        workers.run(owner, [] {}, [callback = std::move(callback), value] { callback(value); });
}
