/*
 * Turns a caught exception into one logged error line and builds the text that names the component
 * it came from.
 */
#include "engine/core/ExceptionBarrier.h"

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"

namespace engine {

void ExceptionBarrier::report(std::string_view what, std::string_view where, std::exception_ptr error)
{
    std::string message;
    try {
        // Rethrowing is how standard C++ lets code see what an exception_ptr holds; the catches
        // below pick out its text.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "an exception that is not a std::exception";
    }
    Log::error(std::string(what) + " of " + std::string(where) + " failed: " + message);
}

std::string ExceptionBarrier::describe(const Component* component)
{
    if (!component)
        return "(no component)";
    return component->type().name() + " on " + component->gameObject().path();
}

} // namespace engine
