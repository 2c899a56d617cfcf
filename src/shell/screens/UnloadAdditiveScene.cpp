/*
 * Connects the button on its own object to unloading the scene added last; without a button, only
 * the registered method does this.
 */
#include "shell/screens/UnloadAdditiveScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"

void UnloadAdditiveScene::describe(engine::ComponentType::Builder<UnloadAdditiveScene>& type)
{
    type.method("unloadScene", &UnloadAdditiveScene::unloadScene);
}

void UnloadAdditiveScene::start()
{
    auto* button = gameObject().getComponent<engine::Button>();
    if (!button)
        return;
    // The listener holds a handle instead of `this`, so a click after the component is gone does
    // nothing.
    auto self = handleAs<UnloadAdditiveScene>();
    button->onClick.addListener(gameObject(), [self] {
        if (UnloadAdditiveScene* unloader = self.get())
            unloader->unloadScene();
    });
}

void UnloadAdditiveScene::unloadScene()
{
    engine::SceneManager::unloadLastAddedScene();
}
