/*
 * Tests putting stickers on a weapon and taking them off, in two stages. Taps change only a copy
 * in memory; apply or erase then writes that copy to the save file. The weapon as it was first
 * read is passed along, because apply must find the stored weapon and the sticker unchanged, and
 * otherwise answers Stale. A commit that breaks answers StoreFailed, and in both cases the store
 * keeps what it had.
 */
#include "../items/CatalogFixture.h"

#include "inventory/StickerApplication.h"
#include "items/SaveKeys.h"
#include "items/StickersController.h"
#include "store/FaultFileSystem.h"
#include "store/MemoryFileSystem.h"
#include "store/SaveFile.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

using Orlindel::Tallybook::SaveFile;

namespace {

InventoryItem rifle()
{
    InventoryItem item(true, false, false, std::string("origin"), 3, std::string("r"), std::string("akr"),
                       std::string("genesis"), 11, 11, false);
    // One slot is filled in advance, so taps can hit an empty slot as well as a used one.
    item.sticker2 = "old";
    return item;
}

InventoryItem sticker(int64_t time, const std::string& key)
{
    return InventoryItem(true, false, false, std::string("shine"), 0, std::string("r"), std::string("sticker"), key,
                         time, time, false);
}

std::vector<std::string> slots(const InventoryItem& item) { return item.getItemStickers(); }

} // namespace

// The sticker panel's taps and writes on an inventory in memory behind a
// fault-injecting file layer.
class StickerApplicationTest : public CatalogFixture {
protected:
    StickerApplicationTest()
    {
        // The directory is made before the save file is opened on it.
        files->addDirectory("/data");
        database = std::make_unique<SaveFile>("inventory", "/data", faults);
    }
    void store(const InventoryItem& item) { database->Set(SaveKeys::forItem(item), item); }
    std::optional<InventoryItem> stored(const InventoryItem& item)
    {
        return database->Get<InventoryItem>(SaveKeys::forItem(item));
    }

    // The order of these members matters: the fault layer is built from the memory files, so they
    // must be initialised first.
    std::shared_ptr<Treewright::MemoryFileSystem> files = std::make_shared<Treewright::MemoryFileSystem>();
    std::shared_ptr<Treewright::FaultFileSystem> faults = std::make_shared<Treewright::FaultFileSystem>(files);
    std::unique_ptr<SaveFile> database;
};

TEST_F(StickerApplicationTest, AnApplyTapPlacesExactlyOneSticker)
{
    const InventoryItem gun = rifle();
    struct Case {
        const char* what;
        std::vector<int> taps;
        std::vector<std::string> slots;
    };
    for (const Case& c : {Case{"slot 1 then slot 3", {0, 2}, {"", "old", "new", ""}},
                          Case{"a filled slot is replaced", {1}, {"", "new", "", ""}},
                          Case{"the last slot", {3}, {"", "old", "", "new"}}}) {
        SCOPED_TRACE(c.what);
        InventoryItem copy = gun;
        // Each tap starts from the untouched weapon and not from the last copy. After taps on 0
        // and 2 just the third slot holds "new", because the first placement is dropped with its
        // copy.
        for (int slot : c.taps)
            copy = StickerApplication::applyTap(gun, "new", slot);
        EXPECT_EQ(slots(copy), c.slots);
    }
}

TEST_F(StickerApplicationTest, AnEraseTapTogglesBetweenClearedAndAsStored)
{
    InventoryItem gun = rifle();
    gun.sticker1 = "a";
    gun.sticker3 = "c";
    gun.sticker4 = "d";
    InventoryItem copy = gun;
    // Lives with the caller, since eraseTap reads and changes it to know whether the next tap on a
    // slot clears it or brings it back.
    std::array<bool, 4> wereDeleted{};
    StickerApplication::eraseTap(gun, copy, wereDeleted, 1);
    EXPECT_EQ(slots(copy), (std::vector<std::string>{"a", "", "c", "d"}));
    EXPECT_TRUE(StickersController::checkIfSomethingChanged(gun, copy)) << "the apply button frees";
    // The second tap takes the sticker from the original weapon, so "old" returns although the
    // copy had lost it.
    StickerApplication::eraseTap(gun, copy, wereDeleted, 1);
    EXPECT_EQ(slots(copy), slots(gun));
    EXPECT_FALSE(StickersController::checkIfSomethingChanged(gun, copy)) << "and blocks again";

    // After the two taps the slots are all as stored again, so one more tap on each clears all
    // four.
    for (int slot = 0; slot < 4; ++slot)
        StickerApplication::eraseTap(gun, copy, wereDeleted, slot);
    // Stored only now: the taps work on the two items alone, while erase needs the weapon in the
    // store.
    store(gun);
    EXPECT_EQ(StickerApplication::erase(*database, gun, copy), StickerApplication::Outcome::Stored);
    EXPECT_EQ(slots(*stored(gun)), (std::vector<std::string>{"", "", "", ""}));
}

