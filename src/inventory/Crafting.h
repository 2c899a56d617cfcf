#pragma once

#include "handover/TypeOfAction.h"
#include "items/InventoryItem.h"
#include "items/WeaponItem.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orlindel::Tallybook {
class SaveFile;
}

// The item picker's rules and the craft roll: which stored items each picker
// mode lists, how many it takes, and the craft of ten weapons of one rarity
// into one weapon of the next. Main thread only.
class Crafting {
public:
    // How many items `mode` picks at most (10, 15, 1, 1; 0 for another value).
    static int limitOf(TypeOfAction mode);

    // Whether `item` is listed in `mode`, the picker opened from `selecteItem`
    // (whose rarity decides the craft's candidates).
    static bool isCandidate(TypeOfAction mode, const InventoryItem& item, const InventoryItem& selecteItem);

    // Whether the confirm button may be used with `picked` items: exactly the
    // limit in Craft mode, at least one in the others.
    static bool confirmUsable(TypeOfAction mode, int picked);

    // The counter text: picked count, "/" and the limit.
    static std::string counterText(TypeOfAction mode, int picked);

    // The rarity a craft of `rarity` yields: c > unc > r > e > l > a, any
    // other rarity (also "a") gives "c".
    static std::string targetRarity(std::string_view rarity);

    // The skin-list entries of rarity `target` that are weapons (not a
    // sticker, box, case or fragment), in skin-list order.
    static std::vector<WeaponItem> candidatesOf(std::string_view target);

    // The sum of the plain list prices of `picks` (keys compared lower-cased;
    // StatTrack and stickers do not count, an item without a row adds 0).
    static float valueOf(const std::vector<InventoryItem>& picks);

    enum class Outcome {
        Crafted,
        NoCandidate, // no drawable candidate costs at most the picks' value + 100
        NoPriceRow,  // the drawn candidate has no price row: nothing changed
        PickMissing, // a pick is no longer stored: nothing changed
        StoreFailed, // closed file or a failed commit: nothing changed
    };
    struct Result {
        Outcome outcome = Outcome::StoreFailed;
        std::optional<InventoryItem> item; // the stored weapon when crafted
        std::optional<size_t> drawn;       // index of the drawn candidate
    };

    // The craft roll. Draws, with the system random source, uniformly among
    // the candidate indices 1 to count - 2 (index 1 alone with two
    // candidates) whose candidate has no price row or costs at most the
    // picks' value + 100. On a priced draw, stores the new weapon under a free
    // id and deletes every pick in one commit, then marks the picks seen;
    // the new weapon stays unseen. Nothing changes on any other outcome.
    static Result craft(Orlindel::Tallybook::SaveFile& database, const std::vector<InventoryItem>& picks,
                        const std::vector<WeaponItem>& candidates);
};
