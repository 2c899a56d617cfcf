#include "inspection/screens/InspectionScreens.h"

#include "engine/core/ComponentRegistry.h"
#include "inspection/screens/Review.h"
#include "inspection/screens/ReviewPanelController.h"

void InspectionScreens::registerComponents(engine::ComponentRegistry& registry)
{
    registry.add<Review>("Review");
    registry.add<ReviewPanelController>("ReviewPanelController");
}
