/*
 * Owns the object trees through unique_ptr vectors and drives the component callbacks on them.
 * Structural changes go through detach() and attach(), while activate() and deactivate() turn a
 * change in activity into awake, onEnable and onDisable. destroy() and the scene request methods
 * only queue; flushDestruction() and processSceneRequests() do the work later, so raw pointers
 * gathered for a pass over the components outlast a destroy() made by a callback. Flags on each
 * component (awoken_, enabledCalled_, started_, destroyed_) keep its callbacks paired and from
 * repeating. Update passes skip components that runStarts() has not yet started.
 */
#include "engine/core/World.h"

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ComponentType.h"
#include "engine/core/ExceptionBarrier.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectCopier.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneReader.h"
#include "engine/core/Scheduler.h"
#include "engine/services/Application.h"
#include "engine/services/Log.h"
#include "engine/services/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

// One queued load or unload, carried out by processSceneRequests(). A load reads mode; an unload
// reads last and completed.
struct World::SceneRequest {
    enum class Kind { Load, Unload } kind;
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Single;
    // Unload the scene loaded last (scene names may repeat).
    bool last = false;
    std::function<void()> completed;
};

namespace {
const char* const kKeptSceneName = "DontDestroyOnLoad";

// The prefab file in the first content root that has one, or none.
std::optional<std::filesystem::path> prefabFile(const std::string& name)
{
    // With an error code, is_regular_file() reports a missing or unreadable path as false instead
    // of throwing, and the search goes on to the next root.
    std::error_code ec;
    for (const std::filesystem::path& root : Application::contentRoots()) {
        std::filesystem::path file = root / "prefabs" / (name + ".json");
        if (std::filesystem::is_regular_file(file, ec))
            return file;
    }
    return std::nullopt;
}

// Components of `objects` (given in tree order) sorted by execution order,
// keeping tree order among equals.
void sortByExecutionOrder(std::vector<Component*>& components)
{
    // Orders 0, -10, 0 come out as the second component, then the first, then the third.
    std::stable_sort(components.begin(), components.end(), [](const Component* a, const Component* b) {
        return a->type().executionOrder() < b->type().executionOrder();
    });
}
} // namespace

// The scheduler is kept by reference and is still used while components are retired in shutdown(),
// so it must outlive the world.
World::World(Scheduler& scheduler)
    : scheduler_(scheduler), kept_(std::make_unique<Scene>(kKeptSceneName)),
      templates_(std::make_unique<Scene>("(templates)"))
{
    // build() and the other lifecycle code test isLive(), so objects in this scene get no awake or
    // onEnable.
    templates_->live_ = false;
}

World::~World()
{
    shutdown();
}

// --- objects ------------------------------------------------------------------

GameObject* World::createObject(std::string name, GameObject* parent, Scene* scene)
{
    // A given parent decides the place, and the scene argument is then ignored by attach().
    if (!parent && !scene)
        scene = activeScene() ? activeScene() : kept_.get();
    auto object = std::make_unique<GameObject>(std::move(name), nullptr);
    GameObject* created = object.get();
    attach(std::move(object), parent, scene);
    return created;
}

Component* World::addComponent(GameObject& object, const ComponentType& type)
{
    if (object.pendingDestroy()) {
        Log::error("addComponent on " + object.path() + ": the object is being destroyed");
        return nullptr;
    }
    std::unique_ptr<Component> component = type.create();
    component->owner_ = &object;
    Component* added = component.get();
    object.components_.push_back(std::move(component));
    // On an inactive or non-live object the component just waits; activate() makes these calls
    // when the object becomes active.
    if (object.isLive() && object.activeInHierarchy()) {
        awakeComponent(*added);
        enableComponent(*added);
    }
    return added;
}

GameObject* World::instantiate(const GameObject& original, GameObject* parent)
{
    if (parent && parent->pendingDestroy()) {
        Log::error("instantiate " + original.name() + ": the parent " + parent->path() + " is being destroyed");
        return nullptr;
    }
    std::unique_ptr<GameObject> copy = ObjectCopier::copy(original);
    copy->setName(original.name() + "(Clone)");
    GameObject* created = copy.get();
    // A nested copy belongs to its parent's tree, so a scene is chosen only for a root copy.
    Scene* scene = parent ? nullptr : (activeScene() ? activeScene() : kept_.get());
    attach(std::move(copy), parent, scene);
    // The callbacks come after attaching, so awake already sees the copy at its final place and
    // under its final name.
    if (created->isLive() && created->activeInHierarchy())
        activate(*created);
    return created;
}

