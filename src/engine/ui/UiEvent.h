#pragma once

#include "engine/core/Listeners.h"

namespace engine {

// The listener list that a control calls (a button's click, a slider's
// value change); see Listeners for owners, order and errors.
template <class... Args>
using UiEvent = Listeners<Args...>;

} // namespace engine
