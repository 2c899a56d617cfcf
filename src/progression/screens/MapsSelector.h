#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"

#include <vector>

// One map card of the play layout: a tap stores its `position` as
// "selectedMap"; every card but the selected one shows its child "Blacker".
class MapsSelector : public engine::Component {
public:
    std::vector<engine::ObjectHandle> maps;
    int position = 0;

    static void describe(engine::ComponentType::Builder<MapsSelector>& type);

    void select();
    void draw() const;

protected:
    void start() override;
};
