#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/services/Clock.h"
#include "handover/CloneAndArrange.h"
#include "items/WeaponItem.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class Sprite;
}

// The roulette of the scene "Roulete": a strip of 7 placeholder cells and
// 150 prizes drawn by the container's rarity odds. The open button consumes
// the container, counts the opening and lets the strip glide to a random
// stop under the marker; when the strip rests, `canTrigger` is raised and
// the stop detector takes the cell under the marker. Runs before the
// preview (GridList) in every phase: the preview's start-up raises the
// build request that this start-up clears.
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
    // Raised by the open button, cleared when the prize is stored: while it
    // is set the preview's cells and its close button do not react.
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
    bool consume(const std::string& temp);
    void backToMenu();
};
