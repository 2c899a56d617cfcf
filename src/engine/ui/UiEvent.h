#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ExceptionBarrier.h"

namespace engine {

// A list of listeners that a control calls (a button's click, a slider's
// value change). addListener gives an id for removeListener; listeners run
// in the order added, each behind the exception barrier, so one that throws
// is logged and the others still run. A listener may add or remove
// listeners while it runs; the change takes effect at the next invoke.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    int addListener(Listener listener)
    {
        listeners_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    // Removes one listener; an unknown id does nothing.
    void removeListener(int id)
    {
        std::erase_if(listeners_, [id](const Entry& entry) { return entry.id == id; });
    }
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    // Calls every listener; `where` names the control in the log.
    void invoke(const std::string& where, Args... args) const
    {
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& entry : snapshot)
            ExceptionBarrier::run("listener", where, [&] { entry.listener(args...); });
    }

private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

} // namespace engine
