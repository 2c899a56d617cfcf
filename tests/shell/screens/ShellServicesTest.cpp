/*
 * Checks that the advert, review and music services survive scene changes as single instances. The
 * one test goes from the menu to another scene and back, comparing the static instance pointers
 * along the way. A fake ad service is installed before the first load, so that the advert
 * controller initialises against it.
 */
#include "support/GameRig.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/services/AdService.h"
#include "engine/services/FakeAdService.h"
#include "shell/screens/AdvertController.h"
#include "shell/screens/BGSoundScript.h"
#include "shell/screens/ReviewRequestManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The game's long-lived shell services as the main menu places them, inside
// its canvas.
class ShellServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AdvertController::resetStatics();
        ads_ = std::make_shared<engine::FakeAdService>();
        engine::AdService::setCurrent(ads_);
    }
    // The service and the controller's statics are global and would otherwise reach into the next
    // test.
    void TearDown() override
    {
        engine::AdService::setCurrent(nullptr);
        AdvertController::resetStatics();
    }
    // Three frames let the scene change and the first starts happen; the name check then stops a
    // failed load from going unnoticed.
    void load(const std::string& scene)
    {
        engine::SceneManager::loadScene(scene);
        for (int i = 0; i < 3; ++i)
            rig_.engine().step(0.1f);
        ASSERT_EQ(engine::SceneManager::activeScene()->name(), scene);
    }

    GameRig rig_;
    std::shared_ptr<engine::FakeAdService> ads_;
};

TEST_F(ShellServicesTest, TheServicesOutliveTheMenuWithoutKeepingItsCanvas)
{
    load("SampleScene");
    AdvertController* adverts = AdvertController::instance.get();
    ASSERT_NE(adverts, nullptr);
    EXPECT_EQ(ads_->cached, (std::vector<int>{5, 1, 4})) << "the game's ads are initialised and cached";
    EXPECT_EQ(adverts->gameObject().parent(), nullptr) << "the services left the menu canvas";
    ASSERT_NE(ReviewRequestManager::current.get(), nullptr);
    ASSERT_NE(BGSoundScript::instance.get(), nullptr);

    // Leaving the menu destroys its canvas, so the services survive only because they moved out
    // from under it.
    load("test_core_basic");
    EXPECT_EQ(engine::GameObject::findActive("MainMenuCanvas"), nullptr) << "the menu is gone with its scene";
    EXPECT_EQ(AdvertController::instance.get(), adverts);
    EXPECT_NE(ReviewRequestManager::current.get(), nullptr);
    EXPECT_NE(BGSoundScript::instance.get(), nullptr);

    // Returning creates a second set of services, which must give way to the first.
    load("SampleScene");
    EXPECT_EQ(AdvertController::instance.get(), adverts);
    engine::GameObject* container = engine::SceneManager::activeScene()->find("MainMenuCanvas/Panels/ShellServicesContainer/shellServices");
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->childCount(), 0u) << "the menu's second copy of the services removed itself";
}

} // namespace
