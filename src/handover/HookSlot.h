#pragma once

#include <functional>
#include <string_view>
#include <utility>

namespace handover {

// Logs that a call went to a slot nobody filled.
void warnUnfilledSlot(std::string_view name);

// A call that a lower layer makes into a layer above it: the owner's
// registration fills the slot at start-up, callers call the slot. An unfilled
// slot logs a warning naming it and does nothing. Main thread only.
template <typename... Args>
class HookSlot {
public:
    using Target = std::function<void(Args...)>;

    explicit constexpr HookSlot(std::string_view name) : name_(name) {}
    HookSlot(const HookSlot&) = delete;
    HookSlot& operator=(const HookSlot&) = delete;

    // Replaces the target; an empty one unfills the slot.
    void fill(Target target) { target_ = std::move(target); }
    void clear() { target_ = nullptr; }
    bool filled() const { return static_cast<bool>(target_); }
    std::string_view name() const { return name_; }

    // Calls the target, or logs and returns when there is none.
    void operator()(Args... args) const
    {
        if (!target_) {
            warnUnfilledSlot(name_);
            return;
        }
        target_(std::move(args)...);
    }

private:
    std::string_view name_;
    Target target_;
};

} // namespace handover