TEST_F(StickerApplicationTest, ApplyingUsesTheStickerOnceAndWritesBothInOneCommit)
{
    const InventoryItem gun = rifle();
    const InventoryItem glint = sticker(5, "glint");
    store(gun);
    store(glint);
    // Made from items in memory; the store still holds the weapon without "glint" until apply
    // runs.
    const InventoryItem copy = StickerApplication::applyTap(gun, "glint", 0);

    EXPECT_EQ(StickerApplication::apply(*database, gun, glint, copy), StickerApplication::Outcome::Stored);
    // The sticker is used up by the same commit that changes the weapon, so it cannot be placed
    // twice.
    EXPECT_FALSE(database->HasKey(SaveKeys::forItem(glint)));
    EXPECT_EQ(stored(gun), copy);

    // A second panel made for the same sticker and the same weapon.
    const InventoryItem second = StickerApplication::applyTap(gun, "glint", 3);
    // Its view is outdated on both counts: the sticker has left the store and the weapon's first
    // slot is filled.
    EXPECT_EQ(StickerApplication::apply(*database, gun, glint, second), StickerApplication::Outcome::Stale);
    EXPECT_EQ(stored(gun), copy) << "the weapon stays as the first panel stored it";
}

TEST_F(StickerApplicationTest, AStaleOrFailedWriteLeavesTheStoreAsItWas)
{
    const InventoryItem gun = rifle();
    const InventoryItem glint = sticker(5, "glint");
    const InventoryItem copy = StickerApplication::applyTap(gun, "glint", 0);
    InventoryItem changedMeanwhile = gun;
    changedMeanwhile.sticker4 = "other";

    struct Case {
        const char* what;
        bool storeSticker;
        InventoryItem storedGun;
        bool failCommit;
        StickerApplication::Outcome outcome;
    };
    for (const Case& c : {Case{"the sticker was deleted before Apply", false, gun, false,
                               StickerApplication::Outcome::Stale},
                          Case{"the weapon's slots changed meanwhile", true, changedMeanwhile, false,
                               StickerApplication::Outcome::Stale},
                          Case{"the commit fails", true, gun, true, StickerApplication::Outcome::StoreFailed}}) {
        SCOPED_TRACE(c.what);
        // The rounds share one database, so the sticker is removed and the weapon overwritten
        // before the round sets up its own state.
        database->Delete(SaveKeys::forItem(glint));
        store(c.storedGun);
        if (c.storeSticker)
            store(glint);
        // Armed after the set-up writes, so that the first write to fail is one made by apply.
        if (c.failCommit)
            faults->plan().failCall(Treewright::FaultPlan::Call::Write, 1, true);
        EXPECT_EQ(StickerApplication::apply(*database, gun, glint, copy), c.outcome);
        // The faults must be lifted before the file is opened again and read.
        faults->plan().heal();
        // A failed commit can leave the save file closed. Opening it anew also makes the checks
        // below read what the files really hold.
        if (!database->IsOpen())
            database = std::make_unique<SaveFile>("inventory", "/data", faults);
        EXPECT_EQ(stored(gun), c.storedGun);
        // The sticker must be there exactly when this round stored it: apply used it up in none of
        // the three cases.
        EXPECT_EQ(database->HasKey(SaveKeys::forItem(glint)), c.storeSticker);
    }
}
