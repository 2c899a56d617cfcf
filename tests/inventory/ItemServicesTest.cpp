/*
 * Checks that startUp() builds the catalog, sticker, pattern, price and skin services from content
 * files, and that a second call keeps what the first one made. The inventory store is not part of
 * it and opens on first use.
 */
#include "engine/services/LogCapture.h"
#include "inventory/ItemServices.h"
#include "inventory/MainMenuRecyclerGrid.h"
#include "items/InventoryItemsController.h"
#include "items/PatternController.h"
#include "items/SellItem.h"
#include "items/SkinsController.h"
#include "items/StickersController.h"
#include "support/TestContent.h"

#include <gtest/gtest.h>

TEST(ItemServicesStart, CreatesTheLongLivedServicesOnce)
{
    TestContent content;
    engine::LogCapture log;
    content.write("resources/InventoryItems.json",
                  R"([{"Key":"akr","SkinName":"Worm","Price":"1.5f","Collection":"origin","Rarity":"unc"},)"
                  R"({"Key":"box","SkinName":"origin","Price":"0","Collection":"origin","Rarity":"c"}])");
    content.write("streaming/stickers.json", R"({"shine":[{"type":"paper","rarity":"r","name":"Dot",)"
                                              R"("inventoryIndex":0,"appliedIndex":0,"price":0.4}]})");
    // These services are static, so leftovers of an earlier test would hide whether startUp()
    // loaded anything.
    InventoryItemsController::resetForTests();
    SellItem::resetForTests();
    SkinsController::resetForTests();

    ItemServices::startUp();
    InventoryItemsController* catalog = InventoryItemsController::Instance();
    ASSERT_NE(catalog, nullptr);
    EXPECT_EQ(catalog->InventoryItems().size(), 2u);
    ASSERT_NE(StickersController::Instance(), nullptr);
    EXPECT_EQ(StickersController::Instance()->SkinsDictionary.at("shine").size(), 1u);
    EXPECT_NE(PatternController::Instance(), nullptr);
    EXPECT_EQ(SellItem::items().size(), 2u);
    // Both catalog rows get a price entry, but one of them alone becomes a skin.
    EXPECT_EQ(SkinsController::items().size(), 1u);

    ItemServices::startUp();
    // The same pointer shows that the second call built no new catalog.
    EXPECT_EQ(InventoryItemsController::Instance(), catalog);
    EXPECT_EQ(log.lines(engine::LogLevel::Info).size(), 1u) << "the catalog loads once";

    EXPECT_EQ(MainMenuRecyclerGrid::database, nullptr) << "the handle is still made on first need";
    Orlindel::Tallybook::SaveFile& database = MainMenuRecyclerGrid::getDatabase();
    // Both namespaces have to refer to one handle, or two parts of the program would write the
    // same inventory separately.
    EXPECT_EQ(handover::MainMenuRecyclerGrid::database.get(), &database);
    // Dropped before content is destroyed, and the services are reset so that later tests start
    // without them.
    MainMenuRecyclerGrid::database.reset();
    InventoryItemsController::resetForTests();
    SellItem::resetForTests();
    SkinsController::resetForTests();
}
