/*
 * Defines the storage of the hand-over statics, which hold defaults until a screen writes them.
 */
#include "items/screens/Review.h"

WeaponItem Review::weaponItem;
bool Review::openfromcase = false;
