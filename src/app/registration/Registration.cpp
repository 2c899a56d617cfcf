/*
 * Calls each library's registration and installation functions from two fixed lists. Registering
 * needs only the registry, so GameRunner does it before it constructs the Engine; installing needs
 * the finished Engine and comes before the first scene is loaded.
 */
#include "app/registration/Registration.h"

#include "engine/anim/AnimToolkit.h"
#include "engine/audio/AudioToolkit.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Physics3D.h"
#include "engine/render/RenderToolkit.h"
#include "engine/ui/UiToolkit.h"
#include "inspection/screens/InspectionScreens.h"
#include "inventory/ItemServices.h"
#include "inventory/screens/InventoryScreens.h"
#include "items/screens/ItemsScreens.h"
#include "items/ui/ItemsUi.h"
#include "progression/screens/OnlineScreens.h"
#include "progression/screens/ProgressionScreens.h"
#include "shell/screens/ShellScreens.h"
#include "store/demo/StoreDemoComponents.h"

namespace app {

// This list and the one in install differ on purpose of content: input appears only there, while
// audio, render and the store demo appear only here. A library that has both component types and
// hooks needs a line in each.
void Registration::registerComponents(engine::ComponentRegistry& registry)
{
    engine::UiToolkit::registerComponents(registry);
    engine::AudioToolkit::registerComponents(registry);
    engine::Physics2D::registerComponents(registry);
    engine::Physics3D::registerComponents(registry);
    engine::AnimToolkit::registerComponents(registry);
    engine::RenderToolkit::registerComponents(registry);
    ItemsUi::registerComponents(registry);
    ItemsScreens::registerComponents(registry);
    InventoryScreens::registerComponents(registry);
    InspectionScreens::registerComponents(registry);
    OnlineScreens::registerComponents(registry);
    ProgressionScreens::registerComponents(registry);
    ShellScreens::registerComponents(registry);
    Orlindel::Tallybook::StoreDemoComponents::registerComponents(registry);
}

// Hooks go into the engine passed in, so another Engine would need its own call. The two calls at
// the end take no engine.
void Registration::install(engine::Engine& engine)
{
    engine::Input::install(engine);
    engine::UiToolkit::install(engine);
    engine::Physics2D::install(engine);
    engine::Physics3D::install(engine);
    engine::AnimToolkit::install(engine);
    ItemsUi::install(engine);
    // The catalog, sticker list, price and skin lists and the inventory
    // hooks live for the whole run and must exist before the first scene.
    ItemServices::startUp();
    ShellScreens::fillHandoverSlots();
}

} // namespace app
