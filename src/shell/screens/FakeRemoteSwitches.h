#pragma once

#include "engine/core/Handle.h"
#include "shell/screens/RemoteSwitches.h"

#include <map>
#include <string>
#include <vector>

// Remote switches for tests: answers by path (a missing path reads as no
// value), failures, and reads held back until release(). Main-thread answers
// arrive through the engine's worker pool in a later frame (owner check
// included); worker answers are given on a worker thread of the pool.
class FakeRemoteSwitches : public RemoteSwitches {
public:
    // Every path read so far, oldest first.
    std::vector<std::string> reads;
    // While raised, reads wait for release() instead of being answered.
    bool hold = false;

    // The value at `path`, as its JSON text ("2", "\"2\"", "true").
    void answer(const std::string& path, const std::string& rawJson);
    // Reads of `path` fail.
    void fail(const std::string& path);
    // Answers the held reads, oldest first.
    void release();

protected:
    void fetch(const std::string& path, Thread thread, const engine::Object& owner, Callback callback) override;

private:
    struct Held {
        std::string path;
        Thread thread;
        engine::Handle<engine::Object> owner;
        Callback callback;
    };
    void deliver(const std::string& path, Thread thread, const engine::Object& owner, Callback callback);

    std::map<std::string, Answer> answers_;
    std::vector<Held> held_;
};
