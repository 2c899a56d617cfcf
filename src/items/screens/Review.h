#pragma once

#include "items/WeaponItem.h"

// The hand-over into the inspection scene "Gunreview": what it shows and
// where its back button leads. Only the statics that the roulette and the
// preview write live here; the inspection screen itself is a component of
// its own layer and reads them.
class Review {
public:
    static WeaponItem weaponItem;
    static bool openfromcase;
};
