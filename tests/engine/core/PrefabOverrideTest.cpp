/*
 * Checks that prefabs placed in a scene take their own overrides and wiring without changing their
 * templates or each other. SetUp loads one prepared scene, and the tests look up its objects by
 * path and compare fields and references. Later tests send the loaded objects through dump, build
 * and instantiate to see that values and wiring survive, and add a second content root to see
 * which prefab file is used. References are compared by address, so a link into the wrong copy
 * fails even when the names are equal.
 */
#include "EngineTest.h"

#include "RefHolder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/services/Application.h"

#include <nlohmann/json.hpp>

#include <fstream>

using engine::GameObject;
using engine::LogLevel;

// test_core_overrides places the cell prefab twice ("Left", "Right") with
// their own field values, wires "Menu" into both copies and "Right" back to
// "Menu", places a row prefab that itself places the cell twice, and holds
// faulty, missing and self-placing entries.
class PrefabOverrideTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        loadScene("test_core_overrides");
    }

    GameObject* find(const std::string& path) const { return engine::SceneManager::activeScene()->find(path); }
    // This helper and the next one go straight through the results, so the path must exist and its
    // object must carry the component. Use find() where absence is a possible outcome.
    RefHolder& holder(const std::string& path) const { return *find(path)->getComponent<RefHolder>(); }
    Recorder& recorder(const std::string& path) const { return *find(path)->getComponent<Recorder>(); }
};

TEST_F(PrefabOverrideTest, EachCopyKeepsItsOwnFieldsAndTheSceneReachesInsideIt)
{
    EXPECT_EQ(holder("Left").count, 1);
    EXPECT_EQ(holder("Left").text, "left");
    EXPECT_EQ(holder("Left").target.get(), find("Left/Image")) << "a reference inside the prefab stays in its copy";
    EXPECT_EQ(recorder("Left/objectItem").label, "left");
    EXPECT_TRUE(recorder("Left/objectItem").enabled());
    EXPECT_EQ(find("Left/Image")->transform().localPosition(), glm::vec3(5, 6, 0)) << "an override places an object";
    EXPECT_FALSE(find("Left/Image")->activeSelf());
    EXPECT_TRUE(find("Right/Image")->activeSelf());
    // The same object in the other copy has not moved, so an override reaches only the copy it was
    // written for.
    EXPECT_EQ(find("Right/Image")->transform().localPosition(), glm::vec3(0, 0, 0));

    EXPECT_EQ(holder("Right").count, 2);
    EXPECT_EQ(holder("Right").text, "");
    EXPECT_EQ(holder("Right").target.get(), find("Right/Image"));
    // Stops the test here if the size is wrong, as the two indexes below would run past the end of
    // the list.
    ASSERT_EQ(holder("Right").cells.size(), 2u);
    EXPECT_EQ(holder("Right").cells[0].get(), find("Menu")) << "a copy's field reaches the scene";
    EXPECT_EQ(holder("Right").cells[1].get(), find("Right/Image/bottom/gunName"));
    // The label is still the one from the template while the enabled flag differs: an override
    // changes the fields it names and leaves the rest alone.
    EXPECT_EQ(recorder("Right/objectItem").label, "cell");
    EXPECT_FALSE(recorder("Right/objectItem").enabled());

    // The scene reaches objects and components inside one copy by the ids
    // its overrides gave them.
    EXPECT_EQ(holder("Menu").target.get(), find("Left/Image"));
    EXPECT_EQ(holder("Menu").recorder.get(), &recorder("Left/objectItem"));
    ASSERT_EQ(holder("Menu").cells.size(), 1u);
    EXPECT_EQ(holder("Menu").cells[0].get(), find("Right/Image/bottom/gunName"));

    // A prefab that places prefabs, with an override into a nested copy.
    EXPECT_EQ(holder("Row/First").count, 11);
    EXPECT_EQ(holder("Row/Second").count, 12);
    EXPECT_EQ(holder("Row/Second").target.get(), find("Row/Second/Image"));
    // This label comes from the scene and not from the row prefab, whose own second cell still
    // says "cell" further down.
    EXPECT_EQ(recorder("Row/Second/objectItem").label, "row second");
    EXPECT_EQ(recorder("Row/First/objectItem").label, "cell");

    // The templates are untouched by the copies' overrides.
    GameObject* cell = engine_->world().prefab("test_core_cell");
    // 7 is the template's own count, unlike the 1, 2, 11 and 12 seen in the copies.
    EXPECT_EQ(cell->getComponent<RefHolder>()->count, 7);
    EXPECT_EQ(cell->find("objectItem")->getComponent<Recorder>()->label, "cell");
    EXPECT_EQ(engine_->world().prefab("test_core_row")->find("Second/objectItem")->getComponent<Recorder>()->label, "cell");
}

