#pragma once

#include "engine/core/Component.h"

// A component of the roulette scene with no behaviour; scenes may hold it.
class ScrollStartDetector : public engine::Component {};
