/*
 * Plays out a match whose result is settled before the animation begins. start() loads the icons,
 * lets MatchRules draw both teams and the winner, fills the scoreboard and starts the loading
 * routine. That routine animates the loaders, swaps the loading canvas for the results canvas and
 * calls GenerateReward(), which pays and writes the reward texts. ctwinner links the steps: it
 * picks the loser's header, decides whether the player won and places the win and lose labels.
 */
#include "progression/screens/PlayGeneration.h"

#include "progression/Money.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "engine/services/RandomSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace {

void setText(const engine::Handle<engine::Text>& target, const std::string& value)
{
    if (engine::Text* text = target.get())
        text->text = value;
}

// Gives null both for an index past the end and for an empty handle, so callers need one check and
// a scene with fewer than ten entries in a list still works.
template <class T>
T* at(const std::vector<engine::Handle<T>>& list, size_t index)
{
    return index < list.size() ? list[index].get() : nullptr;
}

std::string textOf(const engine::Handle<engine::Text>& source)
{
    engine::Text* text = source.get();
    return text ? text->text : std::string();
}

} // namespace

// Sets the default pool of names; start() passes whatever namesList holds by then to
// MatchRules::play.
PlayGeneration::PlayGeneration()
    : namesList{
        "Fragger", "Headshot", "Aimbot", "SniperElite", "Sharpshooter", "Bulletproof", "KillerInstinct",
        "TheAssassin", "TheHitman", "SilentKiller", "Ghost", "Ninja", "Stealth", "ThePredator", "DeadlyShot",
        "Marksman", "Deathstalker", "Razor", "Blade", "TheButcher", "Slaughterer", "Ripper", "Cutthroat",
        "Executioner", "TheReaper", "Bloodhound", "Tracker", "Hunter", "Trapper", "TheBeast", "GrimReaper",
        "Undertaker", "BoneCrusher", "SkullCrusher", "SoulCrusher", "Devil", "Demon", "Lucifer", "Satan",
        "Beelzebub", "Diablo", "Mephisto", "Asmodeus", "Belphegor", "Abaddon", "Shadow", "Darkness",
        "Eclipse", "Midnight", "Nightfall", "Dusk", "Dawn", "Twilight", "Blackout", "Nightmare", "Phoenix",
        "Dragon", "Firestarter", "Inferno", "Blaze", "Flame", "Pyro", "Volcano", "Eruption", "Wildfire",
        "Thunder", "Lightning", "Storm", "Hurricane", "Tornado", "Whirlwind", "Cyclone", "Tempest",
        "Thunderbolt", "Electron", "Iceberg", "Frost", "Blizzard", "Winter", "Arctic", "Glacier", "Icicle",
        "PolarBear", "Yeti", "Snowman", "Joker", "Harlequin", "Clown", "CircusFreak", "Fool", "Trickster",
        "Prankster", "Jester", "Mime", "Buffoon", "Samurai", "Ninja", "Warrior", "Swordsman", "Fighter",
        "Assassin", "Shogun", "Ronin", "Knight", "Crusader", "Viking", "Berserker", "Raider", "Warlord",
        "Gladiator", "Champion", "Barbarian", "Conqueror", "Mercenary", "Soldier",      }
{
}

void PlayGeneration::describe(engine::ComponentType::Builder<PlayGeneration>& type)
{
    type.field("namesList", &PlayGeneration::namesList);
    type.field("ping", &PlayGeneration::ping);
    type.field("names", &PlayGeneration::names);
    type.field("kills", &PlayGeneration::kills);
    type.field("assists", &PlayGeneration::assists);
    type.field("deaths", &PlayGeneration::deaths);
    type.field("counts", &PlayGeneration::counts);
    type.field("icons", &PlayGeneration::icons);
    type.field("backs", &PlayGeneration::backs);
    type.field("CTtop", &PlayGeneration::CTtop);
    type.field("Ttop", &PlayGeneration::Ttop);
    type.field("ctScore", &PlayGeneration::ctScore);
    type.field("tscore", &PlayGeneration::tscore);
    type.field("ctWin", &PlayGeneration::ctWin);
    type.field("tWin", &PlayGeneration::tWin);
    type.field("winnerText", &PlayGeneration::winnerText);
    type.field("loseText", &PlayGeneration::loseText);
    type.field("firstGold", &PlayGeneration::firstGold);
    type.field("firstCoin", &PlayGeneration::firstCoin);
    type.field("winCoin", &PlayGeneration::winCoin);
    type.field("secondGold", &PlayGeneration::secondGold);
    type.field("secondCoin", &PlayGeneration::secondCoin);
    type.field("winsecondCoin", &PlayGeneration::winsecondCoin);
    type.field("goldT", &PlayGeneration::goldT);
    type.field("coinsT", &PlayGeneration::coinsT);
    type.field("winItemBouns", &PlayGeneration::winItemBouns);
    type.field("loaders", &PlayGeneration::loaders);
    type.field("loadingCanvas", &PlayGeneration::loadingCanvas);
    type.field("resultsCanvas", &PlayGeneration::resultsCanvas);
    type.method("AnimateLoading", &PlayGeneration::AnimateLoading);
}