// Only marks the target and queues its anchor. The object stays in its tree, and its callbacks and
// deletion wait for flushDestruction(). The flag keeps a second call from queuing it twice.
void World::destroy(Object& target)
{
    if (target.pendingDestroy_)
        return;
    target.pendingDestroy_ = true;
    destroyQueue_.push_back(target.anchor());
}

void World::setActive(GameObject& object, bool active)
{
    if (object.activeSelf_ == active)
        return;
    bool wasActive = object.activeInHierarchy();
    object.activeSelf_ = active;
    bool nowActive = object.activeInHierarchy();
    // Switching on a child whose parent is off changes only its own flag: it was inactive in the
    // hierarchy and still is, so no callback is due.
    if (!object.isLive() || wasActive == nowActive)
        return;
    if (nowActive)
        activate(object);
    else
        deactivate(object);
}

void World::setEnabled(Component& component, bool enabled)
{
    if (component.enabled_ == enabled)
        return;
    component.enabled_ = enabled;
    GameObject& object = component.gameObject();
    // The new flag is stored even here; enableComponent() reads it once the object becomes active.
    if (!object.isLive() || !object.activeInHierarchy())
        return;
    if (enabled)
        enableComponent(component);
    else
        disableComponent(component);
}

// Moves the object with its subtree. Callbacks run only when the move changes whether it is live
// and active, so going from one active parent to another triggers none.
void World::setParent(GameObject& object, GameObject* parent, bool keepWorldPlacement)
{
    if (object.parent_ == parent)
        return;
    // Walking up from the new parent finds a cycle before anything is changed. An object attached
    // inside its own subtree would no longer be reachable from any scene.
    for (GameObject* ancestor = parent; ancestor; ancestor = ancestor->parent_) {
        if (ancestor == &object) {
            Log::error("setParent: " + parent->path() + " is inside " + object.path() + "; the object stays where it is");
            return;
        }
    }
    // World placement and scene are read before detach(), which clears the links to the parent and
    // the scene.
    glm::vec3 position = object.transform().position();
    glm::quat rotation = object.transform().rotation();
    glm::vec3 scale = object.transform().lossyScale();
    bool wasLive = object.isLive();
    bool wasActive = wasLive && object.activeInHierarchy();
    Scene* scene = parent ? nullptr : object.scene();
    attach(detach(object), parent, scene);
    if (keepWorldPlacement) {
        object.transform().setPosition(position);
        object.transform().setRotation(rotation);
        glm::vec3 parentScale = parent ? parent->transform().lossyScale() : glm::vec3(1.0f);
        // A world scale of 2 under a parent with world scale 4 becomes a local scale of 0.5.
        // Without a parent the divisor is 1.
        object.transform().setLocalScale(scale / parentScale);
    }
    bool nowActive = object.isLive() && object.activeInHierarchy();
    if (!wasActive && nowActive)
        activate(object);
    else if (wasActive && !nowActive)
        deactivate(object);
}

void World::setSiblingIndex(GameObject& object, size_t index)
{
    // Sibling order is the order of the owning vector: the parent's children, or the scene's roots
    // for a root object.
    std::vector<std::unique_ptr<GameObject>>* siblings = nullptr;
    if (object.parent_)
        siblings = &object.parent_->children_;
    else if (object.scene_)
        siblings = &object.scene_->roots_;
    if (!siblings)
        return;
    auto it = std::find_if(siblings->begin(), siblings->end(), [&](const auto& sibling) { return sibling.get() == &object; });
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings->erase(it);
    // The index counts positions after the object has been taken out. With A, B, C, moving A to 1
    // gives B, A, C, and moving it to 9 is clamped to 2 and gives B, C, A.
    index = std::min(index, siblings->size());
    siblings->insert(siblings->begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
}

void World::dontDestroyOnLoad(GameObject& object)
{
    // Keeping a nested object's whole tree would carry everything beside it
    // (a menu's canvas with every screen) into the next scene.
    if (object.parent_) {
        Log::warning("dontDestroyOnLoad: " + object.path() + " is not a root object; it stays with its scene");
        return;
    }
    if (object.scene_ == kept_.get() || !object.isLive())
        return;
    // The object stays a root and keeps its active flag, so the move needs no lifecycle calls.
    attach(detach(object), nullptr, kept_.get());
}

// Takes an object out of its tree and hands ownership to the caller. It must currently have a
// parent or a scene, as the vector to search is found through one of them. No callbacks run here.
std::unique_ptr<GameObject> World::detach(GameObject& object)
{
    std::vector<std::unique_ptr<GameObject>>& siblings = object.parent_ ? object.parent_->children_ : object.scene_->roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& sibling) { return sibling.get() == &object; });
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    object.parent_ = nullptr;
    object.scene_ = nullptr;
    return owned;
}

