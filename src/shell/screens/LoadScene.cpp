/*
 * Turns a click on the object's own button into a scene change; the listener goes through a
 * handle, so a click after the component is gone does nothing.
 */
#include "shell/screens/LoadScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "handover/TovrinAnalytics.h"
#include "items/ui/SystemSounds.h"

void LoadScene::describe(engine::ComponentType::Builder<LoadScene>& type)
{
    type.field("sceneName", &LoadScene::sceneName);
    type.method("loadScene", &LoadScene::loadScene);
}

void LoadScene::start()
{
    auto* button = gameObject().getComponent<engine::Button>();
    if (!button)
        return;
    auto self = handleAs<LoadScene>();
    button->onClick.addListener(gameObject(), [self] {
        if (LoadScene* loader = self.get())
            loader->loadScene();
    });
}

void LoadScene::loadScene()
{
    SystemSounds::play("menuClick");
    // This only requests the load, so the count and the report below still run.
    engine::SceneManager::loadScene(sceneName);
    engine::Preferences::instance().increment("ActionsMaded");
    // The match is exact: just the scene named "Play" is reported.
    if (sceneName == "Play")
        handover::TovrinAnalytics::UpdateFile("Analytics", "Play Button");
}
