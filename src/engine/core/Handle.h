#pragma once

#include "engine/core/Object.h"

#include <concepts>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

class GameObject;

// Thrown when code reaches through an empty handle. The exception barrier
// around every callback logs it with the object path and the frame goes on.
class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A non-owning reference to a game object or a component of type T.
//
// A handle reads as empty (get() == nullptr, false in a condition) once its
// target has been deleted at the end of the frame in which it was destroyed;
// until then it still reaches the object (see Object::pendingDestroy). Safe
// to keep across frames; only the main thread may read it.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : anchor_(target ? target->anchor() : nullptr) {}
    Handle(T& target) : anchor_(target.anchor()) {}
    template <class U>
        requires std::derived_from<U, T> && (!std::same_as<U, T>)
    Handle(const Handle<U>& other) : anchor_(other.anchorPtr()) {}

    // The target, or nullptr when it is gone or was never set.
    T* get() const { return anchor_ && anchor_->target ? static_cast<T*>(anchor_->target) : nullptr; }

    // The target; throws MissingReferenceError when the handle is empty.
    T* operator->() const { return &require(); }
    T& operator*() const { return require(); }

    explicit operator bool() const { return get() != nullptr; }
    bool empty() const { return get() == nullptr; }
    void reset() { anchor_.reset(); }

    // Two handles are equal when they reach the same live target, or both are empty.
    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.get() == nullptr; }

    const std::shared_ptr<detail::Anchor>& anchorPtr() const { return anchor_; }

private:
    T& require() const
    {
        T* target = get();
        if (!target)
            throw MissingReferenceError("reference to a missing or destroyed object");
        return *target;
    }

    std::shared_ptr<detail::Anchor> anchor_;
};

using ObjectHandle = Handle<GameObject>;

} // namespace engine
