#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"

namespace engine {
class Text;
}

// The top bar's badge of unseen inventory items: shows the int preference
// "allItemsCount" when it changes, nothing at zero.
class AllItemCounter : public engine::Component {
public:
    engine::Handle<engine::Text> countTEXT;
    // The last count shown.
    int counter = 0;

    static void describe(engine::ComponentType::Builder<AllItemCounter>& type);

protected:
    void update() override;
};
