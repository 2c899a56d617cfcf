/*
 * A static front for scene handling: loading, unloading, queries and load listeners are forwarded
 * to the world of the current engine, so those calls need a running engine. Only the lookup of
 * scene files on disk is worked out here.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/services/Application.h"
#include "engine/services/Resources.h"

namespace engine {

namespace {
World& world()
{
    return Engine::current().world();
}
} // namespace

bool SceneManager::loadScene(const std::string& name, LoadSceneMode mode)
{
    return world().requestLoad(name, mode);
}

bool SceneManager::unloadSceneAsync(const std::string& name, std::function<void()> completed)
{
    return world().requestUnload(name, std::move(completed));
}

bool SceneManager::unloadLastAddedScene(std::function<void()> completed)
{
    return world().requestUnloadLast(std::move(completed));
}

Scene* SceneManager::activeScene()
{
    return world().activeScene();
}

Scene* SceneManager::sceneByName(const std::string& name)
{
    return world().sceneByName(name);
}

std::vector<Scene*> SceneManager::loadedScenes()
{
    return world().loadedScenes();
}

bool SceneManager::sceneExists(const std::string& name)
{
    // The name is checked first, so a rejected one never reaches the file system. sceneFile may
    // return a path that does not exist, hence the second test.
    return Resources::isSafePath(name) && std::filesystem::is_regular_file(sceneFile(name));
}

std::filesystem::path SceneManager::sceneFile(const std::string& name)
{
    std::error_code ec;
    // The first root that has the file wins. With the error code, a root that cannot be read
    // counts as a miss and the search goes on.
    for (const std::filesystem::path& root : Application::contentRoots()) {
        std::filesystem::path file = root / "scenes" / (name + ".json");
        if (std::filesystem::is_regular_file(file, ec))
            return file;
    }
    // Found nowhere: the path under the main content folder is returned anyway, so callers get a
    // usable name but no proof of a file.
    return Application::contentPath() / "scenes" / (name + ".json");
}

int SceneManager::addSceneLoaded(LoadedListener listener)
{
    return world().addSceneLoaded(std::move(listener), nullptr);
}

int SceneManager::addSceneLoaded(const Object& owner, LoadedListener listener)
{
    return world().addSceneLoaded(std::move(listener), &owner);
}

void SceneManager::removeSceneLoaded(int id)
{
    world().removeSceneLoaded(id);
}

} // namespace engine
