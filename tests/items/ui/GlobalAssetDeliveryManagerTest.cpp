/*
 * Follows gun sprites from a weapon and skin name to a sprite out of a downloaded bundle. Adding
 * the service component starts a load on the current asset pack service; the fake holds it pending
 * until finish() supplies the sprite names, the folder and an error, and step() then lets the
 * service react. So the fake must be installed, and its downloaded flag set, before makeService().
 * The last test leaves the fake aside and runs the folder-backed pack service by hand.
 */
#include "support/ScreensTest.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/services/AssetPackBundle.h"
#include "engine/services/AssetPackFake.h"
#include "engine/services/AssetPackFolder.h"
#include "engine/services/AssetPackService.h"
#include "items/ui/GlobalAssetDeliveryManager.h"

#include <filesystem>
#include <fstream>

TEST(GlobalAssetDeliveryManagerNames, AssetNamesAndTheBlacklist)
{
    // Names are joined with spaces and hyphens dropped and the skin's letter case kept, while
    // "desert eagle" shortens to "deagle". The result has to match the sprite's name in the
    // bundle.
    EXPECT_EQ(GlobalAssetDeliveryManager::assetName("desert eagle", "Violet Flame"), "deagleVioletFlame");
    EXPECT_EQ(GlobalAssetDeliveryManager::assetName("akimbo uzi", "skull"), "akimbouziskull");
    EXPECT_EQ(GlobalAssetDeliveryManager::assetName("tec-9", "tie dye"), "tec9tiedye");
    // The catalog writes "g22" / "Flock": the blacklist ignores letter case.
    for (const char* name : {"g22flock", "g22Flock", "m4Flock", "uspGhosts"})
        EXPECT_TRUE(GlobalAssetDeliveryManager::isBlacklisted(name)) << name;
    EXPECT_FALSE(GlobalAssetDeliveryManager::isBlacklisted("akrWorm"));
}

// The service on a fake asset pack, with a one-sprite bundle folder.
class GlobalAssetDeliveryManagerTest : public ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        fake = std::make_shared<engine::AssetPackFake>();
        engine::AssetPackService::setCurrent(fake);
        folder = dataDir_ / "bundle";
        std::filesystem::create_directories(folder);
        // The picture's content is irrelevant; its file name is what counts, being the asset name
        // of "tec-9" with "tie dye".
        std::filesystem::copy_file(std::filesystem::path(CASEROLL_GENERATED_CONTENT_DIR) / "resources" / "case_bottom.png",
                                   folder / "tec9tiedye.png", std::filesystem::copy_options::overwrite_existing);
    }
    void TearDown() override
    {
        // The current service is static, so the fake is withdrawn here to keep it from reaching
        // the next test.
        engine::AssetPackService::setCurrent(nullptr);
        ScreensTest::TearDown();
    }

    GlobalAssetDeliveryManager* makeService(const std::string& name)
    {
        return engine::GameObject::create(name)->addComponent<GlobalAssetDeliveryManager>();
    }

    std::shared_ptr<engine::AssetPackFake> fake;
    std::filesystem::path folder;
};

TEST_F(GlobalAssetDeliveryManagerTest, FreshDownloadAnswersOnlyAfterTheUnpackDelay)
{
    GlobalAssetDeliveryManager* service = makeService("Delivery");
    // The load is already pending without a single step, so it starts as the component is added.
    ASSERT_EQ(fake->pending().size(), 1u);
    EXPECT_EQ(service->getGunSprite("tec-9", "tie dye"), nullptr) << "nothing before the bundle is there";
    fake->finish({"tec9tiedye"}, folder.string());
    step(10); // one second of the unpack delay
    EXPECT_EQ(service->getGunSprite("tec-9", "tie dye"), nullptr) << "downloaded but still unpacking";
    // Together with the ten steps above this makes 55, or 5.5 seconds at ten steps a second, so
    // the unpack delay ends somewhere between 1 and 5.5 seconds.
    step(45);
    ASSERT_NE(service->getGunSprite("tec-9", "tie dye"), nullptr);
    EXPECT_EQ(service->getGunSprite("tec-9", "tie dye")->name(), "tec9tiedye");
    EXPECT_EQ(service->getGunSprite("akr", "Worm"), nullptr) << "a name the bundle lacks";

    // A second copy (its scene loaded again) removes itself.
    engine::GameObject* copy = engine::GameObject::create("Delivery again");
    copy->addComponent<GlobalAssetDeliveryManager>();
    // Gives the duplicate a frame to remove itself; Instance must still be the first service, with
    // its loaded bundle.
    step();
    EXPECT_EQ(GlobalAssetDeliveryManager::Instance.get(), service);
    EXPECT_TRUE(fake->pending().empty()) << "the copy starts no load";
    EXPECT_NE(GlobalAssetDeliveryManager::gunSpriteOrNull("tec-9", "tie dye"), nullptr);
}

