/*
 * Opens the shared inventory store on the first request and returns that same object afterwards.
 */
#include "handover/MainMenuRecyclerGrid.h"

Orlindel::Tallybook::SaveFile& handover::MainMenuRecyclerGrid::getDatabase()
{
    if (!database)
        database = std::make_unique<Orlindel::Tallybook::SaveFile>("inventory");
    return *database;
}
