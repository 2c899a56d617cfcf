/*
 * Turns a call to an empty slot into one logged warning that names the slot.
 */
#include "handover/HookSlot.h"

#include "engine/services/Log.h"

#include <string>

void handover::warnUnfilledSlot(std::string_view name)
{
    engine::Log::warning(std::string(name) + " is not connected: the call does nothing.");
}
