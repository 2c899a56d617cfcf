#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"

#include <memory>
#include <vector>

namespace engine {
class Image;
class Sprite;
class Text;
}

// The rank badge: the rank points "currentrank" as a rank name, emblem and
// background, and "MMR: " with the points. Redraws when the clicker raises
// ClickingController::need_to_update_mmr.
class Ranks : public engine::Component {
public:
    engine::Handle<engine::Text> ranknameTEXT;
    engine::Handle<engine::Text> mmrcoutTEXT;
    engine::Handle<engine::Image> mainrankIMAGE;
    engine::Handle<engine::Image> backgroundrankIMAGE;
    engine::Handle<engine::Image> backgradient;

    // The points last read.
    int rank = 0;

    static void describe(engine::ComponentType::Builder<Ranks>& type);

    // Reads "currentrank" and redraws.
    void checkRank();
    // Draws `rank`: a value outside the ladder (negative) keeps the name,
    // emblem and background and only shows the points.
    void checkUi();

protected:
    void start() override;
    void update() override;

private:
    std::vector<std::shared_ptr<engine::Sprite>> sprites_;
};
