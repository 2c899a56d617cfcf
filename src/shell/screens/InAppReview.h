#pragma once

#include "engine/core/Component.h"

// A scene component with no behaviour.
class InAppReview : public engine::Component {};
