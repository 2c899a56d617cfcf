#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace engine {

class Component;
class GameObject;

// The guard around every engine callback: an exception that leaves the
// callback is logged as an error naming the callback and the object path,
// and the frame goes on.
class ExceptionBarrier {
public:
    // Runs `callback`; returns false when it threw (after logging).
    template <class F>
    static bool run(std::string_view what, const Component* component, F&& callback)
    {
        try {
            callback();
            return true;
        } catch (...) {
            report(what, describe(component), std::current_exception());
            return false;
        }
    }

    template <class F>
    static bool run(std::string_view what, std::string_view where, F&& callback)
    {
        try {
            callback();
            return true;
        } catch (...) {
            report(what, where, std::current_exception());
            return false;
        }
    }

    // Logs "<what> of <where> failed: <message>".
    static void report(std::string_view what, std::string_view where, std::exception_ptr error);
    // "<Type> on <object path>" for a component.
    static std::string describe(const Component* component);
};

} // namespace engine
