#include "items/screens/ItemsScreens.h"

#include "engine/core/ComponentRegistry.h"
#include "items/screens/ErrorCheck.h"
#include "items/screens/SingleItemController.h"
#include "items/screens/SystemSounds.h"
#include "items/screens/TargetFrameRate.h"

void ItemsScreens::registerComponents(engine::ComponentRegistry& registry)
{
    registry.add<SystemSounds>("SystemSounds");
    registry.add<TargetFrameRate>("TargetFrameRate");
    registry.add<ErrorCheck>("ErrorCheck");
    registry.add<SingleItemController>("SingleItemController");
}
