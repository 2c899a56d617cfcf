/*
 * Loads one scene, named by a field set in the scene data, through a method registered for the
 * scene's buttons; the ad method has an empty body.
 */
#include "items/screens/BannerControler.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"

void BannerControler::describe(engine::ComponentType::Builder<BannerControler>& type)
{
    type.field("sceneName", &BannerControler::sceneName).field("exit", &BannerControler::exit);
    type.method("loadScene", &BannerControler::loadScene);
    type.method("showAD", &BannerControler::showAD);
}

void BannerControler::loadScene()
{
    engine::SceneManager::loadScene(sceneName);
}

void BannerControler::showAD() {}
