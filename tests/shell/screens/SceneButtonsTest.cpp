/*
 * Exercises a scene-loading button, the close buttons of an added scene and of a popup, and the
 * menu's trigger areas. Each test builds its objects with element, attaches the component and runs
 * step before acting on it. A click or pointer press then goes in, and further steps let scene
 * changes and destruction take effect before the result is read. Trigger areas are the exception:
 * their effect is checked right after the event.
 */
#include "ShellTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "shell/screens/CloseButtonHandler.h"
#include "shell/screens/LoadScene.h"
#include "shell/screens/MainMenuOptimizer.h"
#include "shell/screens/UnloadAdditiveScene.h"

namespace {

using SceneButtonsTest = ShellTest;

std::string activeSceneName()
{
    engine::Scene* scene = engine::SceneManager::activeScene();
    return scene ? scene->name() : std::string();
}

TEST_F(SceneButtonsTest, ASceneButtonLoadsItsSceneAloneAndCountsEveryPress)
{
    struct Case {
        const char* scene;
        bool exists;
    };
    const Case cases[] = {{"SaveFileDemo", true}, {"Play", false}};
    int actions = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        engine::GameObject* object = element("Go");
        auto* button = object->addComponent<engine::Button>();
        object->addComponent<LoadScene>()->sceneName = c.scene;
        step();
        button->click();
        // The count runs on across the cases: 1 after SaveFileDemo and 2 after Play, so a press
        // counts even when its scene cannot be loaded.
        EXPECT_EQ(pref("ActionsMaded"), ++actions);
        step();
        if (c.exists)
            EXPECT_EQ(activeSceneName(), c.scene);
        else
            EXPECT_TRUE(log_->hasFragment(engine::LogLevel::Error, c.scene));
    }
}

TEST_F(SceneButtonsTest, TheCloseButtonOfAnAddedSceneUnloadsOnlyThatScene)
{
    ASSERT_TRUE(engine::SceneManager::loadScene("SaveFileDemo"));
    step();
    engine::GameObject* object = element("Back");
    auto* button = object->addComponent<engine::Button>();
    object->addComponent<UnloadAdditiveScene>();
    step();
    button->click();
    step(2);
    ASSERT_EQ(engine::SceneManager::loadedScenes().size(), 1u) << "a lone scene stays loaded";
    EXPECT_EQ(activeSceneName(), "SaveFileDemo");

    // The same button is pressed in both halves. With one scene loaded the press changes nothing;
    // with Loader added it removes Loader and keeps SaveFileDemo.
    ASSERT_TRUE(engine::SceneManager::loadScene("Loader", engine::LoadSceneMode::Additive));
    step();
    ASSERT_EQ(engine::SceneManager::loadedScenes().size(), 2u);
    button->click();
    step(2);
    ASSERT_EQ(engine::SceneManager::loadedScenes().size(), 1u);
    EXPECT_EQ(engine::SceneManager::loadedScenes().front()->name(), "SaveFileDemo");
}

TEST_F(SceneButtonsTest, ThePressDestroysOnlyWhatWasHandedOver)
{
    engine::GameObject* canvas = element("Popup");
    auto* handler = element("Close", canvas)->addComponent<CloseButtonHandler>();
    step();
    // Nothing has been handed over yet, so the press must spare the canvas even though it is the
    // handler's own parent.
    handler->onPointerDown(engine::PointerEventData{});
    step();
    EXPECT_FALSE(canvas->pendingDestroy());

    const engine::ObjectHandle popup(canvas);
    handler->Initialize(popup);
    handler->onPointerDown(engine::PointerEventData{});
    step();
    EXPECT_TRUE(popup.empty());
}

TEST_F(SceneButtonsTest, TriggerAreasShowOrHideTheFirstChildOfWhatEnters)
{
    struct Case {
        const char* area;
        bool shows;
    };
    // The area's name decides, and case matters: "shower" shows the picture, while "Shower" hides
    // it just as "hider" does.
    for (const Case& c : {Case{"shower", true}, Case{"hider", false}, Case{"Shower", false}}) {
        SCOPED_TRACE(c.area);
        auto* area = element(c.area)->addComponent<MainMenuOptimizer>();
        engine::GameObject* item = element("Item");
        engine::GameObject* picture = element("Picture", item);
        // The picture starts in the opposite state, so an area that did nothing would fail the
        // check.
        picture->setActive(!c.shows);
        step();
        area->sendTriggerEnter2D(engine::ObjectHandle(item));
        EXPECT_EQ(picture->activeSelf(), c.shows);
        EXPECT_TRUE(log_->has(engine::LogLevel::Info, c.area));
        engine::GameObject* bare = element("Bare");
        area->sendTriggerEnter2D(engine::ObjectHandle(bare)); // no child: nothing to do
    }
}

} // namespace
