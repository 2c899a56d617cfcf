/*
 * Reads online boards, merges the player's entry into them and hands the result to a callback.
 * getListOfLeaders answers from saver or queries the database; the reply is checked entry by
 * entry, sorted, passed through formante_info_for_new_user and then kept. The merge works on
 * leadersList and relies on its descending order, because the last element is taken as the lowest
 * score. Scores, nickname and board id come from the local preferences, and the nickname check
 * decides both the warning and whether the player is entered.
 */
#include "progression/screens/LeadersController.h"

#include "progression/CodePoints.h"
#include "progression/Nickname.h"

#include "online/Snapshot.h"

#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "engine/services/RandomSource.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

namespace {
// The included text lands inside an array initializer, so it may hold nothing but comma-separated
// strings.
const char* const kBannedWords[] = {
#include "progression/screens/BannedWords.inc"
};

bool isBoardId(const std::string& id)
{
    // The range test accepts ASCII digits only and, unlike std::isdigit, is defined for negative
    // char values.
    return id.size() == 12 && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<char32_t> lowered(std::string_view text)
{
    std::vector<char32_t> points = CodePoints::decode(text);
    for (char32_t& point : points)
        point = CodePoints::lower(point);
    return points;
}

std::vector<std::vector<char32_t>>& loweredWords()
{
    // Lower-cased once and kept, since ContainsProfanity goes through the whole list on each call.
    static std::vector<std::vector<char32_t>> words = [] {
        std::vector<std::vector<char32_t>> list;
        for (const std::string& word : LeadersController::bannedWords())
            list.push_back(lowered(word));
        return list;
    }();
    return words;
}
} // namespace

const std::set<std::string>& LeadersController::bannedWords()
{
    static const std::set<std::string> words(std::begin(kBannedWords), std::end(kBannedWords));
    return words;
}

void LeadersController::describe(engine::ComponentType::Builder<LeadersController>& type)
{
    type.field("profanityWarning", &LeadersController::profanityWarning);
}

void LeadersController::onEnable()
{
    // Set in both directions, so the warning also disappears when the nickname has become
    // acceptable by the next enabling.
    if (engine::GameObject* warning = profanityWarning.get())
        warning->setActive(ContainsProfanity(engine::Preferences::instance().getString("UserNickName", "")));
}

bool LeadersController::ContainsProfanity(const std::string& text)
{
    std::vector<char32_t> points = lowered(text);
    if (std::all_of(points.begin(), points.end(), CodePoints::isSpace))
        return false;
    for (const std::vector<char32_t>& word : loweredWords()) {
        // An empty word would match at every position, and one longer than the text cannot match
        // at all.
        if (word.empty() || word.size() > points.size())
            continue;
        // A match inside a longer word does not end the search. For the word "abc" in "xabc abc",
        // the match at 1 is rejected because of the x before it, and the one at 5 is accepted.
        for (size_t at = 0; at + word.size() <= points.size(); ++at) {
            if (!std::equal(word.begin(), word.end(), points.begin() + at))
                continue;
            bool before = at > 0 && CodePoints::isWordCharacter(points[at - 1]);
            bool after = at + word.size() < points.size() && CodePoints::isWordCharacter(points[at + word.size()]);
            if (!before && !after)
                return true;
        }
    }
    return false;
}

std::string LeadersController::FormatDate(const engine::Clock::LocalDate& date)
{
    return engine::Clock::dayText(date);
}

std::string LeadersController::form_url(bool isGlobal, const std::string& filter)
{
    std::string path = isGlobal ? "Leaders/Global" : "Leaders/" + FormatDate(engine::Clock::localDate());
    if (!filter.empty())
        path += "/" + filter;
    return path;
}

online::Reference LeadersController::boardRef(bool isGlobal, const std::string& filter) const
{
    return customDbRef.childPath(form_url(isGlobal, filter));
}

std::string LeadersController::GenerateID()
{
    std::string id;
    // Leading zeros count toward the twelve digits, so the id has to stay text and must not pass
    // through a number.
    for (int i = 0; i < 12; ++i)
        id += static_cast<char>('0' + engine::RandomSource::system().range(0, 10));
    return id;
}

std::string LeadersController::yourId()
{
    auto& preferences = engine::Preferences::instance();
    std::string id = preferences.getString("new_leader_your_id", "");
    if (!isBoardId(id)) {
        id = GenerateID();
        // Storing the new id keeps later calls on the same one; otherwise each board write would
        // create another entry for the player.
        preferences.setString("new_leader_your_id", id);
    }
    return id;
}

namespace {
int truncatedScore(float value)
{
    // Converting NaN or an out-of-range float to int is undefined, so these cases are settled
    // before the cast. INT_MAX becomes 2147483648 as a float, which is why the test is >= and not
    // >.
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<float>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<float>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(std::trunc(value));
}
} // namespace

int LeadersController::score(bool isGlobal, const std::string& filter)
{
    auto& preferences = engine::Preferences::instance();
    // All-time scores use the bare key, such as "gold"; daily ones have the day's text appended to
    // the same key.
    std::string day = isGlobal ? "" : FormatDate(engine::Clock::localDate());
    if (filter == "Gold")
        return truncatedScore(preferences.getFloat("gold" + day, 0.0f));
    if (filter == "Coins")
        return truncatedScore(preferences.getFloat("coins" + day, 0.0f));
    if (filter == "Promocodes")
        return preferences.getInt("openedCasesForLeaderboard" + day, 0);
    return 0;
}

bool LeadersController::checkIfYouCanBeAdded()
{
    auto& preferences = engine::Preferences::instance();
    // Any nonzero "IncreasedOdds" keeps the player's entry from being written to the boards.
    return preferences.getInt("IncreasedOdds", 0) == 0 &&
           !ContainsProfanity(preferences.getString("UserNickName", ""));
}

bool LeadersController::checkIfUserHavePositiveBalance(bool isGlobal, const std::string& filter)
{
    // A balance of 0 passes, a negative one does not. Promocodes pass without a look at the count,
    // and an unknown type is refused, so nothing is written for it.
    if (filter == "Gold" || filter == "Coins")
        return score(isGlobal, filter) >= 0;
    return filter == "Promocodes";
}

std::optional<int> LeadersController::cast_to_integer(const online::Snapshot& child, const std::string& key)
{
    const online::Json value = child.child(key).value();
    if (value.is_number_integer()) {
        // Read as 64 bits first, so that 3000000000 gives none instead of wrapping into a wrong
        // int.
        int64_t number = value.get<int64_t>();
        if (number < INT_MIN || number > INT_MAX)
            return std::nullopt;
        return static_cast<int>(number);
    }
    if (!value.is_string())
        return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    int number = 0;
    // from_chars stops at the first character it cannot use, so the end is compared as well: "12"
    // gives 12, while "12abc" gives none.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return number;
}

void LeadersController::SortLeadersByTrophyCountDescending(std::vector<SmallLeader>& list)
{
    // The comparison must stay strict, as sorting requires; equal scores keep the order they had.
    std::stable_sort(list.begin(), list.end(),
                     [](const SmallLeader& a, const SmallLeader& b) { return a.count_of_need > b.count_of_need; });
}

std::vector<SmallLeader> LeadersController::entriesOf(const online::Snapshot& board)
{
    std::vector<SmallLeader> list;
    std::vector<online::Snapshot> children = board.children();
    // Walked backwards; as the sort below is stable, equal scores stay in this reversed order.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const online::Snapshot& child = *it;
        std::optional<int> icon = cast_to_integer(child, "icon");
        std::optional<int> count = cast_to_integer(child, "count_of_need");
        const online::Json id = child.child("id").value();
        // The key must repeat the id stored inside the entry, since later writes and removals
        // address entries by id. A missing nickname is no reason to skip: it is cleaned as an
        // empty one.
        if (!isBoardId(child.key()) || !id.is_string() || id.get<std::string>() != child.key() || !icon || !count) {
            engine::Log::warning("LeadersController: skipped the malformed board entry " + child.key());
            continue;
        }
        SmallLeader entry;
        entry.id = child.key();
        const online::Json nickname = child.child("nickname").value();
        entry.nickname = Nickname::clean(nickname.is_string() ? nickname.get<std::string>() : "");
        entry.icon = *icon;
        entry.count_of_need = *count;
        list.push_back(std::move(entry));
    }
    SortLeadersByTrophyCountDescending(list);
    return list;
}