TEST_F(PrefabOverrideTest, FaultyMissingAndSelfPlacingEntriesAreLoggedAndTheSceneLoads)
{
    // This object must be present, which shows that the faulty entries did not stop the load.
    ASSERT_NE(find("After"), nullptr);
    EXPECT_EQ(find("Missing"), nullptr);
    EXPECT_EQ(holder("Faulty").count, 7) << "an override of a component the object lacks changes nothing";
    ASSERT_NE(find("Loop"), nullptr);
    // The outer object is kept and only the placement inside it is dropped, so it ends up without
    // children instead of nesting without end.
    EXPECT_EQ(find("Loop")->childCount(), 0u);

    // Each message names the scene and, for an override, the path of the object it was meant for.
    // Indexes count from 0, so "index 1" asks for a second RefHolder where there is only one.
    const char* warnings[] = {
        "scene test_core_overrides: Faulty: override: there is no object \"nothing\" in the copy; the override is skipped",
        "scene test_core_overrides: Faulty/Image: override: the object has no component \"Recorder\"; the override is skipped",
        "scene test_core_overrides: Faulty: override: the object has no component \"RefHolder\" of index 1; the override is skipped",
        "scene test_core_overrides: Faulty: override: the object has no component \"NoSuchComponent\"; the override is skipped",
        "scene test_core_overrides: the prefab \"menu/notMadeYet\" is missing; the entry is skipped",
    };
    for (const char* warning : warnings)
        EXPECT_TRUE(log_->has(LogLevel::Warning, warning)) << warning;
    // Asking the world directly for an unknown prefab is logged as an error instead, as the last
    // test shows.
    EXPECT_FALSE(log_->hasFragment(LogLevel::Error, "notMadeYet")) << "a missing prefab in a scene is only a warning";
    EXPECT_TRUE(log_->has(LogLevel::Error, "prefab: \"test_core_loop\" places itself; the inner entry is skipped"));
}

TEST_F(PrefabOverrideTest, DumpAndCopyKeepTheOverridesAndTheWiring)
{
    // A dump of the menu and both copies, read back, is wired the same way
    // among the new objects.
    nlohmann::json file{{"objects", nlohmann::json::array()}};
    // All three go into one file, because references between them can only be rebuilt if both ends
    // are in it. Menu comes first although it points into Left and Right, so links to later
    // entries must work as well.
    for (const char* name : {"Menu", "Left", "Right"})
        file["objects"].push_back(engine_->world().dump(*find(name)));
    // The new objects go under a parent of their own, so paths such as "Left" still lead to the
    // originals.
    GameObject* parent = GameObject::create("Rebuilt");
    std::vector<GameObject*> roots = engine_->world().build(file, *engine::SceneManager::activeScene(), parent, "dump");
    ASSERT_EQ(roots.size(), 3u);
    // The roots come back in the order in which the objects stand in the file.
    GameObject* menu = roots[0];
    GameObject* left = roots[1];
    GameObject* right = roots[2];
    EXPECT_EQ(left->getComponent<RefHolder>()->count, 1);
    EXPECT_EQ(left->getComponent<RefHolder>()->target.get(), left->find("Image"));
    EXPECT_EQ(right->getComponent<RefHolder>()->count, 2);
    // This is the new menu and not the one in the scene, because the menu was part of the dump.
    EXPECT_EQ(right->getComponent<RefHolder>()->cells[0].get(), menu);
    EXPECT_EQ(right->getComponent<RefHolder>()->cells[1].get(), right->find("Image/bottom/gunName"));
    EXPECT_FALSE(right->find("objectItem")->getComponent<Recorder>()->enabled());
    EXPECT_EQ(menu->getComponent<RefHolder>()->target.get(), left->find("Image"));
    EXPECT_EQ(menu->getComponent<RefHolder>()->recorder.get(), left->find("objectItem")->getComponent<Recorder>());

    // A copy of a copy keeps its overridden values; references into the
    // copied tree follow it, references out of it stay.
    GameObject* copy = GameObject::instantiate(*find("Right"));
    auto* copied = copy->getComponent<RefHolder>();
    EXPECT_EQ(copied->count, 2);
    EXPECT_EQ(copied->target.get(), copy->find("Image"));
    // Here the reference leads to the scene's Menu: only Right was copied, so Menu lies outside
    // the copied tree.
    EXPECT_EQ(copied->cells[0].get(), find("Menu"));
    EXPECT_EQ(copied->cells[1].get(), copy->find("Image/bottom/gunName"));
    EXPECT_FALSE(copy->find("objectItem")->getComponent<Recorder>()->enabled());
    // Copying changes only the new tree. Links from elsewhere to the source are not moved over.
    EXPECT_EQ(holder("Menu").cells[0].get(), find("Right/Image/bottom/gunName")) << "the scene still points at the original";
}

TEST_F(PrefabOverrideTest, PrefabsComeFromEveryContentRootCommittedFirst)
{
    const auto generated = dataDir_ / "generated";
    std::filesystem::create_directories(generated / "prefabs" / "made");
    // Each stream is a temporary that closes at the end of its statement, so both files are
    // complete before the world looks for them. The path below "prefabs" without the extension is
    // the prefab's name: made/badge.json becomes "made/badge".
    std::ofstream(generated / "prefabs" / "made" / "badge.json") << R"({"objects": [{"name": "Badge"}]})";
    // Uses the name of an existing prefab but a different object name, so the name that comes back
    // tells which file was used.
    std::ofstream(generated / "prefabs" / "test_core_row.json") << R"({"objects": [{"name": "NotTheRow"}]})";
    engine::Application::Config config = engine::Application::defaultConfig();
    // The current content and data paths are carried over from the running configuration.
    // Otherwise configure() would replace them with the defaults, and the test content could no
    // longer be found there.
    config.contentPath = engine::Application::contentPath();
    config.persistentDataPath = engine::Application::persistentDataPath();
    config.generatedContentPath = generated;
    engine::Application::configure(config);

    GameObject* badge = engine_->world().prefab("made/badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->name(), "Badge");
    EXPECT_EQ(engine_->world().prefab("test_core_row")->name(), "Row");
    // An unknown name gives null and one logged error; it does not throw.
    EXPECT_EQ(engine_->world().prefab("not/anywhere"), nullptr);
    EXPECT_TRUE(log_->has(LogLevel::Error, "prefab: there is no prefab \"not/anywhere\""));
}
