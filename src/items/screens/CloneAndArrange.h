#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/services/Clock.h"
#include "handover/CloneAndArrange.h"
#include "items/InventoryItem.h"
#include "items/WeaponItem.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Button;
class Sprite;
}
namespace Orlindel::Tallybook {
class SaveBatch;
class SaveFile;
}

// The roulette of the scene "Roulete": a strip of 7 placeholder cells and
// 150 prizes drawn by the container's rarity odds. The open button draws the
// strip's target, which fixes the cell that will rest under the marker, and
// stores that prize while it consumes the container, as one save-file
// commit; then it counts the opening and lets the strip glide to the target.
// When the strip rests it is set exactly on the target and `canTrigger` is
// raised for the marker (StopTriggerChecker). Runs before the preview
// (GridList) in every phase: the preview's start-up raises the build request
// that this start-up clears.
class CloneAndArrange : public engine::Component, public handover::CloneAndArrange {
public:
    static constexpr int kPlaceholders = 7;
    static constexpr int kPrizes = 150;
    static constexpr int kExecutionOrder = -10;

    engine::ObjectHandle cellTemplate;
    int numberOfClones = 0;
    float distanceBetweenClones = 200.0f;
    float scrollSpeed = 1.2f;
    engine::ObjectHandle scrollView;
    engine::ObjectHandle content;
    std::vector<engine::ObjectHandle> clones;
    float targetPosition = 0.0f;
    std::vector<WeaponItem> listItems;
    engine::Handle<engine::Button> opener;
    std::vector<std::shared_ptr<engine::Sprite>> rarity;
    float speedThreshold = 0.03f;
    glm::vec3 lastPosition{0.0f};
    float lastTime = 0.0f;
    bool canChackForStop = false;
    engine::ObjectHandle closer;
    engine::ObjectHandle secondCloser;
    engine::ObjectHandle shiner;
    int previusrandom = 9999;
    std::string previusrarity = "nothing";
    // The strip cell's record of the stored prize and the cell's index, set
    // by the open button once the prize is stored.
    std::optional<InventoryItem> prize;
    int prizeCell = -1;
    // Raised by the open button and cleared once the prize is stored (or the
    // opening failed): while it is set the preview's cells and its close
    // button do not react.
    static bool rolling;

    static void describe(engine::ComponentType::Builder<CloneAndArrange>& type);

    // The open button, with the value of case_key at the click. An empty key
    // (a preview only) or a container that is no longer stored opens nothing.
    void openButtonClick(const std::string& temp);
    // Appends one prize entry to listItems.
    void generatefilling();
    // Appends one entry of `rarity`, drawing again while the drop list has none.
    void checkrarity(const std::string& rarity);
    // scrollSpeed from the preference "IsFastOpeningModeActivated".
    void checkOpeningSpeed();
    void canAllowChecking();
    void ScrollToClone(int targetCloneIndex);
    // The cell that rests under the marker with the strip at local x
    // `stripX`: the last cell to enter the marker on the way there, i.e. the
    // highest-indexed one whose collider begins left of the marker's right
    // edge (the strip glides leftwards). None without strip, cells or marker.
    std::optional<int> restingCell(float stripX) const;
    // "2024/3/7": year, month and day without leading zeros (Clock's day text).
    static std::string FormatDate(const engine::Clock::LocalDate& date);

protected:
    void start() override;
    void update() override;

private:
    void buildStrip();
    void refuseEmptyDropList();
    void fillCell(engine::GameObject& cell, const WeaponItem& entry, bool placeholder);
    void countOpening();
    // Adds consuming the container (its key, or 10 fragments) to `batch`;
    // false, logged, when it is not stored.
    bool consume(const std::string& temp, Orlindel::Tallybook::SaveBatch& batch);
    // The record to store for the prize of cell `cell` and its key under a
    // new id; none (logged) when the cell carries no record or no id is free.
    std::optional<std::pair<InventoryItem, std::string>> drawPrize(int cell, Orlindel::Tallybook::SaveFile& database);
    void backToMenu();
};
