/*
 * Checks how scene files become objects and how scenes replace, join and leave each other. Loads
 * and unloads are only requested by the SceneManager calls; the change itself happens in a late
 * phase of the next step, so the tests look at the state both before and after stepping. The
 * fixture's loadScene helper is used where that delay is not the subject. Recorder components
 * write the callbacks into the shared journal, and takeJournal empties it, so each check covers
 * what happened since the previous one.
 */
#include "EngineTest.h"

#include "RefHolder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/services/Application.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <fstream>

using engine::GameObject;
using engine::LoadSceneMode;
using engine::SceneManager;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SceneTest : public EngineTest {};

// Holder refers to its own child Later and to the separate root Placed, so its handles can be
// filled only once those objects exist. That is what makes the references forward ones.
TEST_F(SceneTest, ReadsEveryFieldKindAndForwardReferences)
{
    loadScene("test_core_refs");
    GameObject* holder = SceneManager::activeScene()->find("Holder");
    ASSERT_NE(holder, nullptr);
    auto* fields = holder->getComponent<RefHolder>();
    ASSERT_NE(fields, nullptr);
    EXPECT_TRUE(fields->flag);
    EXPECT_EQ(fields->count, 3);
    EXPECT_FLOAT_EQ(fields->speed, 1.5f);
    EXPECT_EQ(fields->text, "hello");
    EXPECT_EQ(fields->maybeText, std::nullopt);
    EXPECT_EQ(fields->size, glm::vec2(4, 5));
    EXPECT_EQ(fields->offset, glm::vec3(1, 0, -1));
    EXPECT_EQ(fields->margins, glm::vec4(1, 2, 3, 4));
    // The alpha is an eight-bit channel scaled to 0..1: 128 / 255 is about 0.502, so comparing
    // with 0.5 would fail.
    EXPECT_EQ(fields->tint, (engine::Color{1.0f, 0.0f, 0.0f, 128.0f / 255.0f}));
    EXPECT_EQ(fields->sprite.path, "smallGuns/emptyItem");
    GameObject* later = holder->find("Later");
    EXPECT_EQ(fields->target.get(), later);
    EXPECT_EQ(fields->recorder.get(), later->getComponent<Recorder>());
    ASSERT_EQ(fields->cells.size(), 3u);
    EXPECT_EQ(fields->cells[0].get(), later);
    // The empty middle entry is kept rather than dropped, which leaves Placed at index 2.
    EXPECT_FALSE(fields->cells[1]);
    EXPECT_EQ(fields->cells[2].get(), SceneManager::activeScene()->find("Placed"));
    EXPECT_THAT(fields->numbers, ElementsAre(1, 2, 3));

    EXPECT_NEAR(holder->transform().localEulerAngles().z, 90.0f, 1e-3);
    EXPECT_EQ(holder->transform().localScale(), glm::vec3(2.0f));
    // "Later" is inactive in the file: never awoken; the prefab's recorder is.
    EXPECT_THAT(takeJournal(), ElementsAre("cell.awake", "cell.onEnable"));
}

TEST_F(SceneTest, PrefabInstancesAndInactiveChildrenAreFoundByPath)
{
    loadScene("test_core_refs");
    GameObject* placed = SceneManager::activeScene()->find("Placed");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->transform().localPosition(), glm::vec3(0, -420, 0));
    // A path given to an object starts at its children and leaves out the object's own name; the
    // scene's find takes the same path with the root's name in front.
    GameObject* name = placed->find("Image/bottom/gunName");
    ASSERT_NE(name, nullptr) << "inactive objects are found by path";
    EXPECT_FALSE(name->activeInHierarchy());
    EXPECT_EQ(SceneManager::activeScene()->find("Placed/Image/bottom/gunName"), name);
    EXPECT_EQ(placed->find("Image/nothing"), nullptr);
    EXPECT_EQ(GameObject::findActive("Placed/Image/bottom/gunName"), nullptr) << "findActive skips inactive ones";
    // A bare name also matches below the roots: Image is a child of Placed.
    EXPECT_EQ(GameObject::findActive("Image"), placed->find("Image"));
    // References inside the prefab point into this instance.
    auto* cell = placed->getComponent<RefHolder>();
    EXPECT_EQ(cell->target.get(), placed->find("Image"));
    EXPECT_EQ(cell->recorder.get(), placed->find("objectItem")->getComponent<Recorder>());
    EXPECT_THAT(takeJournal(), ElementsAre("cell.awake", "cell.onEnable"));
}