void World::attach(std::unique_ptr<GameObject> object, GameObject* parent, Scene* scene)
{
    // Exactly one link is set: nested objects carry parent_ and a null scene_, and only roots
    // carry scene_. When there is no parent, scene must not be null.
    if (parent) {
        object->parent_ = parent;
        object->scene_ = nullptr;
        parent->children_.push_back(std::move(object));
    } else {
        object->parent_ = nullptr;
        object->scene_ = scene;
        scene->roots_.push_back(std::move(object));
    }
}

// --- lifecycle ----------------------------------------------------------------

void World::collect(GameObject& object, std::vector<Component*>& out) const
{
    // An inactive object hides its whole subtree. The rest is gathered in tree order, an object's
    // own components before those of its children.
    if (!object.activeSelf_)
        return;
    for (const auto& component : object.components_)
        out.push_back(component.get());
    for (const auto& child : object.children_)
        collect(*child, out);
}

// The list is fixed before the first callback. Each component gets awake and then onEnable before
// the next one has its turn, so awake in one component cannot count on a later one being awake.
void World::activate(GameObject& object)
{
    std::vector<Component*> components;
    collect(object, components);
    sortByExecutionOrder(components);
    for (Component* component : components) {
        // An earlier callback may have deactivated or destroyed this one.
        if (!component->gameObject().activeInHierarchy() || component->pendingDestroy())
            continue;
        awakeComponent(*component);
        // Tested again because the component's own awake may have switched off or destroyed its
        // object.
        if (!component->gameObject().activeInHierarchy() || component->pendingDestroy())
            continue;
        enableComponent(*component);
    }
}

void World::deactivate(GameObject& object)
{
    std::vector<Component*> components;
    // The object's own flag may already be off; walk as if it were on.
    bool ownFlag = object.activeSelf_;
    // setActive() clears the flag before calling here, and collect() would then return an empty
    // list. Children that are switched off themselves are still skipped.
    object.activeSelf_ = true;
    collect(object, components);
    object.activeSelf_ = ownFlag;
    for (Component* component : components) {
        // Routines are stopped first, also for components whose onDisable is not due because they
        // were disabled before.
        scheduler_.stopRoutines(*component);
        disableComponent(*component);
    }
}

void World::awakeComponent(Component& component)
{
    if (component.awoken_)
        return;
    // Set before the call, so an activation started from inside awake cannot run it a second time.
    component.awoken_ = true;
    ExceptionBarrier::run("awake", &component, [&] { component.awake(); });
}

void World::enableComponent(Component& component)
{
    // enabledCalled_ records that onEnable was called without a matching onDisable. A disabled
    // component is awoken on activation, but its onEnable waits for setEnabled().
    if (!component.enabled_ || component.enabledCalled_ || component.pendingDestroy())
        return;
    component.enabledCalled_ = true;
    ExceptionBarrier::run("onEnable", &component, [&] { component.onEnable(); });
}

void World::disableComponent(Component& component)
{
    if (!component.enabledCalled_)
        return;
    // Cleared before the call, so disabling again from inside onDisable does nothing.
    component.enabledCalled_ = false;
    ExceptionBarrier::run("onDisable", &component, [&] { component.onDisable(); });
}

// Returns a snapshot that the phase methods loop over, so components added or enabled by a
// callback join in the next pass. Kept objects come after the loaded scenes, and templates are
// left out.
std::vector<Component*> World::activeComponents() const
{
    std::vector<Component*> components;
    for (const auto& scene : scenes_)
        for (const auto& root : scene->roots_)
            collect(*root, components);
    for (const auto& root : kept_->roots_)
        collect(*root, components);
    std::erase_if(components, [](const Component* component) {
        return !component->enabled_ || !component->enabledCalled_ || component->pendingDestroy();
    });
    sortByExecutionOrder(components);
    return components;
}

