#pragma once

#include "engine/core/Component.h"
#include "handover/Review.h"

// The screen component of the inspection scene "Gunreview". Its hand-over
// statics (what to show, where the back button leads) are set by the opening
// screens before they load the scene.
class Review : public engine::Component, public handover::Review {};
