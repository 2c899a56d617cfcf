#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Object;
}

// The remote switches of the shell ("Bonuses/TG" ...): plain reads by path
// of the default online database, answered on the thread the caller asks
// for. The current source is the online client; tests set a fake.
class RemoteSwitches {
public:
    enum class Thread {
        // A later frame, at the worker-continuation phase; dropped when the
        // owner is gone.
        Main,
        // The answering thread itself: the callback may touch atomics only.
        Worker,
    };

    // One read's answer. `ok` false: the read failed. `text` is the value as
    // text (integers in decimal, "True"/"False", strings as stored),
    // `rawJson` its JSON form.
    struct Answer {
        bool ok = false;
        bool exists = false;
        std::string text;
        std::string rawJson;
    };
    using Callback = std::function<void(const Answer&)>;

    virtual ~RemoteSwitches() = default;

    // Reads `path` ("/"-separated) and passes the answer to `callback` on
    // `thread`. `owner` must be alive now. Main thread.
    static void read(const std::string& path, Thread thread, const engine::Object& owner, Callback callback);

    // The source in use; null goes back to the online client.
    static void setCurrent(std::shared_ptr<RemoteSwitches> source);

protected:
    // Sends the read (the online client's default instance).
    virtual void fetch(const std::string& path, Thread thread, const engine::Object& owner, Callback callback);
};
