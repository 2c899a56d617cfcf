/*
 * Checks how a copied object tree relates to its source: references to objects inside the tree are
 * redirected to the copy, and references to objects outside it stay as they are. The tests fetch a
 * template by name from the world, instantiate it into an empty scene and compare the two trees
 * through their RefHolder fields.
 */
#include "EngineTest.h"

#include "RefHolder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

using engine::GameObject;
using engine::ObjectHandle;

class InstantiateTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        loadScene("test_core_empty");
    }
};

TEST_F(InstantiateTest, ReferencesInsideTheCopyPointIntoTheCopy)
{
    GameObject* outside = GameObject::create("Outside");
    GameObject* original = engine_->world().prefab("test_core_cell");
    ASSERT_NE(original, nullptr);
    auto* holder = original->getComponent<RefHolder>();
    // One reference into the template and one out of it, so a single list shows both rules. The 42
    // goes into a member that is not in the field table and must come back as 0 in the copy.
    holder->cells = {ObjectHandle(original->find("Image")), ObjectHandle(outside)};
    holder->runtimeOnly = 42;

    GameObject* content = GameObject::create("content");
    GameObject* copy = GameObject::instantiate(*original, content);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Cell(Clone)");
    EXPECT_EQ(copy->parent(), content);
    auto* copied = copy->getComponent<RefHolder>();
    EXPECT_EQ(copied->count, 7);
    EXPECT_EQ(copied->target.get(), copy->find("Image"));
    EXPECT_EQ(copied->recorder.get(), copy->find("objectItem")->getComponent<Recorder>());
    EXPECT_EQ(copied->cells[0].get(), copy->find("Image"));
    EXPECT_EQ(copied->cells[1].get(), outside) << "references out of the copy stay";
    EXPECT_EQ(copied->runtimeOnly, 0) << "only table fields are copied";
    // find() takes a path with slashes and also reaches inactive objects.
    EXPECT_FALSE(copy->find("Image/bottom")->activeSelf());

    // The template itself is a prefab: no lifecycle calls for it.
    EXPECT_FALSE(original->isLive());
    std::vector<std::string> journal = takeJournal();
    EXPECT_EQ(journal, (std::vector<std::string>{"cell.awake", "cell.onEnable"}));
}

TEST_F(InstantiateTest, CopyingAComponentGivesTheCopysCounterpart)
{
    GameObject* original = engine_->world().prefab("test_core_cell");
    // Copying a component copies the whole object it sits on and returns the matching component of
    // the new object.
    auto* copied = GameObject::instantiate(*original->getComponent<RefHolder>());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->gameObject().name(), "Cell(Clone)");
    EXPECT_NE(&copied->gameObject(), original);
}

TEST_F(InstantiateTest, DestroyingTheTargetEmptiesReferencesToIt)
{
    GameObject* original = engine_->world().prefab("test_core_cell");
    GameObject* copy = GameObject::instantiate(*original);
    auto* copied = copy->getComponent<RefHolder>();
    // The object is only deleted at the end of the frame, so a step is needed before the checks.
    // The recorder sits on another branch of the copy and keeps its reference.
    engine::Object::destroy(copy->find("Image"));
    step();
    EXPECT_FALSE(copied->target);
    EXPECT_EQ(copy->find("Image"), nullptr);
    EXPECT_TRUE(copied->recorder);
}

TEST_F(InstantiateTest, AStripOfCopiesUnderOneParent)
{
    GameObject* original = engine_->world().prefab("test_core_cell");
    GameObject* content = GameObject::create("content");
    for (int i = 0; i < 157; ++i) {
        GameObject* cell = GameObject::instantiate(*original, content);
        // The index becomes the name, so a path can pick out one cell: "42/Image" lies in the copy
        // made when i was 42. The last cell is 156, at x = 15600.
        cell->setName(std::to_string(i));
        cell->transform().setLocalPosition({i * 100.0f, -420.0f, 0.0f});
    }
    ASSERT_EQ(content->childCount(), 157u);
    EXPECT_EQ(content->child(156)->name(), "156");
    EXPECT_EQ(content->find("42/Image/bottom/gunName")->root(), content);
    // A late copy must still point to its own Image and not to that of the template or an earlier
    // cell.
    auto* last = content->child(156)->getComponent<RefHolder>();
    EXPECT_EQ(last->target.get(), content->child(156)->find("Image"));
}
