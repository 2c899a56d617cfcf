/*
 * Ties the component classes of the roulette and shop screens to the names under which the
 * registry knows them. Only CloneAndArrange is given an explicit execution order; the others use
 * the registry's default.
 */
#include "items/screens/ItemsScreens.h"

#include "engine/core/ComponentRegistry.h"
#include "items/screens/AssetPackLoader.h"
#include "items/screens/BannerControler.h"
#include "items/screens/BundleLoader.h"
#include "items/screens/CloneAndArrange.h"
#include "items/screens/GridList.h"
#include "items/screens/RouleteOptimizer.h"
#include "items/screens/ScrollStartDetector.h"
#include "items/screens/ShopLayoutsController.h"
#include "items/screens/StopTriggerChecker.h"

void ItemsScreens::registerComponents(engine::ComponentRegistry& registry)
{
    // The roulette's set-up runs before the preview's (which raises its build request).
    registry.add<CloneAndArrange>("CloneAndArrange", CloneAndArrange::kExecutionOrder);
    // The request mentioned above is CloneAndArrange::canforninner, which GridList::start sets.
    // Changing the order of either type can therefore break the build of the strip.
    registry.add<GridList>("GridList");
    registry.add<RouleteOptimizer>("RouleteOptimizer");
    registry.add<ScrollStartDetector>("ScrollStartDetector");
    registry.add<StopTriggerChecker>("StopTriggerChecker");
    registry.add<BannerControler>("BannerControler");
    registry.add<AssetPackLoader>("AssetPackLoader");
    registry.add<BundleLoader>("BundleLoader");
    registry.add<ShopLayoutsController>("ShopLayoutsController");
}
