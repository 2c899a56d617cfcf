/*
 * Drives the rigged game for scene tests: load a scene, step frames, tap, then look objects up by
 * path. The lookups share find, which records a failure and returns null, so a test can go on to
 * its next check.
 */
#include "support/GameSceneTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/services/Preferences.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "handover/MainMenuRecyclerGrid.h"

GameSceneTest::~GameSceneTest()
{
    // This body runs before the members are destroyed, so both are closed while the rig's data
    // folder is still there.
    handover::MainMenuRecyclerGrid::database.reset();
    engine::Preferences::instance().close();
}

void GameSceneTest::load(const std::string& name)
{
    ASSERT_TRUE(engine::SceneManager::loadScene(name)) << name;
    step(3);
}

void GameSceneTest::step(int frames, float deltaTime)
{
    // The three default frames after a load advance the game by 0.3 s.
    for (int i = 0; i < frames; ++i)
        rig.engine().step(deltaTime);
}

void GameSceneTest::tap(const std::string& path)
{
    ASSERT_TRUE(engine::EventSystem::click(path)) << path;
    step(2);
}

engine::GameObject* GameSceneTest::find(const std::string& path)
{
    engine::Scene* scene = engine::SceneManager::activeScene();
    engine::GameObject* object = scene ? scene->find(path) : nullptr;
    EXPECT_NE(object, nullptr) << path;
    return object;
}

std::string GameSceneTest::textAt(const std::string& path)
{
    engine::GameObject* object = find(path);
    auto* text = object ? object->getComponent<engine::Text>() : nullptr;
    // The marker makes a failed text comparison name the path it was about.
    return text ? text->text : "<no text at " + path + ">";
}

bool GameSceneTest::active(const std::string& path)
{
    engine::GameObject* object = find(path);
    return object && object->activeInHierarchy();
}

void GameSceneTest::expectNoErrors()
{
    for (const std::string& line : log.lines(engine::LogLevel::Error))
        ADD_FAILURE() << line;
}

engine::Preferences& GameSceneTest::prefs()
{
    return engine::Preferences::instance();
}