void PlayGeneration::start()
{
    // Has to be loaded before fillRows(), which indexes it by each player's icon_index.
    sprites_ = engine::SpriteLibrary::loadSheet("icons");
    engine::Preferences& preferences = engine::Preferences::instance();
    MatchRules::Teams teams = MatchRules::play(preferences.getString("side", "s"),
                                               preferences.getString("UserNickName", ""), namesList,
                                               engine::RandomSource::system());
    // The teams are moved out of the result, so from here on only the members hold the players.
    t = std::move(teams.t);
    ct = std::move(teams.ct);
    tkills = teams.tkills;
    ctkills = teams.ctkills;
    ctwinner = teams.ctwinner;
    // Needs the teams, the scores and the sprites, so it follows all of them.
    fillRows();
    AnimateLoading();
}

void PlayGeneration::fillRows()
{
    const std::string nickname = engine::Preferences::instance().getString("UserNickName", "");
    for (size_t row = 0; row < 10; ++row) {
        // Rows 0 to 4 take ct and rows 5 to 9 take t, each from its first player: row 7 shows
        // t[2]. A team with fewer than five players leaves its last rows as they were.
        const std::vector<Player>& team = row < 5 ? ct : t;
        if (row % 5 >= team.size())
            continue;
        const Player& player = team[row % 5];
        if (engine::Text* text = at(ping, row))
            text->text = std::to_string(player.ping);
        if (engine::Text* text = at(names, row)) {
            // Names can come from the user's nickname, so markup in them is shown as plain
            // characters instead of being applied.
            text->supportRichText = false;
            text->text = player.name;
        }
        if (engine::Text* text = at(kills, row))
            text->text = std::to_string(player.kills);
        if (engine::Text* text = at(assists, row))
            text->text = std::to_string(player.assists);
        if (engine::Text* text = at(deaths, row))
            text->text = std::to_string(player.death);
        if (engine::Text* text = at(counts, row))
            text->text = std::to_string(player.kills);
        // An index outside the loaded sheet leaves the icon's present sprite alone.
        if (engine::Image* icon = at(icons, row))
            if (player.icon_index >= 0 && size_t(player.icon_index) < sprites_.size())
                icon->setSprite(sprites_[size_t(player.icon_index)]);
        // The player's own row is found by comparing names, not by position, and gets a faint
        // black tint of about 0.1 opacity.
        if (engine::Image* back = at(backs, row))
            if (player.name == nickname)
                back->color = engine::Color{0, 0, 0, 25.0f / 255.0f};
    }
    // Picks the losing side's header: with ctwinner true it is Ttop, which loses its sprite and
    // turns faint black.
    engine::Image* loserTop = (ctwinner ? Ttop : CTtop).get();
    if (loserTop) {
        loserTop->clearSprite();
        loserTop->color = engine::Color{0, 0, 0, 25.0f / 255.0f};
    }
    // Only the loser's label is emptied now; GenerateReward() writes both labels once the loading
    // is over.
    setText(ctwinner ? tWin : ctWin, "");
    setText(ctScore, std::to_string(ctkills));
    setText(tscore, std::to_string(tkills));
}

void PlayGeneration::AnimateLoading()
{
    // loadingRoutine() sets and clears the flag itself. Without this check a second call would run
    // a second routine and pay a second reward.
    if (loading_)
        return;
    startCoroutine(loadingRoutine());
}

