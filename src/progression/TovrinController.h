#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

#include <memory>
#include <string>

namespace online {
class Database;
}

// Counts events of all players in the shared database: SaveStatistic adds
// one to the integer at folder/file ("NewStats/OddsIncreased"). The object
// that carries it sits at the menu's root so that counts work from the start.
class TovrinController : public engine::Component {
public:
    // The client's default instance; null until a TovrinController starts.
    static std::shared_ptr<online::Database> database;

    static void describe(engine::ComponentType::Builder<TovrinController>& type);

    // Adds one to folder/file as one transaction (a missing node gives 1, a
    // value that is not a whole number is left alone) and returns at once.
    // Every failure is silent: no database yet, a refused name, a failed call.
    static void SaveStatistic(const std::string& folder, const std::string& file);

protected:
    void start() override;
};
