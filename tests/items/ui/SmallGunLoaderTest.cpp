/*
 * Checks that adding a loader component fills a static sprite map at once, without a frame being
 * run, and that later loaders leave the existing map in place.
 */
#include "support/ScreensTest.h"

#include "engine/core/GameObject.h"
#include "items/ui/SmallGunLoader.h"

using SmallGunLoaderTest = ScreensTest;

TEST_F(SmallGunLoaderTest, TheFirstLoaderFillsTheMapOnceForTheWholeRun)
{
    // Both statics are forced to the opposite of what is expected afterwards, so the checks cannot
    // pass on leftovers.
    SmallGunLoader::spriteHashMap.reset();
    SmallGunLoader::loaded = true;
    engine::GameObject::create("Loader")->addComponent<SmallGunLoader>();
    ASSERT_TRUE(SmallGunLoader::spriteHashMap);
    EXPECT_FALSE(SmallGunLoader::loaded);
    const SmallGunLoader::SpriteMap& map = *SmallGunLoader::spriteHashMap;
    EXPECT_EQ(map.size(), 41u);
    // Keys as written, spaces included, each with the sprites of its sheet.
    ASSERT_TRUE(map.count("desert eagle"));
    EXPECT_FALSE(map.at("desert eagle").empty());
    EXPECT_FALSE(map.at("tec-9").empty());

    const SmallGunLoader::SpriteMap* first = SmallGunLoader::spriteHashMap.get();
    engine::GameObject::create("Loader again")->addComponent<SmallGunLoader>();
    // The same address means that the map was not built again.
    EXPECT_EQ(SmallGunLoader::spriteHashMap.get(), first);
    SmallGunLoader::spriteHashMap.reset();
}
