/*
 * Passes event counts on to TovrinController and discards the calls made to UpdateFile.
 */
#include "progression/TovrinAnalytics.h"

#include "progression/TovrinController.h"

void TovrinAnalytics::SaveStatistic(const std::string& folder, const std::string& file)
{
    TovrinController::SaveStatistic(folder, file);
}

void TovrinAnalytics::UpdateFile(const std::string&, const std::string&) {}