void LeadersController::getListOfLeaders(bool isGlobal, const std::string& filter, const engine::Object& owner,
                                         Done done)
{
    std::string path = form_url(isGlobal, filter);
    leadersList.clear();
    // On this path done runs before the method returns, and leadersList stays empty because it was
    // cleared above.
    if (auto cached = saver.find(path); cached != saver.end()) {
        done(true, cached->second);
        return;
    }
    // The order is ascending, so the last kBoardSize entries are those with the highest scores.
    boardRef(isGlobal, filter)
        .orderByChild("count_of_need")
        .limitToLast(kBoardSize)
        .get()
        .then(owner, [this, alive = std::weak_ptr<int>(lifetime_), isGlobal, filter, path,
                      done](const online::Result& result) {
            // The owner and this controller can end at different times, so this test must come
            // before any member is touched.
            if (alive.expired())
                return;
            if (!result.ok) {
                engine::Log::error("LeadersController: reading the board " + path + " failed: " + result.error);
                done(false, {});
                return;
            }
            // The player is merged before the list is kept, so a board served from saver already
            // shows the entry and is not written again.
            leadersList = entriesOf(result.snapshot);
            formante_info_for_new_user(isGlobal, filter);
            saver[path] = leadersList;
            done(true, leadersList);
        });
}

