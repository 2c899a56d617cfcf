#pragma once

#include "engine/core/ExceptionBarrier.h"
#include "engine/core/Object.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners that something calls when it happens (a button's
// click, a scene load, the application quitting).
//
// addListener gives an id for removeListener. A listener may carry its
// owner, a game object or component: once the owner is destroyed (from the
// destroy() call on, not only once it is deleted) the listener is not called
// any more and is dropped from the list, so a listener never reaches into a
// destroyed object. Listeners run in the order added, each behind the
// exception barrier, so one that throws is logged and the others still run.
// A listener may add or remove listeners while it runs; the change takes
// effect at the next invoke. Main thread only.
template <class... Args>
class Listeners {
public:
    using Listener = std::function<void(Args...)>;

    // `what` names the listeners in the log of one that throws
    // ("<what> of <where> failed: ...").
    explicit Listeners(std::string what = "listener") : what_(std::move(what)) {}

    int addListener(Listener listener) { return add(std::move(listener), nullptr); }
    // A listener that lives as long as `owner`.
    int addListener(const Object& owner, Listener listener) { return add(std::move(listener), &owner); }
    // Removes one listener; an unknown id does nothing.
    void removeListener(int id)
    {
        std::erase_if(listeners_, [id](const Entry& entry) { return entry.id == id; });
    }
    void removeAllListeners() { listeners_.clear(); }
    // Removes every listener and adds `listener`, so that the event carries
    // exactly this one binding however often it is bound again.
    int replaceListener(Listener listener)
    {
        listeners_.clear();
        return addListener(std::move(listener));
    }
    // The same for a listener that lives as long as `owner`.
    int replaceListener(const Object& owner, Listener listener)
    {
        listeners_.clear();
        return addListener(owner, std::move(listener));
    }
    // The listeners that would be called now (owners gone are not counted).
    std::size_t listenerCount() const
    {
        return static_cast<std::size_t>(std::count_if(listeners_.begin(), listeners_.end(), alive));
    }

    // Drops the listeners whose owner is gone, then calls the others; `where`
    // names the caller in the log.
    void invoke(std::string_view where, Args... args)
    {
        std::erase_if(listeners_, [](const Entry& entry) { return !alive(entry); });
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& entry : snapshot)
            if (alive(entry))
                ExceptionBarrier::run(what_, where, [&] { entry.listener(args...); });
    }

private:
    struct Entry {
        int id;
        Listener listener;
        bool owned;
        std::weak_ptr<detail::Anchor> owner;
    };

    int add(Listener listener, const Object* owner)
    {
        listeners_.push_back({nextId_, std::move(listener), owner != nullptr,
                              owner ? std::weak_ptr<detail::Anchor>(owner->anchor()) : std::weak_ptr<detail::Anchor>()});
        return nextId_++;
    }

    static bool alive(const Entry& entry)
    {
        if (!entry.owned)
            return true;
        std::shared_ptr<detail::Anchor> owner = entry.owner.lock();
        return owner && owner->target && !owner->target->pendingDestroy();
    }

    std::string what_;
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

} // namespace engine
