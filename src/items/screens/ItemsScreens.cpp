#include "items/screens/ItemsScreens.h"

#include "engine/core/ComponentRegistry.h"
#include "items/screens/BannerControler.h"
#include "items/screens/CloneAndArrange.h"
#include "items/screens/ErrorCheck.h"
#include "items/screens/GlobalAssetDeliveryManager.h"
#include "items/screens/GridList.h"
#include "items/screens/RouleteOptimizer.h"
#include "items/screens/ScreensScenarioOpener.h"
#include "items/screens/ScrollStartDetector.h"
#include "items/screens/StopTriggerChecker.h"
#include "items/screens/TopSliderController.h"
#include "items/screens/SingleItemController.h"
#include "items/screens/SmallGunLoader.h"
#include "items/screens/SystemSounds.h"
#include "items/screens/TargetFrameRate.h"

void ItemsScreens::registerComponents(engine::ComponentRegistry& registry)
{
    registry.add<SystemSounds>("SystemSounds");
    registry.add<TargetFrameRate>("TargetFrameRate");
    registry.add<ErrorCheck>("ErrorCheck");
    registry.add<SingleItemController>("SingleItemController");
    registry.add<SmallGunLoader>("SmallGunLoader");
    registry.add<GlobalAssetDeliveryManager>("GlobalAssetDeliveryManager");
    // The roulette's set-up runs before the preview's (which raises its build request).
    registry.add<CloneAndArrange>("CloneAndArrange", CloneAndArrange::kExecutionOrder);
    registry.add<GridList>("GridList");
    registry.add<RouleteOptimizer>("RouleteOptimizer");
    registry.add<ScrollStartDetector>("ScrollStartDetector");
    registry.add<StopTriggerChecker>("StopTriggerChecker");
    registry.add<TopSliderController>("TopSliderController");
    registry.add<BannerControler>("BannerControler");
    registry.add<ScreensScenarioOpener>("ScreensScenarioOpener");
}
