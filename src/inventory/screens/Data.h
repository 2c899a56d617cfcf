#pragma once

#include "inventory/screens/SelectableEntry.h"
#include "items/ServerItem.h"

// One entry of the market's skin list: the skin, its piece count and price.
// The market's lists share their entries, so a price set through one list
// shows in the others.
class Data : public SelectableEntry<ServerItem> {};
