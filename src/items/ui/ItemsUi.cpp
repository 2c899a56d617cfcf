/*
 * Component types are bound to their string names, and a frame hook drives the asset-pack service.
 * The loading coroutines of GlobalAssetDeliveryManager wait for a request to be done, so they
 * depend on install as well as on the registration.
 */
#include "items/ui/ItemsUi.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/services/AssetPackService.h"
#include "items/ui/ErrorCheck.h"
#include "items/ui/GlobalAssetDeliveryManager.h"
#include "items/ui/SingleItemController.h"
#include "items/ui/SmallGunLoader.h"
#include "items/ui/SystemSounds.h"
#include "items/ui/ShowCasePanel.h"
#include "items/ui/TargetFrameRate.h"
#include "items/ui/TopSliderController.h"

void ItemsUi::registerComponents(engine::ComponentRegistry& registry)
{
    registry.add<SystemSounds>("SystemSounds");
    registry.add<TargetFrameRate>("TargetFrameRate");
    registry.add<ErrorCheck>("ErrorCheck");
    registry.add<ShowCasePanel>("ShowCasePanel");
    registry.add<SingleItemController>("SingleItemController");
    registry.add<SmallGunLoader>("SmallGunLoader");
    registry.add<GlobalAssetDeliveryManager>("GlobalAssetDeliveryManager");
    registry.add<TopSliderController>("TopSliderController");
}

void ItemsUi::install(engine::Engine& engine)
{
    // The service is looked up anew on each run, so the hook follows whichever one is current in
    // that frame.
    engine.addHook(engine::Engine::Hook::Input, "asset packs", [] { engine::AssetPackService::current().update(); });
}