void World::runStarts()
{
    for (Component* component : activeComponents()) {
        // The snapshot was filtered before the loop, but an earlier start may have disabled or
        // destroyed this component since.
        if (component->started_ || !component->isActiveAndEnabled() || component->pendingDestroy())
            continue;
        component->started_ = true;
        ExceptionBarrier::run("start", component, [&] { component->start(); });
    }
}

void World::runUpdates()
{
    for (Component* component : activeComponents()) {
        // A component enabled after this frame's runStarts() has no start yet, so its first update
        // waits until a later runStarts() has reached it.
        if (!component->started_ || !component->isActiveAndEnabled() || component->pendingDestroy())
            continue;
        ExceptionBarrier::run("update", component, [&] { component->update(); });
    }
}

void World::runLateUpdates()
{
    // The list is gathered anew, so changes made during the updates already count here.
    for (Component* component : activeComponents()) {
        if (!component->started_ || !component->isActiveAndEnabled() || component->pendingDestroy())
            continue;
        ExceptionBarrier::run("lateUpdate", component, [&] { component->lateUpdate(); });
    }
}

// --- destruction --------------------------------------------------------------

void World::retireComponent(Component& component)
{
    // Pending scheduler entries go first, before the component's onDestroy runs.
    scheduler_.forget(component);
    // A component that was never awoken gets no onDestroy, and destroyed_ keeps a second pass from
    // calling it again.
    if (component.awoken_ && !component.destroyed_) {
        component.destroyed_ = true;
        ExceptionBarrier::run("onDestroy", &component, [&] { component.onDestroy(); });
    }
    // onDestroy may have scheduled more.
    scheduler_.forget(component);
}

void World::callDestroyHooks(GameObject& object)
{
    // Inactive parts of the tree count too: their components get onDestroy
    // when they were awoken.
    std::vector<Component*> all;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* current = stack.back();
        stack.pop_back();
        for (const auto& component : current->components_)
            all.push_back(component.get());
        // Children are pushed in reverse, so the first one is popped first and the list keeps tree
        // order.
        for (auto it = current->children_.rbegin(); it != current->children_.rend(); ++it)
            stack.push_back(it->get());
    }
    // Two passes: every onDisable in the tree runs before the first onDestroy, while no component
    // has been retired yet.
    for (Component* component : all)
        disableComponent(*component);
    for (Component* component : all)
        retireComponent(*component);
}

void World::destroyTree(std::unique_ptr<GameObject> object)
{
    // Roots from unloadScene() have not been through destroy(), so they are marked here before
    // their hooks run.
    object->pendingDestroy_ = true;
    callDestroyHooks(*object);
    object.reset();
}

void World::flushDestruction()
{
    // onDestroy may destroy more; those go in the same flush.
    while (!destroyQueue_.empty()) {
        std::vector<std::shared_ptr<detail::Anchor>> queue;
        // The batch is swapped out because hooks may append to destroyQueue_ while this loop runs;
        // the outer loop picks those up.
        queue.swap(destroyQueue_);
        for (const auto& anchor : queue) {
            Object* target = anchor->target;
            // When a parent and its child are both queued, deleting the parent's tree takes the
            // child along, and its entry then has no target.
            if (!target)
                continue;
            if (auto* object = dynamic_cast<GameObject*>(target)) {
                // The tree is taken out of its parent or scene before its hooks run, so iterating
                // the siblings there no longer meets it.
                destroyTree(detach(*object));
            } else if (auto* component = dynamic_cast<Component*>(target)) {
                GameObject& owner = component->gameObject();
                disableComponent(*component);
                retireComponent(*component);
                // Erasing the owning pointer deletes the component, so it must come after both
                // hooks.
                std::erase_if(owner.components_, [&](const auto& owned) { return owned.get() == component; });
            }
        }
    }
}

// --- scenes -------------------------------------------------------------------

bool World::requestLoad(const std::string& name, LoadSceneMode mode)
{
    // Only existence is tested here. True means the request is queued; the file can still turn out
    // unreadable when it is loaded.
    if (!SceneManager::sceneExists(name)) {
        Log::error("loadScene: there is no scene \"" + name + "\"");
        return false;
    }
    auto request = std::make_unique<SceneRequest>();
    request->kind = SceneRequest::Kind::Load;
    request->name = name;
    request->mode = mode;
    requests_.push_back(std::move(request));
    return true;
}

