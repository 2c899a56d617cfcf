/*
 * Checks which enter and exit callbacks trigger colliders cause, by moving, scaling, disabling and
 * destroying boxes between engine steps. Each box carries a component that appends a line per
 * callback to one static journal, which the tests compare after stepping. The journal outlives a
 * test, so the fixture clears it during set-up.
 */
#include "engine/ui/UiTest.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"

using engine::BoxCollider2D;

namespace {

// Writes "<own name> enter|exit <other name>" and the phase it ran in.
class TriggerLog : public engine::Component {
public:
    static inline std::vector<std::string> journal;

protected:
    void onTriggerEnter2D(const engine::ObjectHandle& other) override { record("enter", other); }
    void onTriggerExit2D(const engine::ObjectHandle& other) override { record("exit", other); }

private:
    void record(const char* what, const engine::ObjectHandle& other)
    {
        // An empty handle is written as "-", so an exit whose partner can no longer be resolved
        // would still leave a line.
        journal.push_back(gameObject().name() + " " + what + " " + (other ? other->name() : "-") + " " +
                          engine::Engine::current().phase());
    }
};

} // namespace

class TriggerTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        engine::ComponentRegistry::instance().add<TriggerLog>("TriggerLog");
        TriggerLog::journal.clear();
    }

    engine::GameObject* makeBox(const std::string& name, glm::vec2 position, glm::vec2 size, bool trigger)
    {
        auto* object = engine::GameObject::create(name);
        object->transform().setLocalPosition({position, 0});
        auto* box = object->addComponent<BoxCollider2D>();
        box->size = size;
        box->isTrigger = trigger;
        object->addComponent<TriggerLog>();
        return object;
    }
};

TEST_F(TriggerTest, EnterAndExitNameTheOtherObjectInTheFixedStep)
{
    makeBox("Marker", {0, 0}, {10, 100}, true);
    // Cell covers x -60 to -40 and Wall -62.5 to -57.5, so these two overlap without a trigger,
    // while Marker's -5 to 5 stays clear of both.
    auto* cell = makeBox("Cell", {-50, 0}, {20, 20}, false);
    makeBox("Far", {500, 0}, {20, 20}, false);
    makeBox("Wall", {-60, 0}, {5, 5}, false);
    step();
    EXPECT_TRUE(TriggerLog::journal.empty()) << "two plain colliders never report";

    cell->transform().setLocalPosition({0, 0, 0});
    step();
    EXPECT_EQ(TriggerLog::journal,
              (std::vector<std::string>{"Marker enter Cell fixedStep", "Cell enter Marker fixedStep"}));
    step(3);
    EXPECT_EQ(TriggerLog::journal.size(), 2u);

    // The cell is scaled so that it still overlaps from afar.
    cell->transform().setLocalPosition({40, 0, 0});
    // Four times 20 is 80 wide, so at x 40 the cell covers 0 to 80 and meets Marker's -5 to 5.
    // Back at scale 1 it covers 30 to 50 and the contact ends.
    cell->transform().setLocalScale({4, 1, 1});
    step();
    EXPECT_EQ(TriggerLog::journal.size(), 2u);
    cell->transform().setLocalScale({1, 1, 1});
    step();
    ASSERT_EQ(TriggerLog::journal.size(), 4u);
    EXPECT_EQ(TriggerLog::journal[2].rfind("Marker exit Cell", 0), 0u);
    EXPECT_EQ(TriggerLog::journal[3].rfind("Cell exit Marker", 0), 0u);
}

TEST_F(TriggerTest, ADisappearingColliderEndsTheContactForTheOtherSide)
{
    makeBox("Marker", {0, 0}, {10, 100}, true);
    auto* cell = makeBox("Cell", {0, 0}, {20, 20}, false);
    auto* other = makeBox("Other", {0, 10}, {20, 20}, false);
    step();
    // Cell and Other overlap too, but a pair without a trigger is not counted.
    EXPECT_EQ(engine::Physics2D::contactCount(), 2u);
    TriggerLog::journal.clear();

    cell->setActive(false);
    engine::Object::destroy(other);
    step(2);
    EXPECT_EQ(engine::Physics2D::contactCount(), 0u);
    std::vector<std::string> exits;
    for (const std::string& line : TriggerLog::journal)
        exits.push_back(line.substr(0, line.rfind(' ')));
    // The inactive and the destroyed box log no exit of their own, and Marker's handles still
    // yield both names. The phase after the last space was cut off above.
    EXPECT_EQ(exits, (std::vector<std::string>{"Marker exit Cell", "Marker exit Other"}));
}
