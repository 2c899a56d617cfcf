/*
 * Plays the save file demonstration through its interface and checks the result in the rows on
 * screen, in the log and in the files. SetUp copies the scene into the test's content folder and
 * loads it; type and press then act on active objects under Canvas, and rows reads the lists back.
 * Two tests also reach through SaveFileManager::instance to inspect or drop the open file. The
 * last test needs no scene.
 */
#include "engine/ui/UiTest.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "store/SaveFile.h"
#include "store/demo/SaveFileManager.h"
#include "store/demo/SimpleTestObject.h"
#include "store/demo/StoreDemoComponents.h"

using engine::GameObject;
using Orlindel::Tallybook::SaveFile;
using Orlindel::Tallybook::SaveFileManager;

namespace {
// A value that is stored as a JSON object, used to fill a file that the demonstration, which
// expects texts, cannot list.
struct GameRecord {
    int count = 3;
};
} // namespace

template <>
struct Orlindel::Tallybook::SaveValue<GameRecord> {
    // The nested braces make an object, {"count":3} for the default record, and not an array.
    static nlohmann::ordered_json toJson(const GameRecord& r) { return {{"count", r.count}}; }
    static GameRecord fromJson(const nlohmann::ordered_json& j) { return {j.at("count").get<int>()}; }
};

// The demonstration scene, driven by typing into its fields and clicking its
// buttons by path, over the test's own data folder.
class SaveFileManagerTest : public UiTest {
protected:
    // The component types are registered and the scene file is in place before loadScene needs
    // them. Clearing the log last makes later error counts cover the test's own actions alone.
    void SetUp() override
    {
        UiTest::SetUp();
        Orlindel::Tallybook::StoreDemoComponents::registerComponents(engine::ComponentRegistry::instance());
        const auto scenes = content_->resources().parent_path() / "scenes";
        std::filesystem::create_directories(scenes);
        std::filesystem::copy_file(std::filesystem::path(CASEROLL_CONTENT_DIR) / "scenes/SaveFileDemo.json",
                                   scenes / "SaveFileDemo.json");
        ASSERT_TRUE(engine::SceneManager::loadScene("SaveFileDemo"));
        step();
        log_->clear();
    }

    // A missing field ends this helper only; the calling test carries on after the recorded
    // failure. The field must be active, so names are typed while RightBlock is showing.
    void type(const std::string& field, const std::string& text)
    {
        GameObject* object = GameObject::findActive("Canvas/" + field);
        ASSERT_NE(object, nullptr) << field;
        object->getComponent<engine::InputField>()->typeText(text);
    }

    void press(const std::string& button)
    {
        ASSERT_TRUE(engine::EventSystem::click("Canvas/" + button)) << button;
        step(2); // the click, then the removal of the rows it replaced
    }

    // The texts at `path` of the rows under `panel`, sorted.
    std::vector<std::string> rows(const std::string& panel, const std::string& path)
    {
        std::vector<std::string> texts;
        GameObject* list = GameObject::findActive("Canvas/" + panel);
        // An inactive or missing panel gives the same empty result as a panel without rows.
        if (!list)
            return texts;
        for (GameObject* row : list->children())
            texts.push_back(row->find(path)->getComponent<engine::Text>()->text);
        // Sorting makes the comparison independent of the order of the children. It also means
        // that values do not line up with their keys.
        std::sort(texts.begin(), texts.end());
        return texts;
    }

    using Names = std::vector<std::string>;
};

