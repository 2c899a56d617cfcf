/*
 * Checks how local and world placement relate and what changing a parent does to placement, order
 * and activity. The fixture builds a parent that is moved, turned and scaled at once, so a mistake
 * in the order of these steps would show in the child's world position. Expected vectors are
 * compared with a tolerance because the turn brings in rounding.
 */
#include "EngineTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scene.h"

#include <gmock/gmock.h>
#include <glm/gtc/epsilon.hpp>

using engine::GameObject;
using ::testing::ElementsAre;

namespace {
// True only when each of the three components differs by less than 0.0001.
bool near(const glm::vec3& a, const glm::vec3& b)
{
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}
} // namespace

class TransformTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        loadScene("test_core_empty");
        parent_ = GameObject::create("parent");
        parent_->transform().setLocalPosition({10, 0, 0});
        parent_->transform().setLocalEulerAngles({0, 0, 90});
        parent_->transform().setLocalScale({2, 2, 2});
        child_ = GameObject::create("child", parent_);
        child_->transform().setLocalPosition({1, 0, 0});
    }
    GameObject* parent_ = nullptr;
    GameObject* child_ = nullptr;
};

// The child's local (1, 0, 0) is scaled to (2, 0, 0), turned by 90 degrees about z to (0, 2, 0)
// and moved to (10, 2, 0). Setting the world position runs this backwards: (0, 4, 0) from the
// parent, turned back to (4, 0, 0), halved to (2, 0, 0).
TEST_F(TransformTest, WorldPlacementFollowsTheParents)
{
    EXPECT_TRUE(near(child_->transform().position(), {10, 2, 0}));
    child_->transform().setPosition({10, 4, 0});
    EXPECT_TRUE(near(child_->transform().localPosition(), {2, 0, 0}));
    EXPECT_TRUE(near(child_->transform().lossyScale(), {2, 2, 2}));
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPlacement)
{
    GameObject* other = GameObject::create("other");
    // With true the world placement is kept. The new parent is untransformed, so the old parent's
    // scale of 2 ends up in the child's local scale.
    child_->setParent(other, true);
    EXPECT_TRUE(near(child_->transform().position(), {10, 2, 0}));
    EXPECT_TRUE(near(child_->transform().localScale(), {2, 2, 2}));
    // With false the local values are kept as they are, so (10, 2, 0) now counts from the turned
    // and scaled parent and the child moves in the world.
    child_->setParent(parent_, false);
    EXPECT_TRUE(near(child_->transform().localPosition(), {10, 2, 0}));
    EXPECT_EQ(parent_->child(0), child_);
    child_->setParent(nullptr);
    EXPECT_EQ(child_->parent(), nullptr);
    EXPECT_EQ(child_->scene(), engine::SceneManager::activeScene());
}

// Accepting this would make a cycle, with each object being the other's ancestor. The call logs an
// error and leaves both parents as they were.
TEST_F(TransformTest, ParentingIntoTheOwnSubtreeIsRefused)
{
    child_->transform();
    parent_->setParent(child_);
    EXPECT_EQ(parent_->parent(), nullptr);
    EXPECT_EQ(child_->parent(), parent_);
    EXPECT_TRUE(log_->hasFragment(engine::LogLevel::Error, "setParent: parent/child is inside parent"));
}

TEST_F(TransformTest, MovingUnderAnInactiveParentDisablesAndSiblingOrderCanChange)
{
    GameObject* recorded = makeRecorded("moved");
    parent_->setActive(false);
    takeJournal();
    // The object's own active flag is untouched; it is the inactive parent that disables it, with
    // one onDisable. It joins as the last child, behind the existing one, until setAsFirstSibling
    // swaps them.
    recorded->setParent(parent_);
    EXPECT_THAT(takeJournal(), ElementsAre("moved.onDisable"));
    recorded->setAsFirstSibling();
    EXPECT_EQ(parent_->child(0), recorded);
    EXPECT_EQ(recorded->siblingIndex(), 0u);
    EXPECT_EQ(child_->siblingIndex(), 1u);
    EXPECT_EQ(recorded->path(), "parent/moved");
}