bool World::requestUnload(const std::string& name, std::function<void()> completed)
{
    // processSceneRequests() looks the scene up again, since an earlier request may unload it
    // first. In that case completed is not called.
    if (!sceneByName(name)) {
        Log::warning("unloadSceneAsync: the scene \"" + name + "\" is not loaded");
        return false;
    }
    auto request = std::make_unique<SceneRequest>();
    request->kind = SceneRequest::Kind::Unload;
    request->name = name;
    request->completed = std::move(completed);
    requests_.push_back(std::move(request));
    return true;
}

bool World::requestUnloadLast(std::function<void()> completed)
{
    if (scenes_.size() < 2) {
        Log::warning("unloadLastAddedScene: no scene was added to the first one");
        return false;
    }
    requestUnload(scenes_.back()->name(), std::move(completed));
    // requestUnload() has just appended the entry, as the name comes from a loaded scene. The mark
    // makes the unload prefer the last scene of that name.
    requests_.back()->last = true;
    return true;
}

Scene* World::activeScene() const
{
    // The active scene is the one at the front; when it is unloaded, the next one takes its place.
    return scenes_.empty() ? nullptr : scenes_.front().get();
}

Scene* World::sceneByName(std::string_view name) const
{
    // Names may repeat, and the scene loaded first wins.
    for (const auto& scene : scenes_)
        if (scene->name() == name)
            return scene.get();
    return nullptr;
}

std::vector<Scene*> World::loadedScenes() const
{
    std::vector<Scene*> result;
    for (const auto& scene : scenes_)
        result.push_back(scene.get());
    return result;
}

int World::addSceneLoaded(SceneManager::LoadedListener listener, const Object* owner)
{
    // With an owner, the listener is registered against that object; without one, it is registered
    // on its own.
    return owner ? sceneLoaded_.addListener(*owner, std::move(listener)) : sceneLoaded_.addListener(std::move(listener));
}

void World::removeSceneLoaded(int id)
{
    sceneLoaded_.removeListener(id);
}

void World::processSceneRequests()
{
    // Requests made while these run (in awake, or by a listener) wait for the
    // next frame.
    std::vector<std::unique_ptr<SceneRequest>> requests;
    requests.swap(requests_);
    for (auto& request : requests) {
        if (request->kind == SceneRequest::Kind::Load) {
            // A component constructor that throws while the file is built.
            ExceptionBarrier::run("loading the scene", std::string_view(request->name),
                                  [&] { loadSceneNow(request->name, request->mode); });
            continue;
        }
        auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& scene) { return scene->name() == request->name; });
        // With scenes Main, Room, Room the search stops at index 1, and this moves it to index 2.
        // If the last scene has another name by now, the first match stays.
        if (request->last && !scenes_.empty() && scenes_.back()->name() == request->name)
            it = std::prev(scenes_.end());
        if (it == scenes_.end())
            continue;
        std::unique_ptr<Scene> scene = std::move(*it);
        // Removed from scenes_ before its objects are destroyed, so hooks no longer find the scene
        // by name or as the active one.
        scenes_.erase(it);
        unloadScene(*scene);
        if (request->completed)
            ExceptionBarrier::run("scene unload completion", std::string_view(request->name), request->completed);
    }
}

void World::unloadScene(Scene& scene)
{
    // Roots go from last to first. The test is repeated each time, so a root that a hook adds to
    // this scene is destroyed too.
    while (!scene.roots_.empty()) {
        std::unique_ptr<GameObject> root = std::move(scene.roots_.back());
        scene.roots_.pop_back();
        root->scene_ = nullptr;
        destroyTree(std::move(root));
    }
}

void World::loadSceneNow(const std::string& name, LoadSceneMode mode)
{
    std::optional<std::string> text = Resources::readFile(SceneManager::sceneFile(name));
    // With exceptions off, broken JSON gives a discarded value, which fails the object test below
    // just like a missing file.
    nlohmann::json data = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    // Tested before anything is unloaded, so a bad file leaves the current scenes as they are.
    if (!data.is_object()) {
        Log::error("loadScene: the scene file of \"" + name + "\" cannot be read or is not a JSON object");
        return;
    }
    if (mode == LoadSceneMode::Single) {
        // The old scenes leave scenes_ before their hooks run, so activeScene() is null during the
        // unload. Objects kept in kept_ are not touched.
        std::vector<std::unique_ptr<Scene>> old;
        old.swap(scenes_);
        for (auto it = old.rbegin(); it != old.rend(); ++it)
            unloadScene(**it);
    }
    // The scene is listed before its objects are built, so awake can already find it. In Single
    // mode it is also the active scene by then.
    scenes_.push_back(std::make_unique<Scene>(name));
    Scene& scene = *scenes_.back();
    build(data, scene, nullptr, "scene " + name);
    // Listeners run after awake and onEnable of the new objects, but before their start, which
    // waits for runStarts().
    sceneLoaded_.invoke(name, scene, mode);
}

