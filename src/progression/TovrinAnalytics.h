#pragma once

#include <string>

// The entry point the screens use to count events online.
class TovrinAnalytics {
public:
    // Forwards to TovrinController::SaveStatistic.
    static void SaveStatistic(const std::string& folder, const std::string& file);
    // Does nothing (the "Analytics" events of the menu screens are not kept).
    static void UpdateFile(const std::string& folder, const std::string& file);
};