TEST_F(SaveFileManagerTest, CreatesListsEditsAndDeletesSaveFiles)
{
    ASSERT_TRUE(SaveFileManager::instance);
    EXPECT_TRUE(rows("RightBlock/FileList", "Background/Text").empty());

    // The repeated "alpha" must neither add a second row nor, as the error count at the end of the
    // test shows, log an error.
    for (const char* name : {"alpha", "beta", "alpha"}) {
        type("RightBlock/NameField", name);
        press("RightBlock/CreateButton");
    }
    EXPECT_EQ(rows("RightBlock/FileList", "Background/Text"), (Names{"alpha", "beta"}));

    type("RightBlock/NameField", "alpha");
    press("RightBlock/OpenButton");
    // Opening a file hides the file list block, which is why the file must be closed before
    // another name can be typed there.
    EXPECT_EQ(GameObject::findActive("Canvas/RightBlock"), nullptr);
    EXPECT_EQ(GameObject::findActive("Canvas/LeftBlock/Title")->getComponent<engine::Text>()->text, "alpha");
    type("KeyField", "k1");
    type("ValueField", "hello \"world\"");
    press("LeftBlock/AddButton");
    type("KeyField", "k2");
    type("ValueField", "Привіт");
    press("LeftBlock/AddButton");
    EXPECT_EQ(rows("LeftBlock/ContentList", "Key/Text"), (Names{"k1", "k2"}));
    // The store keeps texts as ASCII: the screen shows what it reads back.
    EXPECT_EQ(rows("LeftBlock/ContentList", "Value/Text"), (Names{"??????", "hello \"world\""}));
    EXPECT_EQ(SaveFileManager::instance->saveFile->Get<std::string>("k1"), "hello \"world\"");

    type("KeyField", "k1");
    press("LeftBlock/DeleteKeyButton");
    EXPECT_EQ(rows("LeftBlock/ContentList", "Key/Text"), (Names{"k2"}));
    press("LeftBlock/CloseButton");
    // Closing leaves the SaveFile object in place, so it can still be asked whether it is open.
    EXPECT_FALSE(SaveFileManager::instance->saveFile->IsOpen());
    EXPECT_NE(GameObject::findActive("Canvas/RightBlock"), nullptr);

    type("RightBlock/NameField", "beta");
    press("RightBlock/DeleteFileButton");
    EXPECT_EQ(rows("RightBlock/FileList", "Background/Text"), (Names{"alpha"}));
    EXPECT_EQ(log_->count(engine::LogLevel::Error), 0u);

    // The pair keeps what was added after a reopen.
    SaveFile reopened("alpha");
    // A second SaveFile reads the pair afresh: k2 is there and the deletion of k1 has lasted too.
    EXPECT_EQ(reopened.GetKeys(), std::optional<Names>(Names{"k2"}));
}

TEST_F(SaveFileManagerTest, UnsafeNamesAreRefusedAndNothingLeavesTheDataFolder)
{
    for (const char* name : {"../escape", "", "a/b", "..", "bad\\name"}) {
        // Cleared for each name, so that every one has to produce an error of its own.
        log_->clear();
        type("RightBlock/NameField", name);
        press("RightBlock/CreateButton");
        EXPECT_GE(log_->count(engine::LogLevel::Error), 1u) << name;
    }
    EXPECT_TRUE(rows("RightBlock/FileList", "Background/Text").empty());
    // "../escape" taken literally from the data folder would end up beside it, in the parent
    // folder.
    EXPECT_FALSE(std::filesystem::exists(content_->dataPath().parent_path() / "escape.save"));

    type("RightBlock/NameField", "../escape");
    press("RightBlock/DeleteFileButton");
    // The loop last cleared the log before "bad\name", so the "escape" found here comes from the
    // delete and not from the earlier attempt to create.
    EXPECT_TRUE(log_->hasFragment(engine::LogLevel::Error, "escape"));
}

TEST_F(SaveFileManagerTest, AFileOfGameRecordsCannotBeListedAsTexts)
{
    {
        // The inner block ends this object's life before the demonstration opens the same file.
        SaveFile records("inventory");
        records.Set("1gift_case", GameRecord{});
    }
    type("RightBlock/NameField", "inventory");
    press("RightBlock/OpenButton");
    EXPECT_TRUE(log_->hasFragment(engine::LogLevel::Error, "type_error"));
    EXPECT_TRUE(rows("LeftBlock/ContentList", "Key/Text").empty());

    // Actions that need an open file are refused once it is closed.
    press("LeftBlock/CloseButton");
    // With the pointer itself gone, Add has to report the missing file instead of using it. It is
    // called directly, without going through the fields and the button.
    SaveFileManager::instance->saveFile.reset();
    SaveFileManager::instance->Add("k", "v");
    EXPECT_TRUE(log_->hasFragment(engine::LogLevel::Error, "no save file is open"));
}

TEST(SimpleTestObjectTest, KeepsItsPrivateText)
{
    EXPECT_EQ(Orlindel::Tallybook::SimpleTestObject().getPrivateString(), "private");
    EXPECT_EQ(Orlindel::Tallybook::SimpleTestObject("given").getPrivateString(), "given");
}
