#pragma once

#include "engine/services/Log.h"
#include "engine/services/LogCapture.h"
#include "engine/services/RandomSource.h"
#include "items/InventoryItem.h"
#include "items/InventoryItemsController.h"
#include "items/SellItem.h"
#include "items/SkinsController.h"
#include "support/TestContent.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>

// Readable test failures: an item prints as its XML text.
inline void PrintTo(const InventoryItem& item, std::ostream* out) { *out << item.SerializeToString(item); }

// A test with its own content folder and a fresh process catalog loaded from
// the rows it writes. Rows are {Key, SkinName, Price, Collection, Rarity}.
class CatalogFixture : public ::testing::Test {
protected:
    struct Row {
        std::string key, skin, price, collection, rarity;
    };

    CatalogFixture() { engine::Log::setEchoToStderr(false); }
    ~CatalogFixture() override
    {
        resetCatalog();
        engine::RandomSource::system().seed(1);
        engine::Log::setEchoToStderr(true);
    }

    static std::string catalogText(std::initializer_list<Row> rows)
    {
        std::string text = "[";
        for (const Row& row : rows) {
            if (text.size() > 1)
                text += ",";
            text += R"({"Key":")" + row.key + R"(","SkinName":")" + row.skin + R"(","Price":")" + row.price +
                    R"(","Collection":")" + row.collection + R"(","Rarity":")" + row.rarity + R"("})";
        }
        return text + "]";
    }

    // Writes the catalog text and (re)loads the process catalog and its lists.
    InventoryItemsController& loadCatalogText(const std::string& text)
    {
        resetCatalog();
        content.write("resources/InventoryItems.json", text);
        return InventoryItemsController::startUp();
    }
    InventoryItemsController& loadCatalog(std::initializer_list<Row> rows) { return loadCatalogText(catalogText(rows)); }

    static void resetCatalog()
    {
        InventoryItemsController::resetForTests();
        SellItem::resetForTests();
        SkinsController::resetForTests();
    }

    TestContent content;
    engine::LogCapture log;
};
