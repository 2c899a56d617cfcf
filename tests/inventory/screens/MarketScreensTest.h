#pragma once

#include "support/ScreensTest.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "handover/SellPanelController.h"
#include "inventory/screens/InventoryScreens.h"
#include "items/ui/SystemSounds.h"

#include <string>

// The screens rig with the inventory's components, fresh preferences, the
// interface sound and no skin handed to the buy panel.
class MarketScreensTest : public ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        InventoryScreens::registerComponents(engine::ComponentRegistry::instance());
        engine::Preferences::instance().close();
        handover::SellPanelController::temp.reset();
        engine::GameObject* sounds = engine::GameObject::create("Sounds");
        sounds->addComponent<engine::AudioSource>();
        sounds->addComponent<SystemSounds>();
    }
    void TearDown() override
    {
        handover::SellPanelController::temp.reset();
        engine::Preferences::instance().close();
        ScreensTest::TearDown();
    }

    // An element `name` under `parent` with an image and a button.
    engine::Button* button(const std::string& name, engine::GameObject* parent)
    {
        engine::GameObject* object = element(name, parent);
        object->addComponent<engine::Image>();
        return object->addComponent<engine::Button>();
    }
};
