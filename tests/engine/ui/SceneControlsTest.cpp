/*
 * Loads a scene with a button, a toggle and a text field from its data file and operates them by
 * object path. The fixture copies the scene into the test's content folder, loads it and runs one
 * frame. The test then taps, clicks and types, and reads the results through the components found
 * at those paths.
 */
#include "UiTest.h"

#include "engine/core/Clickable.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TextInput.h"
#include "engine/core/TextSource.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace {

class ClickCounter : public engine::Component {
public:
    int count = 0;
    // The scene's button calls this method by name, so it has to be registered.
    static void describe(engine::ComponentType::Builder<ClickCounter>& type) { type.method("Count", &ClickCounter::Count); }
    void Count() { ++count; }
};

} // namespace

// The toolkit's types loaded from scene data, driven by object paths the
// way the scenario runner drives them.
class SceneControlsTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // Must come before loadScene(), since the scene's panel holds this component.
        engine::ComponentRegistry::instance().add<ClickCounter>("ClickCounter");
        const auto scenes = content_->resources().parent_path() / "scenes";
        std::filesystem::create_directories(scenes);
        // Without options, copy_file throws if the target exists, so the content folder must not
        // hold this scene yet.
        std::filesystem::copy_file(std::filesystem::path(CASEROLL_CONTENT_DIR) / "test/ui/scenes/ui_controls.json",
                                   scenes / "ui_controls.json");
        // A failure here also keeps the test body from running, so it never works on a scene that
        // did not load.
        ASSERT_TRUE(engine::SceneManager::loadScene("ui_controls"));
        step();
    }

    template <class T>
    T* at(const std::string& path)
    {
        // Finds active objects only. If there is none, the failure is recorded with the path and
        // null is returned, but the test goes on.
        engine::GameObject* object = engine::GameObject::findActive(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? object->getComponent<T>() : nullptr;
    }
};

TEST_F(SceneControlsTest, SceneBoundButtonsTogglesAndFieldsWorkByPath)
{
    // Checked first, so that problems in loading show up before any input can add messages of its
    // own.
    EXPECT_EQ(log_->count(engine::LogLevel::Warning) + log_->count(engine::LogLevel::Error), 0u);
    auto* counter = at<ClickCounter>("Canvas/Panel");
    ASSERT_NE(counter, nullptr);

    // The scaled canvas puts the button where the player sees it.
    const engine::Rect button = engine::RectTransform::of(*engine::GameObject::findActive("Canvas/Panel/OkButton")).worldRect();
    EXPECT_EQ(button, (engine::Rect{195, 600, 150, 60}));
    EXPECT_TRUE(engine::EventSystem::click("Canvas/Panel/OkButton"));
    step();
    EXPECT_EQ(counter->count, 1);
    // Clicking through the core interface acts at once, while the tap above needed a frame before
    // it counted.
    at<engine::Clickable>("Canvas/Panel/OkButton")->click();
    EXPECT_EQ(counter->count, 2);

    EXPECT_EQ(at<engine::TextSource>("Canvas/Panel/OkButton/Label")->displayedText(), "Rare");

    auto* toggle = at<engine::Toggle>("Canvas/Panel/Sound");
    // The checkmark is active while the toggle is on. Once it is off, the same lookup finds
    // nothing, because hidden objects are skipped.
    EXPECT_TRUE(engine::GameObject::findActive("Canvas/Panel/Sound/Checkmark"));
    engine::EventSystem::click("Canvas/Panel/Sound");
    step();
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(engine::GameObject::findActive("Canvas/Panel/Sound/Checkmark"), nullptr);

    at<engine::TextInput>("Canvas/Panel/NameField")->typeText("save_file_with_a_long_name");
    // The field keeps the first 12 characters of the typed text, and its child label shows the
    // same shortened text.
    EXPECT_EQ(at<engine::TextSource>("Canvas/Panel/NameField")->displayedText(), "save_file_wi");
    EXPECT_EQ(at<engine::TextSource>("Canvas/Panel/NameField/Text")->displayedText(), "save_file_wi");
}
