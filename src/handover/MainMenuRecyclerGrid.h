#pragma once

#include "store/SaveFile.h"

#include <memory>

namespace handover {

// The inventory handle: the one save file "inventory" (in the persistent data
// folder) that every screen stores owned items in. Access rule: every user
// goes through getDatabase(), which opens the file on first need, whichever
// side asks first; from then on the handle is kept, open, for the life of the
// process, and nothing replaces or closes it. Main thread only.
struct MainMenuRecyclerGrid {
    // Empty until the first getDatabase(). Tests may put an in-memory store
    // here before the first use, and reset it after.
    static inline std::unique_ptr<Orlindel::Tallybook::SaveFile> database;

    // The handle, opening "inventory" when it is empty. A store that failed
    // to open is returned all the same: it logs and refuses every use.
    static Orlindel::Tallybook::SaveFile& getDatabase();
};

} // namespace handover