GameObject* World::prefab(const std::string& name, IfMissing ifMissing)
{
    auto cached = prefabs_.find(name);
    // An entry whose handle no longer holds an object is ignored, and the template is built again.
    if (cached != prefabs_.end() && cached->second)
        return cached->second.get();
    // If prefab A places B and B places A, the inner request for A finds its name here and ends
    // the recursion.
    if (prefabsBuilding_.count(name)) {
        Log::error("prefab: \"" + name + "\" places itself; the inner entry is skipped");
        return nullptr;
    }
    std::optional<std::filesystem::path> file;
    if (Resources::isSafePath(name))
        file = prefabFile(name);
    std::optional<std::string> text = file ? Resources::readFile(*file) : std::nullopt;
    if (!text) {
        // Quiet covers only a prefab that was not found; a file that exists but cannot be read is
        // still logged.
        if (ifMissing == IfMissing::LogError || file)
            Log::error("prefab: there is no prefab \"" + name + "\"");
        return nullptr;
    }
    nlohmann::json data = nlohmann::json::parse(*text, nullptr, false);
    if (data.is_discarded() || !data.is_object()) {
        Log::error("prefab: the file of \"" + name + "\" is not a JSON object");
        return nullptr;
    }
    prefabsBuilding_.insert(name);
    // The templates scene is not live, so build() creates the objects without activating them.
    std::vector<GameObject*> roots = build(data, *templates_, nullptr, "prefab " + name);
    prefabsBuilding_.erase(name);
    if (roots.empty()) {
        Log::error("prefab: \"" + name + "\" has no object");
        return nullptr;
    }
    if (roots.size() > 1)
        Log::warning("prefab: \"" + name + "\" has more than one root object; the first one is the prefab");
    prefabs_[name] = ObjectHandle(roots.front());
    return roots.front();
}

std::vector<GameObject*> World::build(const nlohmann::json& data, Scene& scene, GameObject* parent,
                                      const std::string& source)
{
    SceneReader reader(*this, source);
    std::vector<GameObject*> roots = reader.read(data, scene, parent);
    // Activation waits until the whole data is read, so the first awake can already find every
    // object built from it. The roots are then activated one after another.
    if (scene.isLive()) {
        for (GameObject* root : roots)
            if (root->activeInHierarchy() && !root->pendingDestroy())
                activate(*root);
    }
    return roots;
}

nlohmann::json World::dump(const GameObject& object) const
{
    return SceneReader::dump(object);
}

// Pending loads are dropped and queued destructions finished first. Then scenes go from last to
// first, followed by kept objects and templates. The destructor calls this too; after an explicit
// shutdown it finds nothing left to unload.
void World::shutdown()
{
    requests_.clear();
    flushDestruction();
    for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it)
        unloadScene(**it);
    scenes_.clear();
    unloadScene(*kept_);
    unloadScene(*templates_);
    prefabs_.clear();
    destroyQueue_.clear();
}

// Counts inactive objects as well, but not the prefab templates. The stack is empty again after
// each scene, so the scenes can share it.
size_t World::objectCount() const
{
    size_t count = 0;
    std::vector<const GameObject*> stack;
    auto countScene = [&](const Scene& scene) {
        for (const auto& root : scene.roots_)
            stack.push_back(root.get());
        while (!stack.empty()) {
            const GameObject* object = stack.back();
            stack.pop_back();
            ++count;
            for (const auto& child : object->children_)
                stack.push_back(child.get());
        }
    };
    for (const auto& scene : scenes_)
        countScene(*scene);
    countScene(*kept_);
    return count;
}

// The raw pointer is taken first, because attach() moves the ownership into the tree.
GameObject* World::attachNew(std::unique_ptr<GameObject> object, GameObject* parent, Scene& scene)
{
    GameObject* created = object.get();
    attach(std::move(object), parent, parent ? nullptr : &scene);
    return created;
}

} // namespace engine
