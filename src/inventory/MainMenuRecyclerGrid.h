#pragma once

#include "store/SaveFile.h"

#include <memory>

// Holder of the inventory handle: the one save file "inventory" (in the
// persistent data folder) that every screen stores owned items in. The
// handle is created on first need and then kept, open, for the life of the
// process; nothing replaces or closes it. Main thread only.
class MainMenuRecyclerGrid {
public:
    // The inventory handle; empty until the first getDatabase().
    static std::unique_ptr<Orlindel::Tallybook::SaveFile> database;

    // The handle, created (opening "inventory") when it is empty. A store that
    // failed to open is returned all the same: it logs and refuses every use.
    static Orlindel::Tallybook::SaveFile& getDatabase();

    // Connects the layers below to this one, once per process: the items
    // library reaches the handle through InventoryStoreHook, and storing a
    // "nameless" item unlocks it in the market (MarketLockerController).
    static void installHooks();
};
