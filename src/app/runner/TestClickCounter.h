#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/TextSource.h"
#include "engine/ui/PointerHandlers.h"

#include <string>

namespace app {

// A fixture of the test scenes: counts the taps the event system sends it
// (its object needs a RectTransform and a raycast-target graphic), shows
// "<label>: <count>", stores the count in the int preference `preference`
// and logs "<label> clicked <count> times". With `toggles` set, each click also
// flips the active flag of that object.
class TestClickCounter : public engine::Component, public engine::PointerClickHandler, public engine::TextSource {
public:
    std::string label = "clicks";
    std::string preference = "test_clicks";
    engine::ObjectHandle toggles;
    int count = 0;

    static void describe(engine::ComponentType::Builder<TestClickCounter>& type)
    {
        type.field("label", &TestClickCounter::label)
            .field("preference", &TestClickCounter::preference)
            .field("toggles", &TestClickCounter::toggles)
            .field("count", &TestClickCounter::count);
    }

    void onPointerClick(const engine::PointerEventData& event) override;
    std::string displayedText() const override;
};

} // namespace app
