/*
 * Carries one row of a rewarded prize offer from tap to stored item. tapped() opens the panel, its
 * yes goes through generateResult() to the ad named by placement(), and adCompleted() leads to
 * give(). There the outcome is drawn, prize() builds the item, and the item is saved under a free
 * key and handed to the banner and the menu through static fields. An unknown row yields no item,
 * so give() ends before anything is stored.
 */
#include "shell/screens/GetSomethingSweet.h"

#include "engine/services/Clock.h"
#include "engine/services/RandomSource.h"
#include "handover/MainMenuController.h"
#include "handover/MainMenuRecyclerGrid.h"
#include "handover/TopSliderController.h"
#include "items/SaveKeys.h"
#include "items/ui/SystemSounds.h"
#include "store/SaveFile.h"

namespace {
InventoryItem container(bool stickerPack, const std::string& collection, int64_t id, int64_t truetime)
{
    // The third and fourth arguments are opposites, so a container is either a sticker pack or the
    // other kind, not both.
    return InventoryItem(false, false, !stickerPack, stickerPack, collection, 0, std::string(), std::string(),
                         std::string(), id, truetime);
}

InventoryItem weapon(const std::string& gun, const std::string& skin, const std::string& collection,
                     const std::string& rarity, int pattern, int64_t id, int64_t truetime)
{
    return InventoryItem(true, false, false, collection, pattern, rarity, gun, skin, id, truetime, false);
}
} // namespace

void GetSomethingSweet::describe(engine::ComponentType::Builder<GetSomethingSweet>& type)
{
    describeOffer(type);
    type.field("percents", &GetSomethingSweet::percents)
        .field("itemnumber", &GetSomethingSweet::itemnumber)
        .method("give", &GetSomethingSweet::give);
}

void GetSomethingSweet::tapped()
{
    SystemSounds::play();
    showPanel();
}

void GetSomethingSweet::waitFailed()
{
    RewardedOffer::waitFailed();
    hideLoadingPanel();
}

std::string GetSomethingSweet::placement(int itemnumber)
{
    // The names do not follow the row numbers: row 1 is "fourthLuckAction" and row 2 is
    // "firstLuckAction", so a name can't be computed from its row.
    switch (itemnumber) {
    case 1:
        return "fourthLuckAction";
    case 2:
        return "firstLuckAction";
    case 3:
        return "thirdLuckAction";
    case 4:
        return "secondLuckAction";
    default:
        return "";
    }
}

std::optional<InventoryItem> GetSomethingSweet::prize(int itemnumber, bool outcomeB, int64_t id, int64_t truetime)
{
    switch (itemnumber) {
    case 1:
        return container(false, outcomeB ? "gift" : "chameleon", id, truetime);
    case 2:
        return outcomeB ? weapon("sting", "Mimicry", "nameless", "a", -1, id, truetime)
                        : weapon("mac10", "fatal combo", "legends", "l", 1, id, truetime);
    case 3:
        return container(true, outcomeB ? "hw 2019" : "shine", id, truetime);
    case 4:
        return outcomeB ? weapon("flash", "Solar", "nameless", "a", -1, id, truetime)
                        : weapon("p350", "forest spirit", "furious", "a", 1, id, truetime);
    default:
        return std::nullopt;
    }
}

void GetSomethingSweet::generateResult(int, int row)
{
    hidePanel();
    handover::MainMenuRecyclerGrid::getDatabase();
    showAd(placement(row));
}

void GetSomethingSweet::give()
{
    // With percents at 30, a draw of 29 gives outcome B and a draw of 30 gives A; at 0, B can't
    // come up.
    const bool outcomeB = engine::RandomSource::system().range(0, 100) < percents;
    // The id 0 is only a placeholder until a free one is found below.
    std::optional<InventoryItem> item = prize(itemnumber, outcomeB, 0, engine::Clock::newTruetime());
    if (!item)
        return;
    auto& database = handover::MainMenuRecyclerGrid::getDatabase();
    // The key is built from the whole item, so each candidate is written into `time` before the
    // key for it is taken.
    std::optional<int64_t> id = SaveKeys::newItemId(database, [&item](int64_t candidate) {
        item->time = candidate;
        return SaveKeys::forItem(*item);
    });
    // Without a free id nothing is stored, and the banner and grid are not told of a prize.
    if (!id)
        return;
    // The lambda changes `time` on each try, so the granted id is set again before the storage key
    // is built from it.
    item->time = *id;
    database.Set(SaveKeys::forItem(*item), *item);
    // Changed only after Set() was called with the item, and before the banner gets its copy.
    item->st = false;
    handover::TopSliderController::item = *item;
    handover::TopSliderController::isbuyed = true;
    handover::MainMenuController::shouldUpdate = true;
}

void GetSomethingSweet::AddCountToAction(int) {}
