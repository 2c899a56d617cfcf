#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"

// Shows `BackImage` exactly while its own object is not shown: hidden when
// the object is enabled, shown again when it is disabled.
class WidgetActiveListener : public engine::Component {
public:
    engine::ObjectHandle BackImage;

    static void describe(engine::ComponentType::Builder<WidgetActiveListener>& type);

protected:
    void onEnable() override;
    void onDisable() override;
};
