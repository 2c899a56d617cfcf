#include "items/screens/ScrollStartDetector.h"
