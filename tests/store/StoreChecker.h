#pragma once

#include "store/BplusTreeBytes.h"

#include <map>
#include <string>
#include <vector>

// Walks a committed store on disk: the tree's structure (key order, bounds,
// equal leaf depth, fill), every value's block chain, and both free lists.
// Every node buffer and every block must be reachable or free exactly once
// (with allowLeaks, unaccounted ones are tolerated, double use never).
class StoreChecker {
public:
    // "" when the store is sound, else the first fault found.
    static std::string check(Treewright::BplusTreeBytes& store, bool allowLeaks = false);
    // Every key and value, read through the store's own interface.
    static std::map<std::string, std::vector<uint8_t>> contents(Treewright::BplusTreeBytes& store);
};
