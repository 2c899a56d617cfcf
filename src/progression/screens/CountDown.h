#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"

#include <string>

// The time left in the local day under the daily board: "7h 5m " (hours
// and minutes to 23:59:59, unpadded, seconds not shown), every frame.
class CountDown : public engine::Component {
public:
    // The object whose text shows the time left.
    engine::ObjectHandle text;

    static void describe(engine::ComponentType::Builder<CountDown>& type);
    // The text for a local time of day in seconds since midnight.
    static std::string timeLeft(int secondsOfDay);

protected:
    void update() override;
};
