#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Listeners.h"
#include "engine/core/SceneManager.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class ComponentType;
class GameObject;
class Scene;
class Scheduler;

// The object side of the engine: loaded scenes, objects kept across loads,
// prefab templates, the lifecycle calls, deferred destruction and scene
// requests. Owned by the Engine; reached through GameObject, Component and
// SceneManager. Main thread only.
class World {
public:
    explicit World(Scheduler& scheduler);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- objects -----------------------------------------------------------
    // A new active object under `parent`, or at the root of `scene` (nullptr:
    // the active scene, or the kept-across-loads scene when none is loaded).
    GameObject* createObject(std::string name, GameObject* parent, Scene* scene = nullptr);
    // A component of `type` on `object`, with lifecycle calls when live and active.
    Component* addComponent(GameObject& object, const ComponentType& type);
    // A copy of `original` (see GameObject::instantiate).
    GameObject* instantiate(const GameObject& original, GameObject* parent);
    void destroy(Object& target);

    void setActive(GameObject& object, bool active);
    void setEnabled(Component& component, bool enabled);
    void setParent(GameObject& object, GameObject* parent, bool keepWorldPlacement);
    void setSiblingIndex(GameObject& object, size_t index);
    void dontDestroyOnLoad(GameObject& object);

    // --- scenes ------------------------------------------------------------
    bool requestLoad(const std::string& name, LoadSceneMode mode);
    bool requestUnload(const std::string& name, std::function<void()> completed);
    bool requestUnloadLast(std::function<void()> completed);
    Scene* activeScene() const;
    Scene* sceneByName(std::string_view name) const;
    std::vector<Scene*> loadedScenes() const;
    // The scene that holds objects kept across loads.
    Scene& keptScene() { return *kept_; }
    // `owner` may be nullptr (the listener stays until removed).
    int addSceneLoaded(SceneManager::LoadedListener listener, const Object* owner);
    void removeSceneLoaded(int id);

    enum class IfMissing { LogError, Quiet };
    // A prefab template from prefabs/<name>.json of the first content root
    // that has it (Application::contentRoots), loaded once and kept; it never
    // gets lifecycle calls. nullptr when there is none (logged as an error
    // unless `ifMissing` is Quiet), when the file is broken, or when the
    // prefab places itself, directly or through other prefabs (logged).
    GameObject* prefab(const std::string& name, IfMissing ifMissing = IfMissing::LogError);

    // Builds the objects of scene data `data` under `scene` (or `parent`),
    // runs awake/onEnable for the live ones and returns the roots created.
    // Errors in entries are logged with `source` and skipped.
    std::vector<GameObject*> build(const nlohmann::json& data, Scene& scene, GameObject* parent,
                                   const std::string& source);

    // The scene-data form of an object, its components and fields (debug dumps).
    nlohmann::json dump(const GameObject& object) const;

    // --- frame phases --------------------------------------------------------
    // Components of live, active objects that are enabled and not pending
    // destruction, by execution order and then tree order.
    std::vector<Component*> activeComponents() const;
    // Runs start for the components that are due, in phase order.
    void runStarts();
    void runUpdates();
    void runLateUpdates();
    // Deletes what was destroyed this frame (onDisable, onDestroy first).
    void flushDestruction();
    // Carries out scene requests in order.
    void processSceneRequests();
    // Unloads everything, kept objects included (engine shutdown).
    void shutdown();

    // Counted for tests and benchmarks.
    size_t objectCount() const;

private:
    struct SceneRequest;
    friend class SceneReader;

    void activate(GameObject& object);
    void deactivate(GameObject& object);
    void enableComponent(Component& component);
    void disableComponent(Component& component);
    void awakeComponent(Component& component);
    void collect(GameObject& object, std::vector<Component*>& out) const;
    void destroyTree(std::unique_ptr<GameObject> object);
    void callDestroyHooks(GameObject& object);
    void retireComponent(Component& component);
    // Attaches an object built outside the tree; no lifecycle calls.
    GameObject* attachNew(std::unique_ptr<GameObject> object, GameObject* parent, Scene& scene);
    std::unique_ptr<GameObject> detach(GameObject& object);
    void attach(std::unique_ptr<GameObject> object, GameObject* parent, Scene* scene);
    void unloadScene(Scene& scene);
    void loadSceneNow(const std::string& name, LoadSceneMode mode);

    Scheduler& scheduler_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> kept_;
    std::unique_ptr<Scene> templates_;
    std::map<std::string, ObjectHandle> prefabs_;
    // Prefabs being built, to refuse one that places itself.
    std::set<std::string> prefabsBuilding_;
    std::vector<std::unique_ptr<SceneRequest>> requests_;
    std::vector<std::shared_ptr<detail::Anchor>> destroyQueue_;
    Listeners<Scene&, LoadSceneMode> sceneLoaded_{"scene-loaded listener"};
};

} // namespace engine
