#pragma once

#include "progression/SmallLeader.h"

#include "online/Reference.h"

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/services/Clock.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace online {
class Snapshot;
}

// The six online leaderboards ("Gold", "Coins", "Promocodes", all-time and
// daily): reads a board, sorts it, and writes the player's entry where the
// rules allow, trimming a full board by its lowest entry. The board panel
// makes one plain instance per opening (each board is read once per
// opening, then kept in `saver`); an instance placed in a scene only shows
// `profanityWarning` while the stored nickname holds a banned word.
class LeadersController : public engine::Component {
public:
    static constexpr int kBoardSize = 100;
    using Done = std::function<void(bool ok, const std::vector<SmallLeader>& list)>;

    std::map<std::string, std::vector<SmallLeader>> saver;
    std::vector<SmallLeader> leadersList;
    // The root of the endpoint's database.
    online::Reference customDbRef;
    engine::ObjectHandle profanityWarning;

    // The banned words, filled once for the process.
    static const std::set<std::string>& bannedWords();

    static void describe(engine::ComponentType::Builder<LeadersController>& type);

    // Yields (through `done`, on the main thread) the sorted board of type
    // `filter`, all-time when `isGlobal`, after writing the player's entry
    // where the rules allow. A board already read in this opening comes
    // from `saver` at once. The reply is dropped when `owner` is gone. On a
    // failed read `done` gets false, nothing is written or kept.
    void getListOfLeaders(bool isGlobal, const std::string& filter, const engine::Object& owner, Done done);

    // "Leaders/Global[/filter]" or "Leaders/<y>/<m>/<d>[/filter]" (local date).
    static std::string form_url(bool isGlobal, const std::string& filter);
    static std::string FormatDate(const engine::Clock::LocalDate& date);
    // True when the text holds a banned word as a whole word (or phrase):
    // compared on code points, lower-cased, with no letter, digit, "_" or
    // combining mark next to it.
    static bool ContainsProfanity(const std::string& text);
    // Twelve random decimal digits.
    static std::string GenerateID();
    // The player's board id: "new_leader_your_id", replaced by a new one
    // when it is not 12 ASCII digits.
    static std::string yourId();
    // The player's score on a board type (0 for an unknown type): the
    // balance or count, NaN as 0, clamped to int and cut toward zero.
    static int score(bool isGlobal, const std::string& filter);

    void formante_info_for_new_user(bool isGlobal, const std::string& filter);
    static bool checkIfYouCanBeAdded();
    static bool checkIfUserHavePositiveBalance(bool isGlobal, const std::string& filter);
    void writeNewUser(const SmallLeader& entry, bool isGlobal, const std::string& filter);
    void deleteUser(bool isGlobal, const std::string& filter);
    static void SortLeadersByTrophyCountDescending(std::vector<SmallLeader>& list);
    // The child `key` of an entry as an int (a number or decimal text);
    // none when it is missing, not whole, or outside the int range.
    static std::optional<int> cast_to_integer(const online::Snapshot& child, const std::string& key);
    // The entries of a board read: valid ones only, highest score first.
    static std::vector<SmallLeader> entriesOf(const online::Snapshot& board);

protected:
    void onEnable() override;

private:
    // Replies check it: a reply for a controller that was replaced is dropped.
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
    online::Reference boardRef(bool isGlobal, const std::string& filter) const;
};
