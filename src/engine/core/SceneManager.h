#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Object;
class Scene;

enum class LoadSceneMode { Single, Additive };

// Scene loading by name, over the running engine (Engine::current()).
//
// A scene is the file content/scenes/<name>.json (format: docs/scene-format.md).
// Requests are carried out at the scene-change phase of the current frame
// (or of the next frame when made outside one), in the order made.
class SceneManager {
public:
    // Asks to load a scene alone (every loaded scene except the objects kept
    // by dontDestroyOnLoad is unloaded first) or added to the loaded ones.
    // After the new scene's awake and onEnable calls, the scene-loaded
    // listeners run. An unknown or unsafe name logs an error, changes
    // nothing and returns false.
    static bool loadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);

    // Asks to unload the loaded scene `name`; `completed` runs on the main
    // thread once its objects are destroyed. A scene that is not loaded logs
    // a warning and `completed` never runs; returns false then.
    static bool unloadSceneAsync(const std::string& name, std::function<void()> completed = {});

    // Unloads the scene loaded last (additively or not); false when only
    // one scene is loaded.
    static bool unloadLastAddedScene(std::function<void()> completed = {});

    // The scene loaded alone most recently (the first loaded scene), or nullptr.
    static Scene* activeScene();
    // A loaded scene by name, or nullptr.
    static Scene* sceneByName(const std::string& name);
    static std::vector<Scene*> loadedScenes();

    // True when scenes/<name>.json exists in a content root and the name is safe.
    static bool sceneExists(const std::string& name);
    // scenes/<name>.json of the first content root that has it, else of the
    // content folder (check the name with sceneExists first).
    static std::filesystem::path sceneFile(const std::string& name);

    using LoadedListener = std::function<void(Scene& scene, LoadSceneMode mode)>;
    // Adds a listener for scene loads; returns an id for removeSceneLoaded.
    // Listeners run behind the exception barrier. With an owner (a component
    // or object), the listener is dropped once the owner is destroyed.
    static int addSceneLoaded(LoadedListener listener);
    static int addSceneLoaded(const Object& owner, LoadedListener listener);
    static void removeSceneLoaded(int id);
};

} // namespace engine
