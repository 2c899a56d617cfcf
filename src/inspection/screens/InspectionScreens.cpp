#include "inspection/screens/InspectionScreens.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "handover/ReviewPanelController.h"
#include "inspection/screens/CharmBounce.h"
#include "inspection/screens/GyroImageShift.h"
#include "inspection/screens/Review.h"
#include "inspection/screens/ReviewBackMovment.h"
#include "inspection/screens/ReviewPanelController.h"
#include "inspection/screens/ReviewSticker.h"
#include "inspection/screens/Spawn3Dmodel.h"
#include "inspection/screens/StatTrackCounter.h"
#include "inspection/screens/WeaponRotationController.h"
#include "inspection/screens/WeaponRotationController2D.h"

void InspectionScreens::registerComponents(engine::ComponentRegistry& registry)
{
    // "Gunreview" sets up the screen, then the model, then its rotation:
    // the spawner reads the collection the screen writes, the rotation the
    // target the spawner gives it.
    registry.add<Review>("Review", -30);
    registry.add<Spawn3Dmodel>("Spawn3Dmodel", -20);
    registry.add<WeaponRotationController>("WeaponRotationController", -10);
    registry.add<WeaponRotationController2D>("WeaponRotationController2D");
    registry.add<ReviewSticker>("ReviewSticker");
    registry.add<StatTrackCounter>("StatTrackCounter");
    registry.add<CharmBounce>("CharmBounce");
    registry.add<GyroImageShift>("GyroImageShift");
    registry.add<ReviewBackMovment>("ReviewBackMovment");
    registry.add<ReviewPanelController>("ReviewPanelController");
    handover::ReviewPanelController::show.fill([](engine::ObjectHandle panel, InventoryItem item) {
        engine::GameObject* object = panel.get();
        auto* controller = object ? object->getComponent<ReviewPanelController>() : nullptr;
        if (!controller)
            return;
        controller->inventoryItem = std::move(item);
        // An open panel draws the new item at once; a closed one when it opens.
        if (object->activeSelf())
            controller->InitPanel();
        else
            object->setActive(true);
    });
}