TEST_F(GlobalAssetDeliveryManagerTest, CachedPackLoadsAtOnceAndFailuresStayAbsent)
{
    fake->downloaded = true;
    GlobalAssetDeliveryManager* service = makeService("Delivery");
    fake->finish({"tec9tiedye"}, folder.string());
    // Two steps are far fewer than the ten that were not enough after a fresh download, so a
    // sprite here shows that the delay was skipped.
    step(2);
    EXPECT_NE(service->getGunSprite("tec-9", "tie dye"), nullptr) << "no unpack delay from the cache";
}

TEST_F(GlobalAssetDeliveryManagerTest, CacheErrorIsLoggedAndDownloadErrorIsSilent)
{
    fake->downloaded = true;
    makeService("Delivery");
    fake->finish({}, folder.string(), engine::AssetPackError::PackNotFound);
    step(2);
    // The Ukrainian text means "Error loading from cache". It appears because the pack was marked
    // as downloaded; the same kind of failure on a fresh download leaves the error log empty, as
    // the next test checks.
    EXPECT_TRUE(log_->has(engine::LogLevel::Error, "Помилка завантаження з кешу: PackNotFound"));
    EXPECT_EQ(GlobalAssetDeliveryManager::gunSpriteOrNull("tec-9", "tie dye"), nullptr);
}

TEST_F(GlobalAssetDeliveryManagerTest, StickersAnswerTheFixedSpriteWithoutABundle)
{
    GlobalAssetDeliveryManager* service = makeService("Delivery");
    fake->finish({}, folder.string(), engine::AssetPackError::NetworkError);
    step(2);
    EXPECT_TRUE(log_->lines(engine::LogLevel::Error).empty()) << "a failed download logs nothing";
    EXPECT_EQ(service->getGunSprite("tec-9", "tie dye"), nullptr);
    // The download has failed, so this sprite cannot come from the bundle, whereas the weapon
    // lookup above finds nothing.
    EXPECT_NE(service->getGunSprite("sticker", ""), nullptr);
}

TEST_F(GlobalAssetDeliveryManagerTest, LocalPackFolderCountsItsFirstRetrievalAsTheDownload)
{
    engine::AssetPackService::setCurrent(nullptr);
    engine::AssetPackFolder packs;
    EXPECT_FALSE(packs.isDownloaded("textures_bundle"));
    auto request = packs.retrieve("textures_bundle");
    EXPECT_FALSE(request->done) << "the pack is copied into the data folder first";
    // Nothing else drives this local service, so the test calls update() itself. The cap turns a
    // copy that does not finish into a failed check below instead of an endless loop.
    for (int frame = 0; frame < 10000 && !request->done; ++frame)
        packs.update();
    ASSERT_TRUE(request->done);
    // Fatal on purpose: the next line dereferences the bundle, which is of use only after a load
    // without error.
    ASSERT_EQ(request->error, engine::AssetPackError::None) << "the generated pack is in a content root";
    EXPECT_GT(request->bundle->spriteCount(), 0u);
    EXPECT_TRUE(packs.isDownloaded("textures_bundle"));
    // A name that climbs out of the folder gets the same PackNotFound as an unknown one, even
    // though textures_bundle is by now downloaded. Both errors are set on return, with no update()
    // needed.
    EXPECT_EQ(packs.retrieve("../textures_bundle")->error, engine::AssetPackError::PackNotFound);
    EXPECT_EQ(packs.retrieve("missing_bundle")->error, engine::AssetPackError::PackNotFound);
}
