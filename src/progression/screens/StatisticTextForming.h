#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

#include <string>

// One statistics line of the profile ("c" cases, "b" boxes, "w" matches won,
// "l" matches lost): each time it is shown, its own text becomes the line in
// the interface language with the counter. Another type or language leaves
// the text as it is.
class StatisticTextForming : public engine::Component {
public:
    std::string type;

    static void describe(engine::ComponentType::Builder<StatisticTextForming>& type);

protected:
    void onEnable() override;
};
