#pragma once

#include <functional>

#include "engine/core/Handle.h"

namespace engine {

class Component;

// Sends a physics event to every component of an object, as the components
// are when the call starts; a component destroyed by an earlier handler,
// or an object already gone, is skipped.
class ContactEvents {
public:
    static void send(const ObjectHandle& object, const std::function<void(Component&)>& event);
};

} // namespace engine