void LeadersController::formante_info_for_new_user(bool isGlobal, const std::string& filter)
{
    if (!checkIfYouCanBeAdded() || !checkIfUserHavePositiveBalance(isGlobal, filter))
        return;
    auto& preferences = engine::Preferences::instance();
    SmallLeader you;
    you.id = yourId();
    you.nickname = Nickname::clean(preferences.getString("UserNickName", ""));
    you.icon = preferences.getInt("SelectedIcon", 0);
    you.count_of_need = score(isGlobal, filter);
    auto mine = std::find_if(leadersList.begin(), leadersList.end(),
                             [&](const SmallLeader& entry) { return entry.id == you.id; });
    if (mine != leadersList.end()) {
        // An existing entry is replaced even when the new score is lower, so the board follows the
        // current value.
        writeNewUser(you, isGlobal, filter);
        *mine = you;
    } else {
        // With 100 entries and a lowest score of 500, a score of 500 is turned away and 501 takes
        // the last place. Below 100 entries any score is added.
        if (leadersList.size() >= static_cast<size_t>(kBoardSize) &&
            leadersList.back().count_of_need >= you.count_of_need)
            return;
        // Runs before the new entry is added; afterwards the last element would be the player's
        // own.
        if (leadersList.size() >= static_cast<size_t>(kBoardSize))
            deleteUser(isGlobal, filter);
        writeNewUser(you, isGlobal, filter);
        leadersList.push_back(you);
    }
    // The new score may belong anywhere in the list, and both the callers' view and the next trim
    // need the descending order.
    SortLeadersByTrophyCountDescending(leadersList);
}

void LeadersController::writeNewUser(const SmallLeader& entry, bool isGlobal, const std::string& filter)
{
    // The id is the child's key, so writing again overwrites the player's entry instead of adding
    // a second one.
    boardRef(isGlobal, filter).child(entry.id).set(entry.toJson());
}

void LeadersController::deleteUser(bool isGlobal, const std::string& filter)
{
    if (leadersList.empty())
        return;
    // Copied before pop_back, because the id is still needed for the removal from the database.
    // This is the lowest score only while the list is sorted.
    SmallLeader last = leadersList.back();
    engine::Log::info("leader for deleating t = " + std::to_string(last.count_of_need));
    leadersList.pop_back();
    boardRef(isGlobal, filter).child(last.id).remove();
}