// An unknown component type costs only that component, and a bad value costs only its field: count
// falls back to 0 while speed is still read as 2. The entry yields one error and three warnings,
// for count, the unknown field and the unresolved reference.
TEST_F(SceneTest, BrokenEntriesAreLoggedAndTheRestLoads)
{
    loadScene("test_core_refs");
    GameObject* broken = SceneManager::activeScene()->find("Broken");
    ASSERT_NE(broken, nullptr);
    ASSERT_EQ(broken->componentCount(), 1u);
    auto* fields = broken->getComponent<RefHolder>();
    EXPECT_EQ(fields->count, 0);
    EXPECT_FLOAT_EQ(fields->speed, 2.0f);
    EXPECT_FALSE(fields->recorder);
    EXPECT_TRUE(log_->has(engine::LogLevel::Error,
                          "scene test_core_refs: Broken: unknown component type \"NoSuchComponent\"; the component is skipped"));
    EXPECT_TRUE(log_->hasFragment(engine::LogLevel::Warning, "scene test_core_refs: Broken: RefHolder.count:"));
    EXPECT_TRUE(log_->has(engine::LogLevel::Warning, "scene test_core_refs: Broken: RefHolder has no field \"missing\""));
    EXPECT_TRUE(log_->hasFragment(engine::LogLevel::Warning, "RefHolder.recorder: no component with reference"));
}

// Each name is refused at the call itself with a false result and a logged error, so no scene
// change is pending when the next step runs.
TEST_F(SceneTest, UnknownOrUnsafeSceneNamesChangeNothing)
{
    loadScene("test_core_recorded");
    // Drops the awake and onEnable entries. The scene arrived late in its frame, so its start is
    // still due and shows up in the step below.
    takeJournal();
    for (const std::string name : {"no_such_scene", "../scenes/test_core_empty", "/etc/passwd", ""}) {
        EXPECT_FALSE(SceneManager::loadScene(name)) << name;
        EXPECT_TRUE(log_->has(engine::LogLevel::Error, "loadScene: there is no scene \"" + name + "\"")) << name;
    }
    step();
    EXPECT_EQ(SceneManager::activeScene()->name(), "test_core_recorded");
    EXPECT_THAT(takeJournal(), ElementsAre("loaded.start", "loaded.update", "loaded.lateUpdate"));
}

// The same scene name exists in two roots here. Lookup goes through the game's content before the
// extra paths, so an extra root can add scenes but not replace one.
TEST_F(SceneTest, ScenesAreFoundInTheContentRootsInOrder)
{
    const std::filesystem::path extra = dataDir_ / "extra";
    std::filesystem::create_directories(extra / "scenes");
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before any scene is looked up.
    std::ofstream(extra / "scenes" / "extra_only.json") << R"({"objects":[{"name":"FromExtra"}]})";
    std::ofstream(extra / "scenes" / "test_core_empty.json") << R"({"objects":[{"name":"Shadowed"}]})";
    engine::Application::Config config = engine::Application::defaultConfig();
    // The configuration is set as a whole, so the paths in use are copied over the defaults;
    // otherwise the test would lose its own content and data folders.
    config.contentPath = engine::Application::contentPath();
    config.persistentDataPath = engine::Application::persistentDataPath();
    EXPECT_FALSE(SceneManager::sceneExists("extra_only"));
    config.extraContentPaths = {extra};
    engine::Application::configure(config);

    loadScene("extra_only");
    EXPECT_NE(SceneManager::activeScene()->find("FromExtra"), nullptr);
    loadScene("test_core_empty");
    EXPECT_EQ(SceneManager::activeScene()->find("Shadowed"), nullptr) << "the game's own content comes first";
}

// Only a root object can move to the kept scene. For a nested one the call warns and changes
// nothing, so the service is destroyed with its canvas on the next load.
TEST_F(SceneTest, ANestedObjectMarkedToStayLeavesItsTreeInTheScene)
{
    loadScene("test_core_recorded");
    GameObject* canvas = makeRecorded("canvas");
    GameObject* service = makeRecorded("service", canvas);
    GameObject::dontDestroyOnLoad(*service);
    EXPECT_TRUE(log_->has(engine::LogLevel::Warning,
                          "dontDestroyOnLoad: canvas/service is not a root object; it stays with its scene"));
    EXPECT_EQ(canvas->scene(), SceneManager::activeScene()) << "the whole tree is not carried along";
    EXPECT_EQ(service->parent(), canvas);
    loadScene("test_core_empty");
    EXPECT_EQ(GameObject::findActive("canvas"), nullptr);
    EXPECT_EQ(engine_->world().keptScene().rootCount(), 0u);
}

