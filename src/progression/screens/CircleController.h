#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"

#include <string>

namespace engine {
class Image;
class Text;
}

// A percentage ring: each time it is shown, the share of the second integer
// preference in the sum of both, as the fill of `progressBar` (when set) and
// as a text with two decimals. Both 0 shows 0.00 and an empty ring.
class CircleController : public engine::Component {
public:
    std::string first_item_key;
    std::string second_item_key;
    engine::Handle<engine::Image> progressBar;
    engine::Handle<engine::Text> percents_text;

    static void describe(engine::ComponentType::Builder<CircleController>& type);

protected:
    void onEnable() override;
};
