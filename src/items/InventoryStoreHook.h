#pragma once

namespace Orlindel::Tallybook {
class SaveFile;
}

// How item code below the inventory layer reaches the inventory handle
// `MainMenuRecyclerGrid::database`, which the inventory layer declares: that
// layer registers a provider here (MainMenuRecyclerGrid::installHooks), so
// the items library never includes it. Main thread only.
class InventoryStoreHook {
public:
    using Provider = Orlindel::Tallybook::SaveFile* (*)();

    // Replaces the provider; nullptr removes it.
    static void setProvider(Provider provider);
    // The inventory handle as it stands, without creating it: nullptr when no
    // provider is registered or the handle does not exist yet.
    static Orlindel::Tallybook::SaveFile* current();
};