TEST_F(SceneTest, LoadingAloneReplacesScenesButKeepsObjectsMarkedToStay)
{
    loadScene("test_core_recorded");
    GameObject* kept = makeRecorded("kept");
    GameObject::dontDestroyOnLoad(*kept);
    // Lets both recorders get their start callback now, so that the journal checked below begins
    // with update.
    step();
    takeJournal();
    std::vector<std::string> loads;
    SceneManager::addSceneLoaded([&](engine::Scene& scene, LoadSceneMode mode) {
        loads.push_back(scene.name() + (mode == LoadSceneMode::Single ? " alone" : " added"));
    });

    ASSERT_TRUE(SceneManager::loadScene("test_core_recorded"));
    // The one root is the scene's own recorder; the kept object has already moved to the kept
    // scene and is not counted.
    EXPECT_EQ(SceneManager::activeScene()->rootCount(), 1u) << "nothing changes before the scene-change phase";
    step();
    // The old scene still gets its full update and lateUpdate in the frame of the change. It is
    // then disabled and destroyed before the new one awakes, and the new recorder's start waits
    // for the following frame, so it is missing here.
    EXPECT_THAT(takeJournal(), ElementsAre("loaded.update", "kept.update", "loaded.lateUpdate", "kept.lateUpdate",
                                           "loaded.onDisable", "loaded.onDestroy", "loaded.awake", "loaded.onEnable"));
    EXPECT_THAT(loads, ElementsAre("test_core_recorded alone"));
    EXPECT_EQ(kept->scene(), &engine_->world().keptScene());
    EXPECT_EQ(GameObject::findActive("kept"), kept);

    // A listener owned by a component ends with it.
    int calls = 0;
    // Passing a component ties the listener's life to it. The first load below raises calls to 1;
    // by the second the component is destroyed, so the count stays at 1.
    SceneManager::addSceneLoaded(*kept->getComponent<Recorder>(), [&](engine::Scene&, LoadSceneMode) { ++calls; });
    loadScene("test_core_empty");
    engine::Object::destroy(kept);
    loadScene("test_core_empty");
    EXPECT_EQ(calls, 1);
}

// The name test_core_recorded is loaded twice, once alone and once added, so unloading by position
// rather than by name decides which copy goes. The list runs in load order: recorded, refs,
// recorded.
TEST_F(SceneTest, AddedScenesUnloadByNameOrAsTheLastAdded)
{
    loadScene("test_core_empty");
    loadScene("test_core_recorded");
    // Both additions are requested before a single step, which carries out the two of them in the
    // order of the calls.
    ASSERT_TRUE(SceneManager::loadScene("test_core_refs", LoadSceneMode::Additive));
    ASSERT_TRUE(SceneManager::loadScene("test_core_recorded", LoadSceneMode::Additive));
    step();
    EXPECT_EQ(SceneManager::loadedScenes().size(), 3u);
    EXPECT_EQ(SceneManager::activeScene()->name(), "test_core_recorded");
    takeJournal();

    bool unloaded = false;
    // True means that the request was accepted. The callback runs when the scene is really gone,
    // during the step.
    EXPECT_TRUE(SceneManager::unloadLastAddedScene([&] { unloaded = true; }));
    EXPECT_FALSE(unloaded);
    step();
    EXPECT_TRUE(unloaded);
    ASSERT_EQ(SceneManager::loadedScenes().size(), 2u);
    EXPECT_EQ(SceneManager::loadedScenes()[1]->name(), "test_core_refs");

    bool refsUnloaded = false;
    EXPECT_TRUE(SceneManager::unloadSceneAsync("test_core_refs", [&] { refsUnloaded = true; }));
    // A scene that is not loaded gives false, and its callback must not run, not even during the
    // later step.
    EXPECT_FALSE(SceneManager::unloadSceneAsync("not_loaded", [] { FAIL(); }));
    step();
    EXPECT_TRUE(refsUnloaded);
    EXPECT_EQ(SceneManager::loadedScenes().size(), 1u);
    // One scene is left, but it was loaded alone and not added, so there is nothing to unload.
    EXPECT_FALSE(SceneManager::unloadLastAddedScene());
}

// Round trip: a live object is dumped to JSON, wrapped in an objects array like a scene file, and
// built again beside the original.
TEST_F(SceneTest, DumpWritesTheFormatTheReaderLoads)
{
    loadScene("test_core_refs");
    GameObject* placed = SceneManager::activeScene()->find("Placed");
    nlohmann::json dumped = engine_->world().dump(*placed);
    EXPECT_EQ(dumped["components"][0]["fields"]["count"], 7);
    // References are written as instance ids, which is how the reader can match them to objects
    // within the same dump.
    EXPECT_EQ(dumped["components"][0]["fields"]["target"]["object"], placed->find("Image")->instanceId());

    nlohmann::json file{{"objects", nlohmann::json::array({dumped})}};
    std::vector<GameObject*> roots =
        engine_->world().build(file, *SceneManager::activeScene(), nullptr, "dump of Placed");
    ASSERT_EQ(roots.size(), 1u);
    auto* copy = roots[0]->getComponent<RefHolder>();
    EXPECT_EQ(copy->count, 7);
    // The copy's reference leads to the copy's own Image, although the dump holds the original's
    // id: ids are resolved among the objects just built.
    EXPECT_EQ(copy->target.get(), roots[0]->find("Image"));
    // Loading the scene already logged three warnings, so an unchanged count shows that the dump
    // was read back without one.
    EXPECT_EQ(log_->count(engine::LogLevel::Warning), 3u) << "only the Broken entry's warnings";
}
