#pragma once

#include "progression/MatchRules.h"
#include "progression/Player.h"

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Image;
class Sprite;
class Text;
}

// The simulated match scene: two teams of five drawn when the scene starts,
// the scoreboard, a 4.6 s loading animation and, at its end only, the
// reward. Leaving the scene earlier pays nothing; one loading routine runs
// at a time, so one reward is paid per routine.
class PlayGeneration : public engine::Component {
public:
    static constexpr float kLoaderStep = 0.3f;
    static constexpr float kFirstPause = 1.5f;
    static constexpr float kLastPause = 0.7f;

    std::vector<Player> t;
    std::vector<Player> ct;
    int tkills = 0;
    int ctkills = 0;
    bool ctwinner = false;

    std::vector<std::string> namesList;

    // Ten entries each: 0 to 4 the rows of side "s", 5 to 9 those of side "t".
    std::vector<engine::Handle<engine::Text>> ping, names, kills, assists, deaths, counts;
    std::vector<engine::Handle<engine::Image>> icons, backs;

    engine::Handle<engine::Image> CTtop, Ttop;
    engine::Handle<engine::Text> ctScore, tscore, ctWin, tWin, winnerText, loseText;
    engine::Handle<engine::Text> firstGold, firstCoin, winCoin, secondGold, secondCoin, winsecondCoin, goldT, coinsT;
    engine::ObjectHandle winItemBouns;
    std::vector<engine::Handle<engine::Image>> loaders;
    engine::ObjectHandle loadingCanvas, resultsCanvas;

    PlayGeneration();

    static void describe(engine::ComponentType::Builder<PlayGeneration>& type);

    // Starts the loading routine, and with it a reward at its end; does
    // nothing while one runs.
    void AnimateLoading();
    // Pays the match: counters, balances and the day totals, rank points for
    // a win, and the reward texts.
    void GenerateReward();

    bool loading() const { return loading_; }

protected:
    void start() override;

private:
    engine::Routine loadingRoutine();
    void fillRows();
    void playLoader(size_t index);

    std::vector<std::shared_ptr<engine::Sprite>> sprites_;
    bool loading_ = false;
};
