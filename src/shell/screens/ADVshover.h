#pragma once

#include "engine/core/Component.h"

// An ad component kept in the scenes; it does nothing.
class ADVshover : public engine::Component {};
