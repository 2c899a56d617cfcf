#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <variant>

namespace engine {

// Identifies a started routine (0 = none).
using RoutineId = uint64_t;

// What a routine waits for, written with co_await inside a Routine:
//   co_await WaitForSeconds{0.5f};   // game time, resumed at the routine phase
//   co_await NextFrame{};            // the routine phase of the next frame
//   co_await NextFixedStep{};        // after the next fixed step
//   co_await WaitUntil{[&] { return ready; }};  // checked every routine phase
struct WaitForSeconds {
    float seconds;
};
struct NextFrame {};
struct NextFixedStep {};
struct WaitUntil {
    std::function<bool()> condition;
};

// A routine: a coroutine that a component starts with startCoroutine and the
// frame loop resumes. The Routine owns the coroutine frame until it is handed
// to startCoroutine; the scheduler owns it after that. A routine that throws
// is logged by the exception barrier and ends.
class Routine {
public:
    using Wait = std::variant<std::monostate, WaitForSeconds, NextFrame, NextFixedStep, WaitUntil>;

    struct promise_type {
        Wait wait;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        template <class W>
        std::suspend_always await_transform(W waitFor)
        {
            wait = std::move(waitFor);
            return {};
        }
    };
    using Frame = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Frame frame) : frame_(frame) {}
    Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other) {
            reset();
            frame_ = std::exchange(other.frame_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(frame_); }
    // Gives up ownership of the frame (to the scheduler).
    Frame release() { return std::exchange(frame_, {}); }

private:
    void reset()
    {
        if (frame_)
            frame_.destroy();
        frame_ = {};
    }

    Frame frame_;
};

} // namespace engine