// A missing loader is logged and skipped, and one without an Animator is passed over silently; the
// routine's waits are the same either way.
void PlayGeneration::playLoader(size_t index)
{
    engine::Image* loader = at(loaders, index);
    if (!loader) {
        engine::Log::warning("PlayGeneration: no loader " + std::to_string(index));
        return;
    }
    if (auto* animator = loader->gameObject().getComponent<engine::Animator>())
        animator->Play("Loading");
}

// The waits add up to 4.6 s: four steps of 0.3 s make 1.2 s, so the first pass takes 1.2 + 1.5 =
// 2.7 s and the second 1.2 + 0.7 = 1.9 s.
engine::Routine PlayGeneration::loadingRoutine()
{
    loading_ = true;
    const bool sideS = MatchRules::sideOf(engine::Preferences::instance().getString("side", "s")) == "s";
    std::vector<std::shared_ptr<engine::Sprite>> pictures =
        engine::SpriteLibrary::loadSheet(sideS ? "guns/usp" : "guns/g22");
    // Deals the pictures without repeats: each pick is erased from the list, even when its loader
    // is unset. If the sheet has fewer pictures than there are loaders, the remaining loaders keep
    // their sprites.
    for (size_t i = 0; i < loaders.size() && !pictures.empty(); ++i) {
        // The clamp keeps the pick a valid index from 0 to size - 1; the loop condition ensures
        // that the list is not empty here.
        size_t pick = size_t(std::clamp(engine::RandomSource::engine().range(0, int(pictures.size())), 0,
                                        int(pictures.size()) - 1));
        if (engine::Image* loader = loaders[i].get())
            loader->setSprite(pictures[pick]);
        pictures.erase(pictures.begin() + std::ptrdiff_t(pick));
    }
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < 4; ++i) {
            playLoader(i);
            co_await engine::WaitForSeconds{kLoaderStep};
        }
        // The fifth loader is played apart from the others because a longer pause follows it, and
        // that pause differs between the two passes.
        playLoader(4);
        co_await engine::WaitForSeconds{pass == 0 ? kFirstPause : kLastPause};
    }
    if (engine::GameObject* canvas = loadingCanvas.get())
        canvas->setActive(false);
    if (engine::GameObject* canvas = resultsCanvas.get())
        canvas->setActive(true);
    // Cleared only after the last wait, so AnimateLoading() is refused for the whole animation.
    loading_ = false;
    GenerateReward();
}

void PlayGeneration::GenerateReward()
{
    engine::Preferences& preferences = engine::Preferences::instance();
    // The side is read from the preference again, not kept from start(), so it must not change
    // during the loading or the match would be judged for the other side.
    const bool sideS = MatchRules::sideOf(preferences.getString("side", "s")) == "s";
    // Side "s" is the ct team, so equal values mean a win: a player on "t" with ctwinner false has
    // false == false and has won.
    const bool won = sideS == ctwinner;
    // Counted for every result, while matches_won and matches_lost below split the same matches
    // between them.
    preferences.increment("matches_played");
    MatchRules::Reward reward = MatchRules::drawReward(won, engine::RandomSource::system());
    Money::earnGold(reward.gold);
    Money::earnCoins(reward.coinsA + reward.coinsB);
    const std::string gold = std::to_string(reward.gold), coinsA = std::to_string(reward.coinsA);
    setText(firstGold, "+" + gold);
    setText(firstCoin, "+" + coinsA);
    // goldT and coinsT supply the captions: a goldT reading "Gold" and a reward of 50 give "Gold:
    // +50".
    setText(secondGold, textOf(goldT) + ": +" + gold);
    setText(secondCoin, textOf(coinsT) + ": +" + coinsA);
    if (won) {
        preferences.increment("matches_won");
        const std::string coinsB = std::to_string(reward.coinsB);
        setText(winCoin, "+" + coinsB);
        setText(winsecondCoin, textOf(coinsT) + ": +" + coinsB);
        // Rank points are added on a win only; a defeat leaves the rank as it is.
        preferences.increment("currentrank", reward.rankPoints);
    } else {
        preferences.increment("matches_lost");
        // The line for the extra win coins is hidden after a defeat, since its texts are filled in
        // the winning branch alone.
        if (engine::GameObject* line = winItemBouns.get())
            line->setActive(false);
    }
    // These labels belong to the sides, not to the player: the winning side gets the win text even
    // when the player lost.
    setText(ctwinner ? ctWin : tWin, textOf(winnerText));
    setText(ctwinner ? tWin : ctWin, textOf(loseText));
}
