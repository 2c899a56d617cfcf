/*
 * Keeps one function pointer and calls it on each request, so the handle itself is not cached
 * here.
 */
#include "items/InventoryStoreHook.h"

namespace {

InventoryStoreHook::Provider& provider()
{
    static InventoryStoreHook::Provider registered = nullptr;
    return registered;
}

} // namespace

void InventoryStoreHook::setProvider(Provider newProvider) { provider() = newProvider; }

Orlindel::Tallybook::SaveFile* InventoryStoreHook::current() { return provider() ? provider()() : nullptr; }
